// Serves a folder of static files on 127.0.0.1 (the site of the browser
// build) through sirv: node scripts/serve-site.js FOLDER [PORT]. Port 0 takes
// a free port. Prints "http://127.0.0.1:PORT/" once it listens; Ctrl+C ends
// it with 130. Where the browser accepts gzip, a file's .gz beside it (made
// by the build) is sent in its place.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

function refuse(message) {
  console.error(`serve-site.js: ${message}`);
  process.exit(2);
}

const [folder, portText = "8080"] = process.argv.slice(2);
if (!folder) refuse("usage: serve-site.js FOLDER [PORT]");
const port = /^\d{1,5}$/.test(portText) ? Number(portText) : NaN;
if (!(port >= 0 && port <= 65535)) refuse(`not a port: ${portText}`);
let root;
try {
  root = fs.realpathSync(folder);
  if (!fs.statSync(root).isDirectory()) throw new Error("not a folder");
} catch (error) {
  refuse(`cannot serve ${folder}: ${error.code === "ENOENT" ? "no such folder" : error.message}`);
}
const serveFile = require(path.join(__dirname, "..", "build-web", "npm", "node_modules", "sirv"))(root, {
  dev: true,
  etag: true,
  gzip: true,
  extensions: [],
  dotfiles: false,
});

// Whether the path names a regular file inside the folder, once every link
// on the way is followed: no link leads out, and no pipe or device is opened.
function isServable(name) {
  try {
    const real = fs.realpathSync(path.join(root, name));
    return real.startsWith(root + path.sep) && fs.statSync(real).isFile();
  } catch {
    return false;
  }
}

function answer(response, status, headers = {}) {
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", ...headers });
  response.end(`${http.STATUS_CODES[status]}\n`);
}

const server = http.createServer((request, response) => {
  if (request.method !== "GET" && request.method !== "HEAD") {
    return answer(response, 405, { Allow: "GET, HEAD" });
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, "http://host").pathname);
  } catch {
    return answer(response, 400);
  }
  if (name.includes("\0") || name.includes("\\")) return answer(response, 400);
  if (name.endsWith("/")) name += "index.html";
  if (!isServable(name)) return answer(response, 404);
  // sirv takes the compressed file where there is one; it must be as plain.
  const compressed = `${name}.gz`;
  if (fs.existsSync(path.join(root, compressed)) && !isServable(compressed)) return answer(response, 404);
  request.url = encodeURI(name);
  serveFile(request, response, () => answer(response, 404));
});

server.on("error", (error) => {
  console.error(`serve-site.js: ${error.message}`);
  process.exit(error.code === "EADDRINUSE" || error.code === "EACCES" ? 2 : 1);
});
server.listen(port, "127.0.0.1", () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
process.on("SIGINT", () => process.exit(130));
process.on("SIGTERM", () => process.exit(143));
