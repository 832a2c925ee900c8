// Shared by the page tests: their checks and count, and the native headless
// program as the reference: its `snap` of the same keys (a 4-bit palette PNG),
// compared with the page's canvas pixel for pixel.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

let failures = 0;
let passes = 0;
export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++;
  else failures++;
}
// Prints the count and ends the process with status 1 after a failure.
export function report(name) {
  console.log(`${name}: ${passes} passed, ${failures} failed`);
  if (failures) process.exit(1);
}

// ---- Native reference: a 4-bit palette PNG written by `snap` ---------------
export function decodeSnap(file) {
  const png = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, palette = null;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('latin1', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 4 || body[9] !== 3) throw new Error(`${file}: not a 4-bit palette image`);
    } else if (type === 'PLTE') palette = body;
    else if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width / 2, rgb = new Uint8Array(width * height * 3);
  let prev = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const cur = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i > 0 ? cur[i - 1] : 0, b = prev[i], c = i > 0 ? prev[i - 1] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      cur[i] = (line[i] + pred) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      const index = x % 2 ? cur[x >> 1] & 15 : cur[x >> 1] >> 4;
      rgb.set(palette.subarray(index * 3, index * 3 + 3), (y * width + x) * 3);
    }
    prev = cur;
  }
  return { width, height, rgb };
}

// The native program's snapshot after keys, run in scratch (binary and data as
// the test was given them), in Russian unless told (the pages say ?lang=ru), with
// options of its own (a link to open, say).
export function nativeSnapper(binary, dataDir, scratch) {
  return (keys, name, archive = path.join(scratch, 'native-archive'), lang = 'ru', options = []) => {
    const script = path.join(scratch, `${name}.keys`), snap = path.join(scratch, `${name}.png`);
    fs.writeFileSync(script, `${keys}\nsnap ${snap}\n`);
    execFileSync(binary, ['--headless', '--data', dataDir, '--archive', archive, '--lang', lang,
                          '--script', script, ...options], { stdio: ['ignore', 'ignore', 'pipe'] });
    return decodeSnap(snap);
  };
}

export function samePixels(got, want, name) {
  let differing = 0;
  for (let i = 0; i < want.rgb.length; ++i) if (got.rgb[i] !== want.rgb[i]) differing++;
  check(got.width === want.width && got.height === want.height && differing === 0,
        `${name} (${differing} colour values differ)`);
}

// Checks that the page's canvas shows what the native program shows after keys.
export async function compareCanvas(page, nativeSnap, keys, name, lang = 'ru', options = []) {
  const want = nativeSnap(keys, name, undefined, lang, options);
  const got = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height);
    return { width: d.width, height: d.height, rgba: Array.from(d.data) };
  });
  check(got.width === 640 && got.height === 350 && want.width === 640 && want.height === 350,
        `${name}: canvas and snapshot are 640 x 350`);
  const differing = [];
  for (let i = 0; i < want.width * want.height; ++i)
    for (let k = 0; k < 3; ++k)
      if (got.rgba[i * 4 + k] !== want.rgb[i * 3 + k]) {
        differing.push(i);
        break;
      }
  const first = differing.slice(0, 5).map(i => `(${i % 640}, ${Math.floor(i / 640)})`).join(' ');
  check(differing.length === 0, `${name}: canvas equals the native snapshot` +
        (differing.length ? ` (${differing.length} pixels differ, first ${first})` : ''));
}

