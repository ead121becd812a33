// The site in headless chromium, typed at as a user types: each case its own
// server on a free port and its own browser.
//
//   node browser.test.js CASE SITE EXPECTED_TOOL PLAYWRIGHT_CORE DESIGN_TOOL
//
// Screens are compared dot for dot with what the scripted device leaves after
// the same keys, composed as the window composes it (kelvoran_web_expected),
// and each result page with the golden page of its schematic; the result's
// text and files with what the host's kelvoran-design (DESIGN_TOOL) makes of
// the same design.
// Exits 77 (skipped) when the site or playwright-core is not there: ./test
// and scripts/prepare web build them.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [caseName, site, expectedTool, playwrightCore, designTool] = process.argv.slice(2);
for (const [what, where] of [["the site", path.join(site || "", "kelvoran.wasm")], ["playwright-core", playwrightCore || ""]]) {
  if (!fs.existsSync(where)) {
    console.log(`SKIP: ${what} is not built (${where}); scripts/prepare web test builds it`);
    process.exit(77);
  }
}
const { serve, launchChromium } = require("../support/siteBrowser.js");
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "kelvoran-web-"));

function fail(message) {
  throw new Error(message);
}

// ---- A server of its own and a browser of its own.
async function open(url, test) {
  const { viewport, setUp, hasTouch = false, address = "", started = true, serviceWorkers = "allow", deviceScaleFactor = 1 } = test;
  const browser = await launchChromium(playwrightCore);
  const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch, isMobile: hasTouch, acceptDownloads: true, serviceWorkers });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
  // Nothing is fetched from anywhere but the site's own server.
  page.on("request", (request) => {
    const where = request.url();
    if (!where.startsWith(url) && !where.startsWith("data:")) errors.push(`fetched from elsewhere: ${where}`);
  });
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(`console error: ${message.text()}`);
  });
  if (setUp) await setUp(page);
  await page.goto(url + address);
  if (started) await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0);
  return { browser, context, page, errors, url };
}

// ---- Keys: text with "\n" for Enter and {Name} for a named key.
async function type(page, keys) {
  for (let i = 0; i < keys.length; ) {
    const close = keys.indexOf("}", i);
    if (keys[i] === "{" && close > i) {
      await page.keyboard.press(keys.slice(i + 1, close));
      i = close + 1;
    } else {
      await page.keyboard.press(keys[i] === "\n" ? "Enter" : keys[i]);
      i += 1;
    }
  }
}

async function settled(page) {
  await page.waitForFunction(() => window.kelvoranPage.waiting || window.kelvoranPage.ended);
}

async function canvasPixels(page, id) {
  const base64 = await page.evaluate((id) => {
    const canvas = document.getElementById(id);
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, pixels: btoa(text) };
  }, id);
  return { width: base64.width, height: base64.height, pixels: Buffer.from(base64.pixels, "base64") };
}

function differing(a, b) {
  if (a.length !== b.length) return Math.max(a.length, b.length) / 4;
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count += 1;
  }
  return count;
}

// The screen (and the side panel) the scripted device leaves after `keys`,
// against the canvases; blinking things show in one of two phases, so the
// canvas is looked at until it matches or a second has passed.
async function expectScreen(page, keys, label) {
  const screenFile = path.join(tmp, "screen.rgba");
  const panelFile = path.join(tmp, "panel.rgba");
  const [width, height, panel] = execFileSync(expectedTool, [keys, screenFile, panelFile], { encoding: "utf8" })
    .trim()
    .split(" ")
    .map(Number);
  const expected = fs.readFileSync(screenFile);
  const until = Date.now() + 1000;
  let least = Infinity;
  for (;;) {
    const shown = await canvasPixels(page, "page");
    const wrong = shown.width === width && shown.height === height ? differing(shown.pixels, expected) : Infinity;
    least = Math.min(least, wrong);
    if (wrong === 0) break;
    if (Date.now() > until) fail(`${label}: the canvas differs from the window's screen in ${least} dots (${shown.width}x${shown.height} against ${width}x${height})`);
    await page.waitForTimeout(50);
  }
  const panelShown = await page.evaluate(() => !document.getElementById("panel").hidden);
  if (panel) {
    const shown = await canvasPixels(page, "panel");
    const wrong = differing(shown.pixels, fs.readFileSync(panelFile));
    if (wrong !== 0) fail(`${label}: the side panel differs in ${wrong} dots`);
  }
  return { panel: panel === 1, panelShown };
}

async function expectEnded(page, status, message) {
  await page.waitForFunction(() => window.kelvoranPage.ended);
  const end = await page.evaluate(() => ({
    status: window.kelvoranPage.status,
    message: window.kelvoranPage.message,
    shown: !document.getElementById("ended").hidden,
    text: document.getElementById("ended").innerText,
    again: document.activeElement && document.activeElement.id,
  }));
  if (end.status !== status) fail(`ended with status ${end.status}, not ${status}`);
  if (!end.message.includes(message)) fail(`ended with the message "${end.message}", not "${message}"`);
  if (!end.shown || !end.text.includes("kelvoran has ended") || !end.text.includes("Start again")) {
    fail(`the page does not say the program has ended: "${end.text}"`);
  }
  if (end.again !== "again") fail("the page does not offer to start again at once");
}

// The page's scale in device pixels per dot: whole, and the side panel's.
async function scales(page) {
  return page.evaluate(() => {
    const ratio = window.devicePixelRatio;
    const page = document.getElementById("page").getBoundingClientRect();
    const panel = document.getElementById("panel");
    const panelBox = panel.getBoundingClientRect();
    return {
      page: (page.width * ratio) / 640,
      pageTall: (page.height * ratio) / 480,
      panel: panel.hidden ? 0 : (panelBox.width * ratio) / 320,
      level: panel.hidden || Math.abs(panelBox.top - page.top) < 0.5,
      beside: panel.hidden || Math.abs(panelBox.left - page.right) < 0.5,
    };
  });
}

// An 8-bit RGB PNG file as its pixels, three bytes each (the golden pages).
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let width = 0;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) fail(`${file} is not 8-bit RGB without interlace`);
    }
    if (type === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = require("zlib").inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const height = raw.length / (stride + 1);
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x += 1) {
      const a = x >= 3 ? out[y * stride + x - 3] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 3 && y > 0 ? out[(y - 1) * stride + x - 3] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      out[y * stride + x] = (raw[y * (stride + 1) + 1 + x] + predictor) & 255;
    }
  }
  return { width, height, rgb: out };
}

// The result page against the golden page of its schematic (the one the
// window's tests hold the schematic to), dot for dot outside the text that
// the page prints over the schematic: the title (text row 1), the values in
// the results panel (rows 19 to 26, columns 3 to 22) and the prompt (row 30).
async function expectGoldenSchematic(page, kind) {
  const golden = readPng(path.join(__dirname, "..", "present", "data", `${kind}.png`));
  const shown = await canvasPixels(page, "page");
  if (shown.width !== golden.width || shown.height !== golden.height) fail(`the ${kind} page is ${shown.width}x${shown.height}`);
  const printed = (x, y) => {
    const row = Math.floor(y / 16) + 1;
    const column = Math.floor(x / 8) + 1;
    return row === 1 || row === 30 || (row >= 19 && row <= 26 && column >= 3 && column <= 22);
  };
  let wrong = 0;
  for (let y = 0; y < golden.height; y += 1) {
    for (let x = 0; x < golden.width; x += 1) {
      if (printed(x, y)) continue;
      const i = y * golden.width + x;
      for (let k = 0; k < 3; k += 1) {
        if (shown.pixels[i * 4 + k] !== golden.rgb[i * 3 + k]) {
          wrong += 1;
          break;
        }
      }
    }
  }
  if (wrong !== 0) fail(`the ${kind} page differs from tests/present/data/${kind}.png in ${wrong} dots of the schematic`);
}


// ---- The result beside the screens.

// What the host's kelvoran-design makes of a design: its text report, JSON
// report, loop, ideal wave and deck.
function designFiles(args) {
  const folder = fs.mkdtempSync(path.join(tmp, "design-"));
  const file = (name) => path.join(folder, name);
  const text = execFileSync(designTool, args, { encoding: "utf8" });
  const json = execFileSync(designTool, [...args, "--json", "--loop", file("loop.svg"), "--wave", file("wave.svg"), "--spice", file("deck.cir")], {
    encoding: "utf8",
  });
  const read = (name) => fs.readFileSync(file(name), "utf8");
  return { text, json, loop: read("loop.svg"), wave: read("wave.svg"), deck: read("deck.cir") };
}

async function designShown(page, count = 1) {
  await page.waitForFunction((count) => window.kelvoranPage.designs >= count, count);
  await page.waitForFunction(() => document.getElementById("save-page").href.startsWith("blob:"));
  await settled(page);
}

async function shownReport(page) {
  return page.evaluate(() => document.getElementById("report").textContent);
}

// Saves one of the files the page offers: its name and bytes.
async function download(page, id) {
  const [saved] = await Promise.all([page.waitForEvent("download"), page.click(`#${id}`)]);
  const file = path.join(tmp, saved.suggestedFilename());
  await saved.saveAs(file);
  return { name: saved.suggestedFilename(), bytes: fs.readFileSync(file) };
}

// The PNG's size from its header.
function pngSize(bytes) {
  if (bytes.toString("latin1", 1, 4) !== "PNG") fail("the page's file is no PNG");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

// Any PNG file as RGBA pixels, decoded by the browser itself.
async function decodedPng(page, bytes) {
  const base64 = await page.evaluate(async (data) => {
    const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = "";
    for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    return btoa(text);
  }, bytes.toString("base64"));
  return Buffer.from(base64, "base64");
}

// Where the canvases and the text lie, in CSS and device pixels.
async function placement(page) {
  return page.evaluate(() => {
    const ratio = window.devicePixelRatio;
    const box = (id) => {
      const element = document.getElementById(id);
      const r = element.getBoundingClientRect();
      return { x: r.left + window.scrollX, y: r.top + window.scrollY, w: r.width, h: r.height, hidden: element.hidden };
    };
    const rendering = getComputedStyle(document.getElementById("page")).imageRendering;
    return {
      ratio,
      viewport: { w: document.documentElement.clientWidth, h: window.innerHeight },
      page: box("page"),
      canvasHeight: document.getElementById("page").height,
      panel: box("panel"),
      report: box("report"),
      hint: box("hint"),
      rendering,
    };
  });
}

const wide = { width: 1920, height: 1080 };
const designs = {
  inverting: "\n1\n1000\n10\n15\n2\n5\n",
  noninverting: "\n2\n5000000\n2\n12\n1\n1\n",
};

async function wholeDesign(page, kind) {
  const keys = designs[kind];
  await settled(page);
  await expectScreen(page, "", "the title screen");
  // Each screen on the way, as the user sees it before the next Enter.
  let typed = "";
  for (const entry of keys.split(/(?<=\n)/)) {
    await type(page, entry);
    typed += entry;
    await settled(page);
    const last = typed === keys;
    const { panel, panelShown } = await expectScreen(page, typed, last ? "the result page" : `after ${JSON.stringify(typed)}`);
    if (last && !(panel && panelShown)) fail("the side panel is not beside the result page on a wide viewport");
  }
  await expectGoldenSchematic(page, kind);
}

const cases = {
  async inverting() {
    return { viewport: wide, run: ({ page }) => wholeDesign(page, "inverting") };
  },
  async noninverting() {
    return { viewport: wide, run: ({ page }) => wholeDesign(page, "noninverting") };
  },
  // The line editor's keys on the form, and an entry the form refuses.
  async "line-editor"() {
    return {
      viewport: wide,
      async run({ page }) {
        const steps = [
          "\n1\n1500",
          "{Backspace}{Backspace}",
          "{Home}{Insert}9",
          "{End}{Insert}7{ArrowLeft}{ArrowLeft}{Delete}",
          "\n",
          "abc",
          "\n",
        ];
        let typed = "";
        for (const step of steps) {
          await type(page, step);
          typed += step;
          await settled(page);
          await expectScreen(page, typed, `after ${JSON.stringify(typed)}`);
        }
      },
    };
  },
  // A refused menu choice beeps: one tone through WebAudio, the window's.
  async beep() {
    return {
      viewport: wide,
      async setUp(page) {
        await page.addInitScript(() => {
          window.tones = [];
          const create = AudioContext.prototype.createOscillator;
          AudioContext.prototype.createOscillator = function () {
            const tone = create.call(this);
            const start = tone.start.bind(tone);
            const stop = tone.stop.bind(tone);
            // The tone's length on the audio clock, from when it is told to
            // start to when it is told to stop.
            tone.start = (at) => {
              window.tones.push({ type: tone.type, hz: tone.frequency.value, started: at });
              start(at);
            };
            tone.stop = (at) => {
              const last = window.tones[window.tones.length - 1];
              last.ms = Math.round((at - last.started) * 1000);
              stop(at);
            };
            return tone;
          };
        });
      },
      async run({ page }) {
        await type(page, "\n9\n");
        await settled(page);
        await expectScreen(page, "\n9\n", "the refused choice");
        const tones = await page.evaluate(() => window.tones);
        if (tones.length !== 1) fail(`${tones.length} tones for one beep`);
        const [tone] = tones;
        if (tone.type !== "square" || tone.hz !== 800 || tone.ms !== 250) fail(`the beep was ${JSON.stringify(tone)}`);
      },
    };
  },
  // A phone: the field that takes typing has the focus at load and again at a
  // tap, and text that comes without key events (a phone's keyboard) is typed.
  async phone() {
    return {
      viewport: { width: 390, height: 844 },
      hasTouch: true,
      async run({ page }) {
        const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
        if ((await focused()) !== "keys") fail(`the focus at load is on "${await focused()}", not the field`);
        await page.evaluate(() => document.activeElement.blur());
        await page.tap("#page");
        if ((await focused()) !== "keys") fail("a tap on the screen does not focus the field");
        await type(page, "\n");
        await settled(page);
        await page.keyboard.insertText("2");
        await settled(page);
        await expectScreen(page, "\n2", "text typed without key events");
        const scale = await scales(page);
        if (scale.page >= 1 || scale.panel !== 0) fail(`a phone's page at scale ${scale.page}`);
      },
    };
  },
  async break() {
    return {
      viewport: wide,
      async run({ page }) {
        await type(page, "\n1\n10");
        await page.keyboard.press("Control+C");
        await expectEnded(page, 130, "*Break*");
      },
    };
  },
  async finish() {
    return {
      viewport: wide,
      async run({ page }) {
        await type(page, "\n3\n");
        await expectEnded(page, 0, "");
      },
    };
  },
  // A value file the site lacks: the design stops with the fatal error's
  // message, and any key ends the program.
  async fatal() {
    return {
      viewport: wide,
      allowed: /Failed to load resource/,
      setUp: (page) => page.route("**/5RESARY.DAT", (route) => route.fulfill({ status: 404, body: "" })),
      async run({ page }) {
        await type(page, designs.inverting);
        await settled(page);
        const ended = await page.evaluate(() => window.kelvoranPage.ended);
        if (ended) fail("the program ended before the fatal error was read");
        await type(page, "x");
        await expectEnded(page, 255, " in module KELVORAN at address ");
      },
    };
  },
  // The page fills the viewport: the side panel beside it, or below it on a
  // phone held upright, with the text after; a whole scale where it wastes
  // no more than a fifth, a fractional one (pixelated) otherwise; refitted
  // as the viewport changes.
  async layout() {
    return {
      viewport: { width: 1366, height: 768 },
      async run({ page }) {
        await type(page, designs.inverting);
        await designShown(page);
        const checks = [
          { viewport: { width: 1366, height: 768 }, beside: true },
          { viewport: { width: 1920, height: 953 }, beside: true },
          { viewport: { width: 844, height: 390 }, beside: true },
          { viewport: { width: 1920, height: 1080 }, beside: true, whole: 2 },
          { viewport: { width: 390, height: 844 }, beside: false },
        ];
        for (const check of checks) {
          await page.setViewportSize(check.viewport);
          const where = `${check.viewport.width}x${check.viewport.height}`;
          await page.waitForFunction((w) => document.documentElement.clientWidth === w, check.viewport.width);
          await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(() => resolve(true))));
          const got = await placement(page);
          const { viewport, page: box, panel, report } = got;
          if (got.rendering !== "pixelated") fail(`${where}: the canvas is drawn ${got.rendering}`);
          if (Math.abs(box.w / box.h - 4 / 3) > 0.01) fail(`${where}: the page is ${box.w}x${box.h}, not 4:3`);
          if (panel.hidden) fail(`${where}: no side panel`);
          const scale = (box.w * got.ratio) / 640;
          if (check.beside) {
            if (Math.abs(panel.x - (box.x + box.w)) > 0.5 || Math.abs(panel.y - box.y) > 0.5) fail(`${where}: the side panel is not beside the page`);
            if (Math.abs(panel.h - box.h) > 0.5) fail(`${where}: the side panel is ${panel.h} high beside a page ${box.h} high`);
            const filled = Math.max((box.w + panel.w) / viewport.w, box.h / viewport.h);
            if (filled < 0.8) fail(`${where}: the page and panel fill ${Math.round(filled * 100)} % of the limiting dimension`);
            if (box.y + box.h > viewport.h + 0.5) fail(`${where}: the page runs below the viewport`);
          } else {
            if (Math.abs(box.w - viewport.w) > 1) fail(`${where}: the page is ${box.w} wide in a viewport ${viewport.w} wide`);
            if (Math.abs(panel.y - (box.y + box.h)) > 0.5 || panel.x < 0 || panel.x + panel.w > viewport.w + 0.5) fail(`${where}: the side panel is not below the page`);
            if (panel.w < viewport.w * 0.8) fail(`${where}: the side panel is ${panel.w} wide`);
          }
          if (report.y < Math.max(box.y + box.h, panel.y + panel.h)) fail(`${where}: the text is not below the screens`);
          const whole = Math.floor(scale);
          if (check.whole !== undefined && scale !== check.whole) fail(`${where}: the page at scale ${scale}, not ${check.whole}`);
          if (whole >= 1 && whole >= 0.8 * scale && scale !== whole) fail(`${where}: a fractional scale ${scale} where ${whole} wastes less than a fifth`);
        }
      },
    };
  },
  // Text screens: each of the 25 rows a whole number of device pixels tall,
  // the canvas letterboxed in the 4:3 box at a whole device pixel, on a
  // screen of three device pixels to the CSS pixel.
  async "text-rows"() {
    return {
      viewport: { width: 1920, height: 1080 },
      deviceScaleFactor: 3,
      async run({ page }) {
        for (const viewport of [
          { width: 1920, height: 1080 },
          { width: 1366, height: 768 },
          { width: 390, height: 844 },
        ]) {
          await page.setViewportSize(viewport);
          await page.waitForFunction((w) => document.documentElement.clientWidth === w, viewport.width);
          await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(() => resolve(true))));
          const got = await placement(page);
          const where = `${viewport.width}x${viewport.height}`;
          if (got.canvasHeight !== 400) fail(`${where}: the text screen's canvas is ${got.canvasHeight} high`);
          // The browser lays out in 64ths of a CSS pixel and paints on whole
          // device pixels: within a tenth of one is on it.
          const height = got.page.h * got.ratio;
          const top = got.page.y * got.ratio;
          if (Math.abs(height - Math.round(height)) > 0.1 || Math.round(height) % 25 !== 0) fail(`${where}: rows of ${height / 25} device pixels`);
          if (Math.abs(top - Math.round(top)) > 0.1) fail(`${where}: the screen starts at ${top} device pixels`);
          // Whole rows lose less than a device pixel each to the box.
          const box = (got.page.w * got.ratio * 3) / 4;
          if (height > box + 1 || height < box - 25 - 1) fail(`${where}: the text screen is ${height} device pixels high in a box ${box} high`);
        }
      },
    };
  },
  // A link opens its design, typed through the form: the screens are the
  // scripted device's after the same keys, and the text is kelvoran-design's
  // report of it.
  async link() {
    return {
      viewport: { width: 1920, height: 953 },
      address: "#inverting&freq=1k&vin=10&vcc=15&trig=2&tolerance=1",
      async run({ page }) {
        await designShown(page);
        await expectScreen(page, "\n1\n1000\n10\n15\n2\n1\n", "the linked design's page");
        const report = await shownReport(page);
        const referee = designFiles(["inverting", "--freq", "1k", "--vin", "10", "--vcc", "15", "--trig", "2", "--tolerance", "1"]);
        if (report !== referee.text) fail(`the text differs from kelvoran-design's:\n${report}\n---\n${referee.text}`);
        // The values by hand: R1 301k and R2 49.9k at +-14 V saturation
        // trip at 14 x 49.9 / 350.9 = 1.990881 V.
        for (const row of ["R1      301 KΩ", "R2      49.9 KΩ", "Trip      ±1.991 V", "Freq    1 kHz"]) {
          if (!report.includes(row)) fail(`the text lacks "${row}"`);
        }
        const live = await page.evaluate(() => document.getElementById("report").getAttribute("aria-live"));
        if (live !== "polite") fail(`the text is no live region (aria-live ${live})`);
        const selected = await page.evaluate(() => {
          const range = document.createRange();
          range.selectNodeContents(document.getElementById("report"));
          getSelection().removeAllRanges();
          getSelection().addRange(range);
          return String(getSelection());
        });
        if (!selected.includes("DESIGN CHECK")) fail("the text cannot be selected");
        // Ctrl+C in the text copies it and leaves the program running.
        await page.keyboard.press("Control+C");
        const clip = await page.evaluate(() => navigator.clipboard.readText());
        if (!clip.includes("R1      301 KΩ")) fail(`Ctrl+C in the text copied ${JSON.stringify(clip.slice(0, 60))}`);
        if (await page.evaluate(() => window.kelvoranPage.ended)) fail("Ctrl+C in the text broke the program");
        const address = await page.evaluate(() => location.hash);
        if (address !== "#inverting&freq=1000&vin=10&vcc=15&trig=2&tolerance=1") fail(`the address became ${address}`);
      },
    };
  },
  // A link the form refuses: the form's own message for the first value it
  // refuses, and no design.
  async "link-refused"() {
    const links = [
      { address: "#inverting&freq=1k&vin=100&vcc=15&trig=2", keys: "\n1\n1000\n100\n" },
      { address: "#noninverting&freq=abc&vin=10&vcc=15&trig=2", keys: "\n2\nabc\n" },
      { address: "#inverting&freq=1000&vin=10&vcc=15&trig=9", keys: "\n1\n1000\n10\n15\n9\n" },
      { address: "#noninverting&freq=1000&vin=10&vcc=1&trig=2", keys: "\n2\n1000\n10\n1\n" },
      // A frequency the form takes, though its two periods are too long for
      // any figure: the form goes on to refuse the input signal.
      { address: "#inverting&freq=1e-39&vin=100&vcc=15&trig=2", keys: "\n1\n1e-39\n100\n" },
    ];
    return {
      viewport: wide,
      async run({ context, url }) {
        for (const link of links) {
          const page = await context.newPage();
          await page.goto(url + link.address);
          await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0);
          await settled(page);
          await expectScreen(page, link.keys, `the link ${link.address}`);
          if (await page.evaluate(() => window.kelvoranPage.designs)) fail(`${link.address}: a design was shown`);
          await page.close();
        }
      },
    };
  },
  // A design typed by hand: the address becomes its link, which Copy link
  // copies; Copy copies the text.
  async address() {
    return {
      viewport: wide,
      async run({ page }) {
        await type(page, designs.noninverting);
        await designShown(page);
        const address = await page.evaluate(() => location.hash);
        if (address !== "#noninverting&freq=5000000&vin=2&vcc=12&trig=1&tolerance=1") fail(`the address is ${address}`);
        await page.click("#copy-link");
        const link = await page.evaluate(() => navigator.clipboard.readText());
        if (link !== (await page.evaluate(() => location.href))) fail(`Copy link copied ${link}`);
        await page.click("#copy-report");
        const text = await page.evaluate(() => navigator.clipboard.readText());
        if (text !== (await shownReport(page))) fail("Copy copied something else than the text");
        // Back at the menu with M, a second design by hand moves the address on.
        await page.click("#page");
        await type(page, "\n1\n1000\n10\n15\n2\n\n");
        await designShown(page, 2);
        const second = await page.evaluate(() => location.hash);
        if (second !== "#inverting&freq=1000&vin=10&vcc=15&trig=2") fail(`the second address is ${second}`);
      },
    };
  },
  // Each file to take away, as kelvoran-design writes it, named for the
  // design; the page's PNG is the page and the side panel as shown.
  async downloads() {
    return {
      viewport: wide,
      async run({ page }) {
        await type(page, designs.inverting);
        await designShown(page);
        const referee = designFiles(["inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2", "--tolerance", "5"]);
        const files = [
          ["save-loop", "kelvoran-loop-1000.svg", referee.loop],
          ["save-wave", "kelvoran-wave-1000.svg", referee.wave],
          ["save-deck", "kelvoran-deck-1000.cir", referee.deck],
          ["save-json", "kelvoran-report-1000.json", referee.json],
        ];
        for (const [id, name, wanted] of files) {
          const got = await download(page, id);
          if (got.name !== name) fail(`${id} saves as ${got.name}, not ${name}`);
          if (got.bytes.toString("utf8") !== wanted) fail(`${name} differs from kelvoran-design's`);
          const text = got.bytes.toString("utf8");
          if (name.endsWith(".svg")) {
            const parsed = await page.evaluate((text) => {
              const doc = new DOMParser().parseFromString(text, "image/svg+xml");
              return { root: doc.documentElement.nodeName, error: doc.getElementsByTagName("parsererror").length };
            }, text);
            if (parsed.root !== "svg" || parsed.error) fail(`${name} does not parse as SVG`);
          }
          if (name.endsWith(".cir") && !(/^R1 /m.test(text) && /^\.tran /m.test(text))) fail(`${name} lacks R1 or .tran`);
          if (name.endsWith(".json")) {
            const values = JSON.parse(text).standardValues;
            if (!values || values.r1 === undefined) fail(`${name} has no standardValues.r1: ${JSON.stringify(values)}`);
          }
        }
        const png = await download(page, "save-page");
        if (png.name !== "kelvoran-page-1000.png") fail(`the page saves as ${png.name}`);
        const size = pngSize(png.bytes);
        if (size.width !== 960 || size.height !== 480) fail(`the page's PNG is ${size.width}x${size.height}, not 960x480`);
        const pixels = await decodedPng(page, png.bytes);
        const shown = await canvasPixels(page, "page");
        const panel = await canvasPixels(page, "panel");
        let wrong = 0;
        for (let y = 0; y < 480; y += 1) {
          for (let x = 0; x < 960; x += 1) {
            const from = x < 640 ? shown.pixels.subarray((y * 640 + x) * 4) : panel.pixels.subarray((y * 320 + x - 640) * 4);
            const at = (y * 960 + x) * 4;
            if (pixels[at] !== from[0] || pixels[at + 1] !== from[1] || pixels[at + 2] !== from[2]) wrong += 1;
          }
        }
        if (wrong) fail(`the page's PNG differs from the page and panel shown in ${wrong} pixels`);
      },
    };
  },
  // A phone's keyboard that composes: the text is typed once it is
  // committed, through the browser's own input-method events; Enter and
  // Backspace from the virtual keyboard work as the keys do.
  async composing() {
    return {
      viewport: { width: 390, height: 844 },
      hasTouch: true,
      async run({ page, context }) {
        const cdp = await context.newCDPSession(page);
        await type(page, "\n1\n");
        await settled(page);
        const compose = (text) => cdp.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
        await compose("1");
        await compose("10");
        await compose("100");
        await cdp.send("Input.insertText", { text: "100" });
        await settled(page);
        await expectScreen(page, "\n1\n100", "a composed entry");
        // A prediction replaced before it is committed.
        await compose("5");
        await compose("50");
        await compose("0");
        await cdp.send("Input.insertText", { text: "0" });
        await settled(page);
        await expectScreen(page, "\n1\n1000", "a corrected composition");
        const key = (type, name, code) => cdp.send("Input.dispatchKeyEvent", { type, key: name, code: name, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code });
        for (const [name, code] of [["Backspace", 8], ["Enter", 13]]) {
          await key("rawKeyDown", name, code);
          await key("keyUp", name, code);
        }
        await settled(page);
        await expectScreen(page, "\n1\n100\n", "Backspace and Enter from the virtual keyboard");
        const hint = await page.evaluate(() => document.getElementById("hint").textContent);
        if (!hint.includes("Tap to type")) fail(`a touch screen's hint is "${hint}"`);
      },
    };
  },
  // The visible hint on a desktop, the description of what the program
  // does, and the full-screen control.
  async hint() {
    return {
      viewport: { width: 1366, height: 768 },
      async run({ page }) {
        const shown = await page.evaluate(() => {
          const hint = document.getElementById("hint");
          const box = hint.getBoundingClientRect();
          return { text: hint.textContent, visible: box.height > 0 && box.bottom <= window.innerHeight, about: document.getElementById("about").textContent };
        });
        if (shown.text !== "Enter: start · type a value, Enter · M: back to the menu · Ctrl+C: stop") fail(`the hint is "${shown.text}"`);
        if (!shown.visible) fail("the hint is not in view");
        if (!/picks the op-amp/.test(shown.about) || /asks for the op-amp/.test(shown.about)) fail(`the description says: ${shown.about}`);
        await page.click("#full-screen");
        await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
        await page.click("#full-screen");
        await page.waitForFunction(() => document.fullscreenElement === null);
      },
    };
  },
  // Offline: once the site has been seen, a reload and Start again work with
  // the network gone; the site is an installable app; gzip where accepted.
  async offline() {
    return {
      viewport: wide,
      async run({ page, context, url }) {
        const wasm = await page.evaluate(async () => {
          const response = await fetch("kelvoran.wasm", { cache: "no-store" });
          return { encoding: response.headers.get("content-encoding"), size: (await response.arrayBuffer()).byteLength };
        });
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        const manifest = await page.evaluate(async () => {
          const link = document.querySelector('link[rel="manifest"]');
          return (await fetch(link.href)).json();
        });
        if (manifest.display !== "standalone" || !manifest.name || !manifest.short_name || !manifest.theme_color) fail(`the manifest: ${JSON.stringify(manifest)}`);
        for (const size of [192, 512]) {
          const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
          if (!icon) fail(`no icon of ${size} px`);
          const bytes = Buffer.from(await page.evaluate(async (src) => Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())), icon.src));
          const got = pngSize(bytes);
          if (got.width !== size || got.height !== size) fail(`the ${size} px icon is ${got.width}x${got.height}`);
        }
        const served = await fetch(`${url}kelvoran.wasm`, { headers: { "Accept-Encoding": "gzip" } });
        if (served.headers.get("content-encoding") !== "gzip") fail("the server does not send the program gzipped");
        if (wasm.size < 1000) fail(`the program came as ${wasm.size} bytes (${wasm.encoding})`);
        await context.setOffline(true);
        await page.reload();
        await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0);
        await type(page, designs.inverting);
        await designShown(page);
        await type(page, "\n3\n");
        await expectEnded(page, 0, "");
        await page.click("#again");
        await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0 && !window.kelvoranPage.ended);
        await settled(page);
        await expectScreen(page, "", "the title screen after Start again offline");
        await context.setOffline(false);
      },
    };
  },
  // A paste far beyond the key queue's bound: the rest is dropped with one
  // beep and the page goes on answering.
  async flood() {
    return {
      viewport: wide,
      async setUp(page) {
        await page.addInitScript(() => {
          window.tones = 0;
          const create = AudioContext.prototype.createOscillator;
          AudioContext.prototype.createOscillator = function () {
            window.tones += 1;
            return create.call(this);
          };
        });
      },
      async run({ page }) {
        await type(page, "\n");
        await settled(page);
        // The drop's beep comes at the paste, before the program has read a
        // key (the line editor beeps at its own limit after).
        const tones = await page.evaluate(() => {
          const before = window.tones;
          const keys = document.getElementById("keys");
          keys.value = "7".repeat(1000000);
          keys.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste", data: null }));
          return window.tones - before;
        });
        const dropped = await page.evaluate(() => window.kelvoranPage.dropped);
        if (dropped < 1000000 - 4096 || dropped >= 1000000) fail(`${dropped} of a million keys dropped`);
        if (tones !== 1) fail(`${tones} beeps at the paste, not one`);
        await settled(page);
        await type(page, "{Home}");
        await settled(page);
        if (await page.evaluate(() => window.kelvoranPage.ended)) fail("the program ended");
      },
    };
  },
  // A value file above the limit the host's drive has is refused as there.
  async "large-value-file"() {
    return {
      viewport: wide,
      setUp: (page) => page.route("**/5RESARY.DAT", (route) => route.fulfill({ status: 200, body: Buffer.alloc((1 << 20) + 8) })),
      async run({ page }) {
        await type(page, designs.inverting);
        await settled(page);
        await type(page, "x");
        await expectEnded(page, 255, "Standard value file too large");
      },
    };
  },
  // The program that cannot load: a message in the page and Start again.
  async "load-failure"() {
    const failures = [
      ["a truncated program", "**/kelvoran.wasm", async (route) => route.fulfill({ status: 200, contentType: "application/wasm", body: Buffer.from([0, 97, 115, 109, 1, 0, 0, 0, 1]) })],
      ["a missing program", "**/kelvoran.wasm", (route) => route.fulfill({ status: 404, body: "" })],
      ["a missing script", "**/kelvoran.js", (route) => route.fulfill({ status: 404, body: "" })],
    ];
    return {
      viewport: wide,
      started: false,
      // The routes stand for the network, which a service worker would
      // answer for.
      serviceWorkers: "block",
      allowed: /Failed to load resource|CompileError|WebAssembly|wasm|Aborted|abort|failed to asynchronously prepare|both async and sync/i,
      async run({ context, url }) {
        for (const [label, pattern, answer] of failures) {
          const page = await context.newPage();
          await page.route(pattern, answer);
          await page.goto(url);
          await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.ended, null, { timeout: 20000 }).catch(() => fail(`${label}: the page never said so`));
          const shown = await page.evaluate(() => ({
            text: document.getElementById("ended").innerText,
            hidden: document.getElementById("ended").hidden,
            focus: document.activeElement && document.activeElement.id,
          }));
          if (shown.hidden || !shown.text.includes("could not start") || !shown.text.includes("Start again")) fail(`${label}: the page shows "${shown.text}"`);
          if (shown.focus !== "again") fail(`${label}: Start again is not offered at once`);
          await page.unroute(pattern);
          await page.click("#again");
          await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0);
          await page.close();
        }
      },
    };
  },
  // The reports module that cannot load: the program goes on, and the text
  // says why there is none.
  async "reports-failure"() {
    return {
      viewport: wide,
      serviceWorkers: "block",
      allowed: /Failed to load resource/,
      setUp: (page) => page.route("**/kelvoran-reports.js", (route) => route.fulfill({ status: 404, body: "" })),
      async run({ page }) {
        await type(page, designs.inverting);
        await page.waitForFunction(() => document.getElementById("report").textContent.includes("could not be made"));
        await settled(page);
        await expectScreen(page, designs.inverting, "the result page without its text");
        if (!(await page.evaluate(() => document.getElementById("actions").hidden))) fail("files are offered without a design");
      },
    };
  },
  // A new site replaces the one kept for use offline on the next visit, and
  // its old cache goes.
  async "site-update"() {
    return {
      viewport: wide,
      async run({ context }) {
        const copy = path.join(tmp, "site");
        fs.cpSync(site, copy, { recursive: true });
        const served = await serve(copy);
        try {
          const page = await context.newPage();
          await page.goto(served.url);
          await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
          const [first] = await page.evaluate(() => caches.keys());
          fs.appendFileSync(path.join(copy, "page.css"), "/* the next site */\n");
          execFileSync(process.execPath, [path.join(__dirname, "..", "..", "tools", "finishSite.js"), copy, path.join(__dirname, "..", "..", "platform", "web", "site", "sw.js")]);
          // The next visit: the browser checks the service worker, and the new
          // one takes over and drops the old cache.
          await page.reload();
          for (const until = Date.now() + 20000; ; ) {
            const names = await page.evaluate(() => caches.keys());
            if (names.length === 1 && names[0] !== first) break;
            if (Date.now() > until) fail(`the caches after the next visit: ${names.join(", ")}`);
            await page.waitForTimeout(50);
          }
          await page.reload();
          await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0);
          const css = await page.evaluate(async () => (await fetch("page.css")).text());
          if (!css.includes("the next site")) fail("the new site's files are not the ones kept");
          await page.close();
        } finally {
          served.stop();
        }
      },
    };
  },
};

(async () => {
  const make = cases[caseName];
  if (!make) {
    console.error(`no case ${caseName}; the cases are: ${Object.keys(cases).join(", ")}`);
    process.exit(2);
  }
  const test = await make();
  const { url, stop } = await serve(site);
  let session;
  let status = 0;
  try {
    session = await open(url, test);
    await test.run(session);
    const errors = session.errors.filter((e) => !(test.allowed && test.allowed.test(e)));
    if (errors.length) fail(errors.join("\n"));
    console.log(`PASS: ${caseName}`);
  } catch (error) {
    console.error(`FAIL: ${caseName}: ${error.message}`);
    if (session) {
      await session.page.screenshot({ path: path.join(tmp, "failure.png") }).catch(() => {});
      console.error(`the page as it was: ${path.join(tmp, "failure.png")}`);
    }
    status = 1;
  } finally {
    if (session) await session.browser.close();
    stop();
  }
  if (status === 0) fs.rmSync(tmp, { recursive: true, force: true });
  process.exit(status);
})();
