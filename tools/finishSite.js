// Finishes the browser build's site for use offline and over the wire: the
// service worker from its template (site/sw.js) with the site's files and
// the version their contents hash to, then a gzip file beside each file a
// server may send compressed (scripts/serve-site.js sends it where the
// browser accepts gzip).
//
//   node tools/finishSite.js SITE_FOLDER SW_TEMPLATE
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [site, template] = process.argv.slice(2);

function filesUnder(folder, prefix = "") {
  const names = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) names.push(...filesUnder(path.join(folder, entry.name), `${name}/`));
    else if (entry.isFile() && !name.endsWith(".gz") && name !== "sw.js") names.push(name);
  }
  return names;
}

const files = filesUnder(site);
const hash = crypto.createHash("sha256");
for (const name of files) {
  hash.update(name);
  hash.update(fs.readFileSync(path.join(site, name)));
}
const version = `kelvoran-${hash.digest("hex").slice(0, 16)}`;
const worker = fs
  .readFileSync(template, "utf8")
  .replace("@KELVORAN_SITE_VERSION@", version)
  .replace("@KELVORAN_SITE_FILES@", JSON.stringify(["./", ...files]));
const workerFile = path.join(site, "sw.js");
if (!fs.existsSync(workerFile) || fs.readFileSync(workerFile, "utf8") !== worker) fs.writeFileSync(workerFile, worker);

// Only what compresses: text and the program, not the pictures nor the
// value files' binary records.
for (const name of [...files, "sw.js"]) {
  if (!/\.(html|css|js|wasm|webmanifest)$/.test(name)) continue;
  const file = path.join(site, name);
  const packed = `${file}.gz`;
  if (fs.existsSync(packed) && fs.statSync(packed).mtimeMs >= fs.statSync(file).mtimeMs) continue;
  fs.writeFileSync(packed, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
}
