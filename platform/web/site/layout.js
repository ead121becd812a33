// Where the page's canvases go in the room the viewport gives them, in
// device pixels: the 4:3 box of the screen at the largest scale that fits
// (whole where a whole scale leaves no more than a fifth unused, fractional
// otherwise; across the width on a screen held upright), the side panel
// beside it or below it; the text screen's 25 rows each a whole number of
// device pixels tall, letterboxed in the box.
"use strict";

// eslint-disable-next-line no-unused-vars
const kelvoranLayout = (() => {
  const boxWidth = 640;
  const boxHeight = 480;
  const panelWidth = 320;
  const panelHeight = 480;
  const textRows = 25;

  function scaleFor(fit) {
    const whole = Math.floor(fit);
    return whole >= 1 && whole >= 0.8 * fit ? whole : fit;
  }

  // `room` {width, height}; `panel` whether the side panel is shown;
  // `textScreen` whether the canvas holds the 640x400 text screen. Returns
  // the rectangles {x, y, w, h} of the box, the canvas in it and the panel
  // (null when not shown), and the height the whole takes. The panel goes
  // beside the box where that leaves the box at least four fifths of the
  // size it has alone, below it otherwise (the page then scrolls), as wide
  // as the box or as the room's height lets it be.
  function layOut(room, panel, textScreen) {
    const upright = room.height > room.width;
    const alone = scaleFor(upright ? room.width / boxWidth : Math.min(room.width / boxWidth, room.height / boxHeight));
    const beside = scaleFor(Math.min(room.width / (boxWidth + panelWidth), room.height / boxHeight));
    const besideIt = panel && !upright && beside >= 0.8 * alone;
    const scale = besideIt ? beside : alone;
    const w = Math.round(boxWidth * scale);
    const h = Math.round(boxHeight * scale);
    const pw = besideIt ? Math.round(panelWidth * scale) : 0;
    const x = Math.floor((room.width - w - pw) / 2);
    const y = upright ? 0 : Math.max(0, Math.floor((room.height - h) / 2));
    let panelRect = null;
    if (besideIt) {
      panelRect = { x: x + w, y, w: pw, h };
    } else if (panel) {
      const below = Math.min(w, Math.floor((room.height * panelWidth) / panelHeight));
      panelRect = { x: Math.floor((room.width - below) / 2), y: y + h, w: below, h: Math.round((below * panelHeight) / panelWidth) };
    }
    const box = { x, y, w, h };
    let canvas = box;
    if (textScreen) {
      const row = Math.max(1, Math.floor(h / textRows));
      const th = row * textRows;
      canvas = { x, y: y + Math.floor((h - th) / 2), w, h: th };
    }
    const used = panelRect ? Math.max(y + h, panelRect.y + panelRect.h) : y + h;
    return { box, canvas, panel: panelRect, height: Math.max(used, upright ? 0 : room.height) };
  }

  return { layOut };
})();
