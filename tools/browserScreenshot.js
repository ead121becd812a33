// The browser's picture for docs/: the site of build-web/ in headless
// chromium after an inverting design. From the repository root, once
// scripts/prepare test has built the site and installed playwright-core:
//
//   node tools/browserScreenshot.js docs/browser-results.png
"use strict";

const path = require("path");
const { serve, launchChromium } = require("../tests/support/siteBrowser.js");

const root = path.join(__dirname, "..");
const out = process.argv[2] || "docs/browser-results.png";

(async () => {
  const { url, stop } = await serve(path.join(root, "build-web/site"));
  const browser = await launchChromium(path.join(root, "build-web/npm/node_modules/playwright-core"));
  try {
    const page = await browser.newPage({ viewport: { width: 1024, height: 540 } });
    await page.goto(url);
    await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0);
    for (const key of "\n1\n1000\n10\n15\n2\n5\n") await page.keyboard.press(key === "\n" ? "Enter" : key);
    await page.waitForFunction(() => window.kelvoranPage.waiting);
    await page.screenshot({ path: out });
  } finally {
    await browser.close();
    stop();
  }
})();
