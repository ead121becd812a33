// The result beside the screens: the text report in a live region with its
// Copy button, the files to take away (the page as PNG, the loop and the
// ideal wave as SVG, the SPICE deck, the JSON report), all but the PNG made
// by kelvoran-design's own code in the reports module (WebReports.cpp,
// fetched the first time a result or a link needs it); and the link of each
// design, which the address keeps and which, opened, is typed through the
// form as a user types it.
"use strict";

// eslint-disable-next-line no-unused-vars
const kelvoranResults = (() => {
  const report = document.getElementById("report");
  const actions = document.getElementById("actions");
  const copied = document.getElementById("copied");
  const links = {};
  for (const what of ["page", "loop", "wave", "deck", "json"]) links[what] = document.getElementById(`save-${what}`);
  const urls = [];

  // The five values of a link, in the form's order.
  const names = ["freq", "vin", "vcc", "trig", "tolerance"];

  function linkOf(design) {
    const parts = [design.kind];
    for (const name of names) {
      const value = design.values[name];
      if (value !== null) parts.push(`${name}=${String(value)}`);
    }
    return `#${parts.join("&")}`;
  }

  function offer(what, blob, name) {
    const url = URL.createObjectURL(blob);
    urls.push(url);
    links[what].href = url;
    links[what].download = name;
  }

  // The page and the side panel as they show now, side by side, as PNG.
  function pagePicture(pageCanvas, panelCanvas) {
    const both = document.createElement("canvas");
    const panel = panelCanvas.hidden ? null : panelCanvas;
    both.width = pageCanvas.width + (panel ? panel.width : 0);
    both.height = Math.max(pageCanvas.height, panel ? panel.height : 0);
    const context = both.getContext("2d");
    context.drawImage(pageCanvas, 0, 0);
    if (panel) context.drawImage(panel, pageCanvas.width, 0);
    return new Promise((resolve) => both.toBlob(resolve, "image/png"));
  }

  async function copy(text) {
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      const field = document.createElement("textarea");
      field.value = text;
      document.body.append(field);
      field.select();
      document.execCommand("copy");
      field.remove();
    }
    copied.textContent = "Copied.";
  }

  // The reports module, loaded once; it reads the value files the page
  // fetched for the program (`device.valueFile`).
  let reports = null;
  function loadReports(device) {
    reports =
      reports ||
      new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "kelvoran-reports.js";
        script.onload = () => startKelvoranReports({ kelvoran: device }).then(resolve, reject);
        script.onerror = () => reject(new Error("kelvoran-reports.js could not be loaded"));
        document.head.append(script);
      });
    return reports;
  }

  let current = null;
  document.getElementById("copy-report").addEventListener("click", () => current && copy(current.text));
  document.getElementById("copy-link").addEventListener("click", () => copy(window.location.href));

  // A design the program has shown (its type and the form's entries): its
  // text, its files and its link.
  async function designed(shown, device, pageCanvas, panelCanvas) {
    const picture = pagePicture(pageCanvas, panelCanvas);
    const module = await loadReports(device);
    module.ccall("makeReports", null, ["string", "string", "string", "string", "string", "string"], [shown.kind, ...shown.entries]);
    if (!module.reports) return false;
    const design = { kind: shown.kind, ...module.reports };
    current = design;
    report.textContent = design.text;
    actions.hidden = false;
    copied.textContent = "";
    history.replaceState(null, "", linkOf(design));
    while (urls.length) URL.revokeObjectURL(urls.pop());
    const stem = `${String(design.values.freq)}`;
    offer("loop", new Blob([design.loop], { type: "image/svg+xml" }), `kelvoran-loop-${stem}.svg`);
    offer("wave", new Blob([design.wave], { type: "image/svg+xml" }), `kelvoran-wave-${stem}.svg`);
    offer("deck", new Blob([design.deck], { type: "text/plain" }), `kelvoran-deck-${stem}.cir`);
    offer("json", new Blob([design.json], { type: "application/json" }), `kelvoran-report-${stem}.json`);
    offer("page", await picture, `kelvoran-page-${stem}.png`);
    return true;
  }

  // The keys that type the design a link names, as a user types it: Enter at
  // the title, the menu choice, then each value, up to the first the form
  // refuses (which it then answers with its own message). Values in
  // kelvoran-design's syntax are typed as the numbers they denote; any other
  // text as it stands. Nothing when the address names no design.
  async function linkKeys(hash, device) {
    const [kind, ...rest] = hash.replace(/^#/, "").split("&");
    if (!kind) return null;
    const module = await loadReports(device);
    const call = (name, type, args) => module.ccall(name, type, args.map((a) => typeof a), args);
    const choice = call("linkMenuChoice", "number", [kind]);
    if (!choice) return null;
    const given = {};
    for (const part of rest) {
      const at = part.indexOf("=");
      if (at < 0) continue;
      try {
        given[part.slice(0, at)] = decodeURIComponent(part.slice(at + 1));
      } catch {
        given[part.slice(0, at)] = "";
      }
    }
    const entries = names.map((name) => {
      const text = given[name] === undefined ? "" : given[name];
      const value = call("linkNumber", "number", [text]);
      return Number.isFinite(value) ? String(value) : text.replace(/[^\x20-\x7e]/g, "").slice(0, 20);
    });
    const numbers = entries.slice(0, 4).map((e) => call("formNumber", "number", [e]));
    const refused = call("linkRefusal", "number", numbers);
    const typed = refused < 0 ? entries : entries.slice(0, refused + 1);
    return `\n${String(choice)}\n${typed.map((e) => `${e}\n`).join("")}`;
  }

  return { designed, linkKeys };
})();
