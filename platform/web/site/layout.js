// Where the page's canvases go in the room the viewport gives them, in
// device pixels: the 4:3 box of the screen at the largest scale that fits
// (whole where a whole scale leaves no more than a fifth unused, fractional
// otherwise), the side panel beside it, or below it on a screen held
// upright; the text screen's 25 rows each a whole number of device pixels
// tall, letterboxed in the box.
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
  // (null when not shown), and the height the whole takes.
  function layOut(room, panel, textScreen) {
    const upright = room.height > room.width;
    const across = panel && !upright ? boxWidth + panelWidth : boxWidth;
    const heightRoom = upright ? Infinity : room.height;
    const scale = scaleFor(Math.min(room.width / across, heightRoom / boxHeight));
    const w = Math.round(boxWidth * scale);
    const h = Math.round(boxHeight * scale);
    let panelRect = null;
    let x = Math.floor((room.width - w) / 2);
    const y = upright ? 0 : Math.max(0, Math.floor((room.height - h) / 2));
    if (panel && upright) {
      panelRect = { x, y: y + h, w, h: Math.round((w * panelHeight) / panelWidth) };
    } else if (panel) {
      const pw = Math.round(panelWidth * scale);
      x = Math.floor((room.width - w - pw) / 2);
      panelRect = { x: x + w, y, w: pw, h };
    }
    const box = { x, y, w, h };
    let canvas = box;
    if (textScreen) {
      const row = Math.max(1, Math.floor(h / textRows));
      const th = row * textRows;
      canvas = { x, y: y + Math.floor((h - th) / 2), w, h: th };
    }
    const used = panelRect ? Math.max(y + h, panelRect.y + panelRect.h) : y + h;
    return { box, canvas, panel: panelRect, height: upright ? used : room.height };
  }

  return { layOut };
})();
