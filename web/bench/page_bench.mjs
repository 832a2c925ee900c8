// Figures of the browser build (not a test): the speed of an integration in
// the page against the native headless program on trajectories that keep
// moving, time from page load to the title screen, display frames the page drew
// while it computed, sizes of the files.
//
// Each case is a demo that builds a model and runs POINTS points of its
// trajectory; its cost is the run with POINTS points less the same demo with
// none. Native and page runs alternate, ROUNDS rounds, and each side keeps its
// best round (the machine may be shared). Both run without the pause before
// each plotted pixel (calc.dat): the page would sleep in it, and the headless
// program, which does not sleep, still advances its clock by it, so the time
// windows' readouts change (and are drawn) more often than with no pause.
//
// node page_bench.mjs WEB_DIR PHASELAB_BINARY DATA_DIR [ROUNDS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, serve, waitForKeyRead } from '../test/browser.mjs';

const [webDir, binary, dataDir] = process.argv.slice(2, 5).map(p => path.resolve(p));
const rounds = Number(process.argv[5] || 5);
const run = 'Down Down Enter Enter';
const cases = [
  { name: 'equation 5 (first example without dry friction, a = 0)', points: 12000000,
    keys: 'Space Enter Enter F4 Enter Enter Down Enter Esc Down Enter Enter Down Enter Esc ' +
          `Down Enter Right Enter Down Enter Esc F4 Down Enter Enter Left Left Left Left Enter Esc ${run}` },
  { name: 'equation 9 (pendulum, f = 0)', points: 4000000,
    keys: 'Space Enter Right Enter F4 Enter Enter Down Right Enter Esc Down Enter Enter Down Enter Esc ' +
          `F4 Down Enter Down Enter Ctrl+Left Enter Esc ${run}` },
  { name: 'equation 14 (predators and prey)', points: 4000000,
    keys: 'Space Enter Right Right Right Right Right Enter F4 Enter Enter Down Enter Esc ' +
          `Down Enter Right Enter Down Enter Esc Down Enter Right Enter Down Enter Esc F4 Down ${run}` },
];
// Scripts with a pace of 0 where the build knows the token (older builds play
// them at the demo's pace, which the page's own clock leaves out).
const pace = process.env.PHASELAB_BENCH_PACE ?? 'pace 0 ';
const demo = (c, n) => `${pace}${c.keys} poll ${n} Space`;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'phaselab-bench-'));

// calc.dat with its pause before each plotted pixel (its last number) set to 0,
// same length in bytes.
const calc = fs.readFileSync(path.join(dataDir, 'calc.dat'));
const calcWithoutPause = (() => {
  const text = calc.toString('latin1');
  const last = text.match(/(\d+)(\s*)$/);
  return Buffer.from(text.slice(0, last.index) + '0'.padStart(last[1].length) + last[2], 'latin1');
})();

// The native program's data set: the delivered one with that calc.dat.
const nativeData = path.join(scratch, 'data');
fs.cpSync(dataDir, nativeData, { recursive: true });
fs.writeFileSync(path.join(nativeData, 'calc.dat'), calcWithoutPause);

function native(keys) {
  const script = path.join(scratch, 'bench.keys');
  fs.writeFileSync(script, keys + '\n');
  const start = process.hrtime.bigint();
  execFileSync(binary, ['--headless', '--data', nativeData, '--script', script]);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

// The page's data set with that calc.dat.
function withoutPause() {
  const pack = fs.readFileSync(path.join(webDir, 'phaselab.data'));
  const at = pack.indexOf(calc);
  if (at < 0 || pack.indexOf(calc, at + 1) >= 0) throw new Error('calc.dat not found once in phaselab.data');
  calcWithoutPause.copy(pack, at);
  return pack;
}
const { server, base } = await serve(webDir, { 'phaselab.data': withoutPause() });
const context = await launch(path.join(scratch, 'profile'));

// Time the program ran in the page (its pauses left out) and the display
// frames drawn, up to its first wait for a key after the script.
async function browser(keys) {
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.framesDrawn = 0;
    const count = () => { window.framesDrawn++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  await page.goto(`${base}?script=${encodeURIComponent(keys)}`);
  await waitForKeyRead(page, 0, 600000);
  const r = await page.evaluate(() => ({ ms: Module.phaselabPage.waitingAt - Module.phaselabPage.sleptMs,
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

const load = os.loadavg().map(l => l.toFixed(1)).join(' ');
try {
  await title(); // a first load fills the browser's caches
  const best = cases.map(() => ({ native: Infinity, page: Infinity, native0: Infinity, page0: Infinity }));
  const frames = cases.map(() => ({ run: 0, none: 0 }));
  for (let r = 0; r < rounds; ++r) {
    for (const [i, c] of cases.entries()) {
      const b = best[i];
      b.native = Math.min(b.native, native(demo(c, c.points)));
      const p = await browser(demo(c, c.points));
      if (p.ms < b.page) {
        b.page = p.ms;
        frames[i].run = p.frames;
      }
      b.native0 = Math.min(b.native0, native(demo(c, 0)));
      const p0 = await browser(demo(c, 0));
      if (p0.ms < b.page0) {
        b.page0 = p0.ms;
        frames[i].none = p0.frames;
      }
    }
  }
  console.log(`integration, native headless against the page, best of ${rounds} alternated rounds ` +
              `(load average at the start ${load}):`);
  const rate = (n, ms) => (n / (ms / 1000) / 1e6).toFixed(2);
  for (const [i, c] of cases.entries()) {
    const b = best[i], nativeMs = b.native - b.native0, pageMs = b.page - b.page0;
    console.log(`  ${c.name}, ${c.points} points:`);
    console.log(`    native ${nativeMs.toFixed(0)} ms (${rate(c.points, nativeMs)} M points/s), ` +
                `page ${pageMs.toFixed(0)} ms (${rate(c.points, pageMs)} M points/s): ` +
                `${(nativeMs / pageMs * 100).toFixed(0)} % of native, ` +
                `${((frames[i].run - frames[i].none) / (pageMs / 1000)).toFixed(0)} display frames a second`);
  }
  const titles = [];
  for (let i = 0; i < 5; ++i) titles.push(await title());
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
