// The browser figures' measurements, in one headless chromium run: for each
// of RUNS rounds, the site and the bare page (built with the same flags),
// taking turns: navigation to the first frame, and a key to the frame it
// changes (a digit typed at the main menu; any key on the bare page).
//
//   node bench/browser.js SITE BARE_SITE PLAYWRIGHT_CORE RUNS
//
// Prints one line per round: "ours_first=MS bare_first=MS ours_key=MS bare_key=MS".
"use strict";

const { serve, launchChromium } = require("../tests/support/siteBrowser.js");

const [site, bareSite, playwrightCore, runs = "11"] = process.argv.slice(2);

// Navigation to the first frame, then `before` keys, then one key to the
// frame after it; times from the page's own clock.
async function measure(browser, url, before) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 } });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.addEventListener("keydown", () => (window.keyAt = performance.now()), { capture: true });
  });
  await page.goto(url);
  await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.firstFrameAt !== null);
  const first = await page.evaluate(() => window.kelvoranPage.firstFrameAt);
  for (const key of before) await page.keyboard.press(key);
  await page.waitForFunction(() => window.kelvoranPage.waiting);
  await page.waitForTimeout(50);
  await page.keyboard.press("7");
  await page.waitForFunction(() => window.kelvoranPage.lastFrameAt > window.keyAt);
  const key = await page.evaluate(() => window.kelvoranPage.lastFrameAt - window.keyAt);
  await context.close();
  return { first, key };
}

(async () => {
  const ours = await serve(site);
  const bare = await serve(bareSite);
  const browser = await launchChromium(playwrightCore);
  try {
    // One round of each first, not counted: the browser's own first start.
    await measure(browser, ours.url, ["Enter"]);
    await measure(browser, bare.url, []);
    for (let i = 0; i < Number(runs); i += 1) {
      const a = await measure(browser, ours.url, ["Enter"]);
      const b = await measure(browser, bare.url, []);
      const ms = (v) => v.toFixed(2);
      console.log(`ours_first=${ms(a.first)} bare_first=${ms(b.first)} ours_key=${ms(a.key)} bare_key=${ms(b.key)}`);
    }
  } finally {
    await browser.close();
    ours.stop();
    bare.stop();
  }
})();
