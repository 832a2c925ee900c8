// Figures of the browser build (not a test): points per second of one
// integration in the page against the native headless program (same demo,
// same equation, same number of points: the difference between a run of
// POINTS points and one of none; the page without the pause before each
// plotted pixel, which headless runs do not make), time from page load to the title screen,
// display frames the page drew while it computed, sizes of .wasm and .data.
//
// node page_bench.mjs WEB_DIR PHASELAB_BINARY DATA_DIR [POINTS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, serve, waitForKeyRead } from '../test/browser.mjs';

const [webDir, binary, dataDir] = process.argv.slice(2, 5).map(p => path.resolve(p));
const points = Number(process.argv[5] || 20000000);
const demo = n => 'Space Enter Enter F4 Enter Enter Down Enter Esc Down Enter Enter Down Enter Esc ' +
                  `Down Enter Enter Down Enter Esc F4 Down Down Down Enter Enter poll ${n} Space`;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'phaselab-bench-'));

function native(n) {
  const script = path.join(scratch, 'bench.keys');
  fs.writeFileSync(script, demo(n) + '\n');
  const start = process.hrtime.bigint();
  execFileSync(binary, ['--headless', '--data', dataDir, '--script', script]);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

// The page's data set with calc.dat's pause before each plotted pixel set to 0
// (headless runs have no real time and never pause), same length in bytes.
function withoutPause() {
  const pack = fs.readFileSync(path.join(webDir, 'phaselab.data'));
  const calc = fs.readFileSync(path.join(dataDir, 'calc.dat'));
  const at = pack.indexOf(calc);
  if (at < 0 || pack.indexOf(calc, at + 1) >= 0) throw new Error('calc.dat not found once in phaselab.data');
  const text = calc.toString('latin1');
  const last = text.match(/(\d+)(\s*)$/);
  const patched = text.slice(0, last.index) + '0'.padStart(last[1].length) + last[2];
  Buffer.from(patched, 'latin1').copy(pack, at);
  return pack;
}
const { server, base } = await serve(webDir, { 'phaselab.data': withoutPause() });
const context = await launch(path.join(scratch, 'profile'));
async function browser(n) {
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.framesDrawn = 0;
    const count = () => { window.framesDrawn++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  await page.goto(`${base}?script=${encodeURIComponent(demo(n))}`);
  await waitForKeyRead(page, 0, 600000);
  // Time the program ran, without its pauses (the demo's pace, delays).
  const r = await page.evaluate(() => ({ at: Module.phaselabPage.waitingAt - Module.phaselabPage.sleptMs,
                                         frames: window.framesDrawn }));
  await page.close();
  return r;
}
async function title() {
  const page = await context.newPage();
  await page.goto(base);
  await waitForKeyRead(page, 0);
  const at = await page.evaluate(() => Module.phaselabPage.waitingAt);
  await page.close();
  return at;
}

try {
  const best = (f, k) => Math.min(...Array.from({ length: k }, f));
  const nativeMs = best(() => native(points), 3) - best(() => native(0), 3);
  await title(); // a first load fills the browser's caches
  const titles = [];
  for (let i = 0; i < 5; ++i) titles.push(await title());
  // Best of three, as for the native program (the machine may be shared).
  const idle = await browser(0);
  let run = null;
  for (let i = 0; i < 3; ++i) {
    const r = await browser(points);
    if (!run || r.at < run.at) run = r;
  }
  const pageMs = run.at - idle.at;
  const rate = ms => (points / (ms / 1000) / 1e6).toFixed(1);
  console.log(`one integration of ${points} points (first example, dry friction):`);
  console.log(`  native headless ${nativeMs.toFixed(0)} ms, ${rate(nativeMs)} M points/s`);
  console.log(`  browser         ${pageMs.toFixed(0)} ms, ${rate(pageMs)} M points/s` +
              ` (${(nativeMs / pageMs * 100).toFixed(0)} % of native)`);
  console.log(`  display frames drawn meanwhile: ${(run.frames - idle.frames)} ` +
              `(${((run.frames - idle.frames) / (pageMs / 1000)).toFixed(0)} a second)`);
  titles.sort((a, b) => a - b);
  console.log(`page load to the title screen: median ${titles[2].toFixed(0)} ms ` +
              `(${titles.map(t => t.toFixed(0)).join(', ')})`);
  for (const f of ['phaselab.wasm', 'phaselab.data', 'phaselab.js'])
    console.log(`${f}: ${(fs.statSync(path.join(webDir, f)).size / 1024).toFixed(0)} KiB`);
} finally {
  await context.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
