// The browser's picture for docs/: the site of build-web/ in headless
// chromium after an inverting design. From the repository root, once
// scripts/prepare test has built the site and installed playwright-core:
//
//   node tools/browserScreenshot.js docs/browser-results.png
"use strict";

const { spawn } = require("child_process");
const path = require("path");

const root = path.join(__dirname, "..");
const { chromium } = require(path.join(root, "build-web/npm/node_modules/playwright-core"));
const out = process.argv[2] || "docs/browser-results.png";

(async () => {
  const server = spawn(process.execPath, [path.join(root, "scripts/serve-site.js"), path.join(root, "build-web/site"), "0"]);
  const url = await new Promise((resolve) => server.stdout.once("data", (line) => resolve(String(line).trim())));
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args });
  try {
    const page = await browser.newPage({ viewport: { width: 1024, height: 540 } });
    await page.goto(url);
    await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0);
    for (const key of "\n1\n1000\n10\n15\n2\n5\n") await page.keyboard.press(key === "\n" ? "Enter" : key);
    await page.waitForFunction(() => window.kelvoranPage.waiting);
    await page.screenshot({ path: out });
  } finally {
    await browser.close();
    server.kill();
  }
})();
