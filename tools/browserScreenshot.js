// The browser's pictures for docs/: the site of build-web/ in headless
// chromium after an inverting design opened by its link, the whole page on
// a desktop (1366x768) or on a phone held upright (390x844 at twice its
// pixels). From the repository root, once scripts/prepare test has built the
// site and installed playwright-core:
//
//   node tools/browserScreenshot.js docs/browser-results.png desktop
//   node tools/browserScreenshot.js docs/browser-phone.png phone
"use strict";

const path = require("path");
const { serve, launchChromium } = require("../tests/support/siteBrowser.js");

const root = path.join(__dirname, "..");
const out = process.argv[2] || "docs/browser-results.png";
const screens = {
  desktop: { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 },
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};
const screen = screens[process.argv[3] || "desktop"];

(async () => {
  const { url, stop } = await serve(path.join(root, "build-web/site"));
  const browser = await launchChromium(path.join(root, "build-web/npm/node_modules/playwright-core"));
  try {
    const page = await browser.newPage(screen);
    await page.goto(`${url}#inverting&freq=1k&vin=10&vcc=15&trig=2&tolerance=5`);
    await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.designs > 0);
    await page.waitForFunction(() => window.kelvoranPage.waiting);
    await page.screenshot({ path: out, fullPage: true });
  } finally {
    await browser.close();
    stop();
  }
})();
