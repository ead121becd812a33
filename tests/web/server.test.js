// The site's server (scripts/serve-site.js) against requests a browser never
// sends: each case its own folder and its own server on a free port.
//
//   node server.test.js CASE SIRV_FOLDER
//
// Exits 77 (skipped) when sirv is not installed (scripts/prepare web).
"use strict";

const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

const [caseName, sirv] = process.argv.slice(2);
if (!sirv || !fs.existsSync(sirv)) {
  console.log(`SKIP: sirv is not installed (${sirv}); scripts/prepare web installs it`);
  process.exit(77);
}
const serveSite = path.join(__dirname, "..", "..", "scripts", "serve-site.js");
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "kelvoran-server-"));

function fail(message) {
  throw new Error(message);
}

// A site of a page, a script and its .gz, beside a secret outside it.
function makeSite() {
  const site = path.join(tmp, "site");
  fs.mkdirSync(site);
  fs.writeFileSync(path.join(site, "index.html"), "<!doctype html><title>x</title>\n");
  const script = "console.log('kelvoran');\n".repeat(50);
  fs.writeFileSync(path.join(site, "page.js"), script);
  fs.writeFileSync(path.join(site, "page.js.gz"), zlib.gzipSync(script));
  fs.writeFileSync(path.join(tmp, "secret.txt"), "secret\n");
  return site;
}

function start(args) {
  const child = spawn(process.execPath, [serveSite, ...args], { stdio: ["ignore", "pipe", "pipe"] });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal, stderr })));
  const listening = new Promise((resolve, reject) => {
    child.stdout.once("data", (line) => resolve(String(line).trim()));
    exited.then(({ code }) => reject(new Error(`the server ended with ${code}: ${stderr}`)));
  });
  listening.catch(() => {});
  return { child, exited, listening };
}

// One raw request, so that paths go out exactly as written.
function request(url, method, target, headers = {}) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), hostname);
    const lines = [`${method} ${target} HTTP/1.1`, `Host: ${hostname}:${port}`, "Connection: close"];
    for (const [k, v] of Object.entries(headers)) lines.push(`${k}: ${v}`);
    socket.write(lines.join("\r\n") + "\r\n\r\n");
    const chunks = [];
    socket.on("data", (c) => chunks.push(c));
    socket.on("error", reject);
    socket.on("close", () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf("\r\n\r\n");
      const head = all.subarray(0, split).toString("latin1");
      const status = Number(head.split(" ")[1]);
      const fields = {};
      for (const line of head.split("\r\n").slice(1)) {
        const colon = line.indexOf(":");
        fields[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
      }
      resolve({ status, headers: fields, body: all.subarray(split + 4) });
    });
  });
}

async function withServer(site, run) {
  const server = start([site, "0"]);
  const url = await server.listening;
  try {
    await run(url, server);
  } finally {
    server.child.kill("SIGTERM");
    await server.exited;
  }
}

async function expectStatus(url, method, target, wanted, label) {
  const got = await request(url, method, target);
  if (!wanted.includes(got.status)) fail(`${label}: ${method} ${target} answered ${got.status}, not ${wanted.join(" or ")}`);
  return got;
}

const cases = {
  // Malformed paths are refused, and the server goes on serving.
  async malformed() {
    await withServer(makeSite(), async (url) => {
      const paths = [
        ["a NUL", "/%00"],
        ["a NUL before an extension", "/index.html%00.png"],
        ["a broken escape", "/%E0%A4%A"],
        ["a lone percent", "/%"],
        ["a backslash", "/..%5c..%5csecret.txt"],
        ["dot segments", "/../secret.txt"],
        ["escaped dot segments", "/%2e%2e/secret.txt"],
        ["double escapes", "/%252e%252e/secret.txt"],
      ];
      for (const [label, target] of paths) await expectStatus(url, "GET", target, [400, 404], label);
      const page = await expectStatus(url, "GET", "/", [200], "after them");
      if (!page.body.toString().includes("<title>x</title>")) fail("the page is not what the folder holds");
      if (!page.headers["content-type"].startsWith("text/html")) fail(`the page is ${page.headers["content-type"]}`);
    });
  },
  // A link inside the folder that leads out of it is not followed; one that
  // stays inside is.
  async links() {
    const site = makeSite();
    fs.symlinkSync(tmp, path.join(site, "out"));
    fs.symlinkSync(path.join(tmp, "secret.txt"), path.join(site, "secret.txt"));
    fs.symlinkSync(path.join(site, "index.html"), path.join(site, "inside.html"));
    await withServer(site, async (url) => {
      await expectStatus(url, "GET", "/out/secret.txt", [404], "a linked folder outside");
      await expectStatus(url, "GET", "/secret.txt", [404], "a linked file outside");
      await expectStatus(url, "GET", "/inside.html", [200], "a link inside");
    });
  },
  // A pipe, a link to one and a socket in the folder are never opened: the
  // server answers 404 at once, time after time. Every special file is the
  // test's own, in its temporary folder.
  async special() {
    const site = makeSite();
    execFileSync("mkfifo", [path.join(site, "pipe.js"), path.join(site, "other-pipe")]);
    fs.symlinkSync(path.join(site, "other-pipe"), path.join(site, "linked.js"));
    const socket = net.createServer();
    await new Promise((resolve) => socket.listen(path.join(site, "socket.js"), resolve));
    try {
      await withServer(site, async (url) => {
        for (let i = 0; i < 8; i += 1) {
          await expectStatus(url, "GET", "/pipe.js", [404], "a pipe");
          await expectStatus(url, "GET", "/linked.js", [404], "a link to a pipe");
          await expectStatus(url, "GET", "/socket.js", [404], "a socket");
        }
        await expectStatus(url, "GET", "/index.html", [200], "after them");
      });
    } finally {
      socket.close();
    }
  },
  // Only GET and HEAD.
  async methods() {
    await withServer(makeSite(), async (url) => {
      for (const method of ["POST", "DELETE", "PUT", "OPTIONS", "PATCH"]) {
        const got = await expectStatus(url, method, "/index.html", [405], method);
        if (got.headers.allow !== "GET, HEAD") fail(`${method}: Allow is "${got.headers.allow}"`);
      }
      const head = await expectStatus(url, "HEAD", "/index.html", [200], "HEAD");
      if (head.body.length !== 0) fail("HEAD answered with a body");
    });
  },
  // The compressed file where the browser accepts gzip, the plain one
  // otherwise; both the same text.
  async gzip() {
    await withServer(makeSite(), async (url) => {
      const plain = await request(url, "GET", "/page.js");
      const packed = await request(url, "GET", "/page.js", { "Accept-Encoding": "gzip, deflate, br" });
      if (plain.headers["content-encoding"]) fail(`without gzip accepted: ${plain.headers["content-encoding"]}`);
      if (packed.headers["content-encoding"] !== "gzip") fail("gzip accepted, but not sent");
      if (!packed.headers["content-type"].startsWith("text/javascript")) fail(`the script is ${packed.headers["content-type"]}`);
      if (!zlib.gunzipSync(packed.body).equals(plain.body)) fail("the compressed script is not the script");
      if (!(packed.body.length < plain.body.length)) fail("the compressed script is no smaller");
    });
  },
  // Bound to 127.0.0.1 only.
  async bound() {
    await withServer(makeSite(), async (url) => {
      if (new URL(url).hostname !== "127.0.0.1") fail(`listening at ${url}`);
      const port = new URL(url).port;
      const addresses = Object.values(os.networkInterfaces())
        .flat()
        .filter((a) => a.family === "IPv4" && !a.internal);
      for (const a of addresses) {
        const reached = await new Promise((resolve) => {
          const socket = net.connect(Number(port), a.address);
          socket.on("connect", () => (socket.destroy(), resolve(true)));
          socket.on("error", () => resolve(false));
        });
        if (reached) fail(`reached on ${a.address}`);
      }
    });
  },
  // A bad port or folder: one line on standard error and status 2.
  async arguments() {
    const site = makeSite();
    const bad = [
      ["a port that is no number", [site, "abc"]],
      ["a port too large", [site, "99999"]],
      ["a negative port", [site, "-1"]],
      ["a missing folder", [path.join(tmp, "none"), "0"]],
      ["a file for a folder", [path.join(site, "index.html"), "0"]],
      ["no folder", []],
    ];
    for (const [label, args] of bad) {
      const { code, stderr } = await start(args).exited;
      const lines = stderr.trim().split("\n");
      if (code !== 2) fail(`${label}: status ${code}`);
      if (lines.length !== 1 || !lines[0].startsWith("serve-site.js: ")) fail(`${label}: said ${JSON.stringify(stderr)}`);
    }
  },
  // Ctrl+C ends it with 130.
  async interrupt() {
    const server = start([makeSite(), "0"]);
    await server.listening;
    server.child.kill("SIGINT");
    const { code } = await server.exited;
    if (code !== 130) fail(`Ctrl+C ended it with ${code}`);
  },
};

(async () => {
  const run = cases[caseName];
  if (!run) {
    console.error(`no case ${caseName}; the cases are: ${Object.keys(cases).join(", ")}`);
    process.exit(2);
  }
  let status = 0;
  try {
    await run();
    console.log(`PASS: ${caseName}`);
  } catch (error) {
    console.error(`FAIL: ${caseName}: ${error.message}`);
    status = 1;
  }
  fs.rmSync(tmp, { recursive: true, force: true });
  process.exit(status);
})();
