'use strict';
// Checks the picture a page shows against the recorded still itself, not against another answer of the
// server: the still's size comes from its own JPEG header, and its look from the browser's own decode of
// the file, both shrunk to a small thumbnail and compared colour by colour.
const fs = require('node:fs');

// Width and height from a JPEG's start-of-frame segment.
function jpegSize(bytes) {
  for (let at = 2; at + 9 < bytes.length;) {
    if (bytes[at] !== 0xff) throw new Error('not a JPEG segment');
    const marker = bytes[at + 1];
    const length = bytes.readUInt16BE(at + 2);
    if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker)) {
      return { width: bytes.readUInt16BE(at + 7), height: bytes.readUInt16BE(at + 5) };
    }
    at += 2 + length;
  }
  throw new Error('no start-of-frame in the JPEG');
}

// How the page's image `selector` compares with the recorded file: its natural size, the file's size, and
// the mean difference of a 32 x 24 thumbnail of each, 0 to 255 a channel.
async function compareWithStill(page, selector, file) {
  const bytes = fs.readFileSync(file);
  const still = jpegSize(bytes);
  const shown = await page.evaluate(async ({ selector, data }) => {
    const thumbnail = (image) => {
      const canvas = document.createElement('canvas');
      canvas.width = 32;
      canvas.height = 24;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0, 32, 24);
      return g.getImageData(0, 0, 32, 24).data;
    };
    const img = document.querySelector(selector);
    await img.decode();
    const recorded = new Image();
    recorded.src = URL.createObjectURL(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], { type: 'image/jpeg' }));
    await recorded.decode();
    const a = thumbnail(img), b = thumbnail(recorded);
    let sum = 0, n = 0;
    for (let i = 0; i < a.length; i += 4) for (let c = 0; c < 3; c++, n++) sum += Math.abs(a[i + c] - b[i + c]);
    URL.revokeObjectURL(recorded.src);
    return { width: img.naturalWidth, height: img.naturalHeight, difference: sum / n };
  }, { selector, data: bytes.toString('base64') });
  return { still, shown: { width: shown.width, height: shown.height }, difference: shown.difference };
}

// Asserts that the page shows the recorded still `file`: same size, and a thumbnail within `tolerance`.
async function assertShowsStill(assert, page, selector, file, tolerance = 6) {
  const { still, shown, difference } = await compareWithStill(page, selector, file);
  assert.ok(shown.width > 0, 'the picture decodes');
  assert.deepStrictEqual(shown, still, 'the picture has the recorded still\'s size');
  assert.ok(difference <= tolerance, `the picture differs from ${file} by ${difference.toFixed(1)} a channel`);
}

module.exports = { jpegSize, compareWithStill, assertShowsStill };
