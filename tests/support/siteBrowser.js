// The site in headless chromium, for the browser tests, the browser bench and
// the browser's screenshot: a server of a folder on a free port
// (scripts/serve-site.js) and Debian's chromium driven by playwright-core.
"use strict";

const { spawn } = require("child_process");
const path = require("path");

const serveSite = path.join(__dirname, "..", "..", "scripts", "serve-site.js");

// Serves `folder` on 127.0.0.1 at a free port: its address, and how to stop it.
async function serve(folder) {
  const child = spawn(process.execPath, [serveSite, folder, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    child.stdout.once("data", (line) => resolve(String(line).trim()));
    child.once("exit", (code) => reject(new Error(`the server ended with ${code}`)));
  });
  return { url, stop: () => child.kill() };
}

// Debian's chromium, headless, through the playwright-core at `playwrightCore`
// (chromium's sandbox refuses to run as root).
function launchChromium(playwrightCore) {
  const { chromium } = require(path.resolve(playwrightCore));
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  return chromium.launch({ executablePath: "/usr/bin/chromium", args });
}

module.exports = { serve, launchChromium };
