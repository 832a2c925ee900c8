// The page on a phone held sideways (844 x 390, touch, three device pixels to a
// CSS pixel): the canvas fits beside the on-screen keys; every frame from the
// title to the archive is worked with those keys and with taps on the canvas, and
// then shows what the native program shows after the same keys; a value typed on
// the digits the keys offer in a slider; a tap on the phase plane starts a run
// and another stops it; the live text says the frame; held upright, the page asks
// to be turned and the canvas still fits. On a desktop page the mouse: the hand
// over what a click would do, a click on a menu item and the wheel over the phase
// plane as the native program takes them. axe-core finds no violation of the
// WCAG 2.1 A and AA rules, on the phone and on the desktop page.
//
// node touch_test.mjs WEB_DIR PHASELAB_BINARY DATA_DIR  (PHASELAB_NODE_MODULES:
// playwright-core and axe-core)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, serve, waitForKeyRead } from './browser.mjs';
import { check, compareCanvas, nativeSnapper, report } from './native.mjs';

const [webDir, binary, dataDir] = process.argv.slice(2).map(p => path.resolve(p));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'phaselab-touch-'));
const nativeSnap = nativeSnapper(binary, dataDir, scratch);
const axeSource = path.join(process.env.PHASELAB_NODE_MODULES || '.', 'axe-core', 'axe.min.js');

// Key words as the page's queue takes them (bit 16 set).
const KEY = (scan, ch) => 0x10000 | scan << 8 | ch;
const Enter = KEY(28, 13), Esc = KEY(1, 27), Down = KEY(80, 0), F2 = KEY(60, 0), F4 = KEY(62, 0);

const waits = page => page.evaluate(() => Module.phaselabPage.waits);

// A tap on the on-screen key of word, then the program's next wait for a key.
async function tapKey(page, word) {
  const n = await waits(page);
  await page.tap(`#keys button[data-word="${word}"]`);
  await waitForKeyRead(page, n);
}

// A tap on pixel x, y of the program's screen.
async function tap(page, x, y) {
  const r = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(r.x + (x + 0.5) * r.width / 640, r.y + (y + 0.5) * r.height / 350);
}

// The same, then the program's next wait for a key.
async function tapScreen(page, x, y) {
  const n = await waits(page);
  await tap(page, x, y);
  await waitForKeyRead(page, n);
}

async function axeViolations(page) {
  await page.addScriptTag({ path: axeSource });
  const result = await page.evaluate(() => axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } }));
  return result.violations.map(v => `${v.id} (${v.nodes.map(n => n.target).join(' ')})`);
}

async function expectNoViolations(page, where) {
  const found = await axeViolations(page);
  check(found.length === 0, `axe: no WCAG 2.1 A/AA violation ${where} ${found.join('; ')}`);
}

// Whether the boxes of the canvas and of every on-screen key lie inside the
// viewport and the keys clear of the canvas.
async function layout(page) {
  return page.evaluate(() => {
    const inside = r => r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 &&
                        r.bottom <= innerHeight + 0.5;
    const c = document.getElementById('screen').getBoundingClientRect();
    const keys = [...document.querySelectorAll('#keys button')].map(b => b.getBoundingClientRect());
    const apart = r => r.right <= c.left || r.left >= c.right || r.bottom <= c.top || r.top >= c.bottom;
    return { width: c.width, height: c.height, fits: inside(c) && keys.every(inside),
             apart: keys.every(apart), keys: keys.length,
             turn: !document.getElementById('turn').hidden };
  });
}

// The words of the on-screen keys' labels that a line break parts ("Сохранит-ь",
// "по-/русски").
async function brokenWords(page) {
  return page.evaluate(() => {
    const broken = [];
    for (const b of document.querySelectorAll('#keys button')) {
      const texts = document.createTreeWalker(b, NodeFilter.SHOW_TEXT);
      for (let n; (n = texts.nextNode());) {
        for (const m of n.textContent.matchAll(/\S+/g)) {
          const r = document.createRange();
          r.setStart(n, m.index);
          r.setEnd(n, m.index + m[0].length);
          if (new Set([...r.getClientRects()].map(q => Math.round(q.top))).size > 1) broken.push(m[0]);
        }
      }
    }
    return broken;
  });
}

const spoken = page => page.evaluate(() => document.getElementById('spoken').textContent);

const { server, base } = await serve(webDir);
const phone = await launch(path.join(scratch, 'phone'), {
  viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
try {
  const page = await phone.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  await page.goto(`${base}?lang=ru`);
  await waitForKeyRead(page, 0);

  const wide = await layout(page);
  check(wide.fits && wide.apart && wide.keys >= 6 && !wide.turn,
        `phone: canvas and keys fit side by side (${JSON.stringify(wide)})`);
  check(wide.width === 640, `phone: the canvas at a whole number of device pixels (${wide.width})`);
  await expectNoViolations(page, 'on the title page');
  const titleBroken = await brokenWords(page);
  check(titleBroken.length === 0, `phone: the title page's keys keep their words whole (${titleBroken})`);

  // The language by the title page's on-screen F2, to English and back.
  await tapKey(page, F2);
  await compareCanvas(page, nativeSnap, 'F2', 'phone-title-english');
  await tapKey(page, F2);
  await compareCanvas(page, nativeSnap, 'F2 F2', 'phone-title-russian');

  // The title, the main menu's first item and the first example by taps; its
  // model built with the on-screen keys (F4 among them once the help line has it).
  const keys = ['F2', 'F2'];
  await tapScreen(page, 320, 175);
  keys.push('Enter');
  check((await spoken(page)).includes('Главное меню: Выбор физического примера'),
        `live text: the main menu and its marked item (${await spoken(page)})`);
  await tapScreen(page, 400, 105);
  keys.push('Enter');
  await tapKey(page, Enter);
  await tapKey(page, F4);
  keys.push('Enter', 'F4');
  for (let element = 0; element < 3; ++element) {
    const steps = element ? [Down, Enter, Enter, Down, Enter, Esc] : [Enter, Enter, Down, Enter, Esc];
    for (const w of steps) await tapKey(page, w);
    keys.push(...steps.map(w => ({ [Enter]: 'Enter', [Esc]: 'Esc', [Down]: 'Down' })[w]));
  }
  await compareCanvas(page, nativeSnap, keys.join(' '), 'phone-model');
  await expectNoViolations(page, 'in model building');
  await tapKey(page, F4);
  keys.push('F4');
  await compareCanvas(page, nativeSnap, keys.join(' '), 'phone-investigation');
  check((await spoken(page)).includes('Действия: Об уравнении'),
        `live text: the action menu (${await spoken(page)})`);

  // c's field tapped: its slider, with digits among the keys; 2.5 typed on them.
  await tapScreen(page, 580, 248);
  keys.push('Down', 'Enter', 'Enter');
  check(await page.isVisible(`#keys button[data-word="${'5'.codePointAt(0)}"]`),
        'phone: the slider offers digits to type its value');
  await expectNoViolations(page, 'with the digits offered');
  const sliderKeys = await page.evaluate(() => [...document.querySelectorAll('#keys button')]
    .map(b => b.getAttribute('aria-label') || b.textContent));
  check(new Set(sliderKeys).size === sliderKeys.length,
        `phone: the slider's keys are each named apart (${sliderKeys.join(' | ')})`);
  for (const c of '2.5') await tapKey(page, c.codePointAt(0));
  await tapKey(page, Enter);
  await tapKey(page, Enter);
  await tapKey(page, Esc);
  keys.push('2', '.', '5', 'Enter', 'Enter', 'Esc');
  await compareCanvas(page, nativeSnap, keys.join(' '), 'phone-typed-value');

  // A tap in the phase plane starts a run from there; a tap stops it.
  await tap(page, 100, 60);
  await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 10000 });
  await page.waitForTimeout(300);
  await tapScreen(page, 200, 150);
  const drawn = await page.evaluate(() => {
    const d = document.getElementById('screen').getContext('2d').getImageData(7, 6, 268, 201).data;
    let white = 0;
    for (let i = 0; i < d.length; i += 4) white += d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255;
    return white;
  });
  check(drawn > 10, `phone: a tap in the phase plane ran a trajectory (${drawn} points), a tap stopped it`);
  await tapKey(page, Esc);

  // The archive by a tap on its item, an experiment saved with F2 and Enter.
  await tapScreen(page, 540, 160);
  check((await spoken(page)).includes('F2-Сохранить'), `live text: the archive's help line (${await spoken(page)})`);
  const archiveBroken = await brokenWords(page);
  check(archiveBroken.length === 0, `phone: the archive's keys keep their words whole (${archiveBroken})`);
  await tapKey(page, F2);
  await tapKey(page, Enter);
  await page.waitForFunction(() => Module.phaselabPage.archiveSynced > 0, null, { timeout: 30000 });
  const files = await page.evaluate(() => Module.FS.readdir('/archive').filter(n => n.endsWith('.exp')));
  check(files.length === 1, `phone: an experiment saved in the archive by touch (${files})`);
  await tapKey(page, Esc);
  check(errors.length === 0, `phone: no page errors ${errors.join('; ')}`);

  // Held upright: asked to turn, and the canvas still fits the width.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForFunction(() => !document.getElementById('turn').hidden, null, { timeout: 5000 });
  const upright = await layout(page);
  check(upright.fits && upright.apart && upright.turn && upright.width <= 390 && upright.width > 300,
        `upright: asked to turn, canvas and keys fit (${JSON.stringify(upright)})`);
  await expectNoViolations(page, 'upright');
  await page.close();
} finally {
  await phone.close();
}

const desktop = await launch(path.join(scratch, 'desktop'));
try {
  const page = await desktop.newPage();
  await page.goto(`${base}?lang=ru`);
  await waitForKeyRead(page, 0);
  await expectNoViolations(page, 'on the desktop page');
  const box = await page.locator('#screen').boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 350];
  const cursor = () => page.evaluate(() => document.getElementById('screen').style.cursor);
  let n = await waits(page);
  await page.mouse.click(...at(320, 175)); // the title page takes any click
  await waitForKeyRead(page, n);
  await page.mouse.move(...at(400, 145)); // "Физические законы"
  await page.waitForFunction(() => document.getElementById('screen').style.cursor === 'pointer',
                             null, { timeout: 5000 }).catch(() => {});
  check(await cursor() === 'pointer', 'desktop: the hand over a menu item');
  await page.mouse.move(...at(400, 125)); // between two items
  await page.waitForFunction(() => document.getElementById('screen').style.cursor === '',
                             null, { timeout: 5000 }).catch(() => {});
  check(await cursor() === '', 'desktop: the arrow where a click does nothing');
  n = await waits(page);
  await page.mouse.click(...at(400, 145));
  await waitForKeyRead(page, n);
  await compareCanvas(page, nativeSnap, 'Space Down Enter', 'desktop-click');
  await page.close();

  // The wheel over the phase plane of an investigation reached by a demo
  // (without the demo's pause before each key).
  const demo = 'pace 0 Space Enter Enter F4 Enter Enter Down Enter Esc Down Enter Enter Down Enter ' +
               'Esc Down Enter Enter Down Enter Esc F4';
  const investigation = await desktop.newPage();
  await investigation.goto(`${base}?lang=ru&script=${encodeURIComponent(demo)}`);
  await waitForKeyRead(investigation, 0, 120000);
  const b2 = await investigation.locator('#screen').boundingBox();
  n = await waits(investigation);
  await investigation.mouse.move(b2.x + 100.5 * b2.width / 640, b2.y + 60.5 * b2.height / 350);
  await investigation.mouse.wheel(0, -120);
  await waitForKeyRead(investigation, n);
  await compareCanvas(investigation, nativeSnap, `${demo} wheel 100 60 1`, 'desktop-wheel');
  await investigation.close();
} finally {
  await desktop.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
report('touch');
