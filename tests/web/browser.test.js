// The site in headless chromium, typed at as a user types: each case its own
// server on a free port and its own browser.
//
//   node browser.test.js CASE SITE EXPECTED_TOOL PLAYWRIGHT_CORE
//
// Screens are compared dot for dot with what the scripted device leaves after
// the same keys, composed as the window composes it (kelvoran_web_expected),
// and each result page with the golden page of its schematic.
// Exits 77 (skipped) when the site or playwright-core is not there: ./test
// and scripts/prepare web build them.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [caseName, site, expectedTool, playwrightCore] = process.argv.slice(2);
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
async function open(url, viewport, setUp, hasTouch = false) {
  const browser = await launchChromium(playwrightCore);
  const page = await browser.newPage({ viewport, hasTouch });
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
  await page.goto(url);
  await page.waitForFunction(() => window.kelvoranPage && window.kelvoranPage.frames > 0);
  return { browser, page, errors };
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
  // The page at a whole scale on a wide and a narrow viewport, the side panel
  // beside it only where it fits, refitted as the viewport changes.
  async layout() {
    return {
      viewport: { width: 900, height: 700 },
      async run({ page }) {
        await type(page, designs.inverting);
        await settled(page);
        const checks = [
          { viewport: { width: 900, height: 700 }, page: 1, panel: 0 },
          { viewport: wide, page: 2, panel: 2 },
          { viewport: { width: 1400, height: 1000 }, page: 2, panel: 0 },
          { viewport: { width: 1000, height: 500 }, page: 1, panel: 1 },
        ];
        for (const check of checks) {
          await page.setViewportSize(check.viewport);
          await page.waitForTimeout(100);
          const got = await scales(page);
          const where = `${check.viewport.width}x${check.viewport.height}`;
          if (got.page !== check.page || got.pageTall !== check.page) fail(`${where}: the page at scale ${got.page} by ${got.pageTall}, not ${check.page}`);
          if (got.panel !== check.panel) fail(`${where}: the side panel at scale ${got.panel}, not ${check.panel}`);
          if (!got.level || !got.beside) fail(`${where}: the side panel is not beside the page, tops level`);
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
    session = await open(url, test.viewport, test.setUp, test.hasTouch);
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
