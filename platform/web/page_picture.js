// The page's canvas and what it shows: the program's picture of colour numbers (one byte a pixel,
// 640 a row, in the program's memory) drawn a rectangle at a time through the palette chosen, and
// drawn again whole when the other palette is chosen. The canvas keeps its 640x480 pixels whatever
// size the page shows it at. The palettes come from the program, the standard and the daylight
// one, 16 colours of three bytes each; `daylight()` says which one is chosen.
function molvekanCanvasPicture(canvas, daylight) {
  'use strict';
  const WIDTH = 640;
  const HEIGHT = 480;
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(WIDTH, HEIGHT);
  const imageWords = new Uint32Array(image.data.buffer);  // one RGBA word a pixel
  const shown = new Uint8Array(WIDTH * HEIGHT);  // the colour number of each pixel on the canvas
  let palettes = null;  // the standard and the daylight palette, 16 RGBA words each

  // 16 colours of three bytes each in the program's memory, as RGBA words in ImageData's order.
  function paletteWords(address) {
    const words = new Uint32Array(16);
    for (let colour = 0; colour < 16; ++colour) {
      const at = address + 3 * colour;
      words[colour] = (0xFF000000 | (HEAPU8[at + 2] << 16) | (HEAPU8[at + 1] << 8) | HEAPU8[at]) >>> 0;
    }
    return words;
  }

  function colours() { return palettes[daylight() ? 1 : 0]; }

  // A rectangle of the program's picture at `address` onto the canvas.
  function showPixels(address, x, y, width, height) {
    const table = colours();
    for (let row = y; row < y + height; ++row) {
      const start = row * WIDTH + x;
      for (let at = start; at < start + width; ++at) {
        const colour = HEAPU8[address + at] & 0x0F;
        shown[at] = colour;
        imageWords[at] = table[colour];
      }
    }
    context.putImageData(image, 0, 0, x, y, width, height);
  }

  // The whole picture again, in the palette chosen now.
  function repaint() {
    if (!palettes) return;
    const table = colours();
    for (let at = 0; at < shown.length; ++at) imageWords[at] = table[shown[at]];
    context.putImageData(image, 0, 0);
  }

  return {
    usePalettes: function (standard, daylightColours) {
      palettes = [paletteWords(standard), paletteWords(daylightColours)];
    },
    showPixels: showPixels,
    repaint: repaint,
    clear: function () {
      shown.fill(0);
      repaint();
    },
  };
}
