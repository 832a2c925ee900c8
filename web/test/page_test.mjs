// The browser build in headless Chromium, against the native headless program:
// a demo script (?script=) from the title through model building to an
// integration, and keys typed on the page's keyboard, must leave the canvas
// identical, pixel for pixel, to the native `snap` of the same keys; the
// browser must not act on the program's keys (no help, reload or scrolling);
// a saved experiment stays in the browser's storage; F11 and the focus hint
// are the page's; Esc in the main menu ends with the page's end screen. The
// language comes from ?lang=, else from the browser's, for the page and the program;
// the checks of the program's screens run in Russian (?lang=ru), the demo once more
// in English.
//
// node page_test.mjs WEB_DIR PHASELAB_BINARY DATA_DIR  (PHASELAB_NODE_MODULES: playwright-core)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, serve, waitForKeyRead } from './browser.mjs';
import { check, compareCanvas, decodeSnap, nativeSnapper, report, samePixels } from './native.mjs';

const [webDir, binary, dataDir] = process.argv.slice(2).map(p => path.resolve(p));

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'phaselab-web-'));
const nativeSnap = nativeSnapper(binary, dataDir, scratch);

const { server, base } = await serve(webDir);
const context = await launch(path.join(scratch, 'profile'));
const state = page => page.evaluate(() => ({ state: document.body.dataset.state || '',
                                             waits: Module.phaselabPage.waits }));

try {
  // A demo from the address: title, main menu, the first example, its model
  // built element by element, the investigation, 400 points of a trajectory.
  // Without the demo's pause before each key (pace 0).
  const demo = 'pace 0 Space Enter Enter F4 Enter Enter Down Enter Esc Down Enter Enter Down Enter Esc ' +
               'Down Enter Enter Down Enter Esc F4 Down Down Down Enter Enter poll 400 Space';
  // The same with the time windows' second view (F2 in the action menu), and
  // followed by a save in the archive. The three demos play side by side, each
  // in a page of its own (most of their time goes into the run's pace).
  const demoView = demo.replace(' F4 Down Down Down', ' F4 F2 Down Down Down');
  const save = `${demo} Esc Down Down Down Enter F2 Enter`;
  const errors = [];
  const [page, viewing, saving] = await Promise.all([demo, demoView, save].map(async keys => {
    const p = await context.newPage();
    if (keys === demo) p.on('pageerror', e => errors.push(e.message));
    await p.goto(`${base}?lang=ru&script=${encodeURIComponent(keys)}`);
    return p;
  }));
  await waitForKeyRead(page, 0, 120000);
  await compareCanvas(page, nativeSnap, demo, 'demo');
  check(errors.length === 0, `demo: no page errors ${errors.join('; ')}`);
  await page.close();

  // The second view: the animated model and its energy account as the native
  // program draws them; then F2 typed on the page's keyboard goes to the
  // program and back to x(t), y(t).
  await waitForKeyRead(viewing, 0, 120000);
  await compareCanvas(viewing, nativeSnap, demoView, 'second-view');
  await viewing.evaluate(() => {
    window.passedKeys = [];
    window.addEventListener('keydown', e => { if (!e.defaultPrevented) window.passedKeys.push(e.key); });
  });
  for (const key of ['Escape', 'F2']) {
    const { waits } = await state(viewing);
    await viewing.keyboard.press(key);
    await waitForKeyRead(viewing, waits);
  }
  await compareCanvas(viewing, nativeSnap, `${demoView} Esc F2`, 'second-view-F2-typed');
  check((await viewing.evaluate(() => window.passedKeys)).length === 0,
        'second view: F2 was kept from the browser');
  await viewing.close();

  // The experiment saved in the archive: its files lie in the browser's
  // storage, its picture as the native program draws it, and a reload of the
  // page finds them there.
  await waitForKeyRead(saving, 0, 120000);
  await saving.waitForFunction(() => Module.phaselabPage.archiveSynced > 0, null, { timeout: 30000 });
  const files = await saving.evaluate(() => Module.FS.readdir('/archive').filter(n => !n.startsWith('.')).sort());
  check(files.length === 4 && ['.csv', '.exp', '.png', '.svg'].every((x, i) => files[i].endsWith(x)),
        `archive: an experiment saved with its CSV and pictures (${files})`);
  const png = path.join(scratch, 'page-archive.png');
  fs.writeFileSync(png, Buffer.from(await saving.evaluate(
    name => Array.from(Module.FS.readFile(`/archive/${name}`)), files.find(n => n.endsWith('.png')))));
  const nativeArchive = path.join(scratch, 'saved-archive');
  nativeSnap(save, 'save', nativeArchive);
  const nativePng = fs.readdirSync(nativeArchive).find(n => n.endsWith('.png'));
  // The screen, twice its size, above the caption (whose time of saving differs).
  const screenPart = image => ({ width: image.width, height: 700,
                                 rgb: image.rgb.subarray(0, image.width * 700 * 3) });
  const pagePicture = decodeSnap(png), nativePicture = decodeSnap(path.join(nativeArchive, nativePng));
  check(pagePicture.width === 1280 && pagePicture.height > 700,
        `archive: the picture is the screen enlarged twice with a caption (${pagePicture.width} x ${pagePicture.height})`);
  samePixels(screenPart(pagePicture), screenPart(nativePicture), 'archive: the picture equals the native one');
  await saving.goto(`${base}?lang=ru`);
  await waitForKeyRead(saving, 0);
  const kept = await saving.evaluate(() => Module.FS.readdir('/archive').filter(n => !n.startsWith('.')).sort());
  check(JSON.stringify(kept) === JSON.stringify(files), `archive: kept over a reload (${kept})`);
  check(await saving.isVisible('#archive a'), 'archive: its files are offered for download');
  await saving.close();

  // A link that opens an experiment: the page opened with a set-up lands in its
  // investigation with the start points run, as the native program opens the same
  // link; the link button gives the set-up back, and its link opens the same screen.
  const setUp = 'eq=5&a=0.5&region=-4,4,-4,4,40&start=2,1,15&start=-1,0,8';
  const linked = await context.newPage();
  await linked.goto(`${base}?${setUp}&lang=ru`);
  await waitForKeyRead(linked, 0, 60000);
  await compareCanvas(linked, nativeSnap, '', 'link', 'ru', ['--link', setUp]);
  await linked.click('#link-button');
  const url = new URL(await linked.inputValue('#link'));
  const given = url.search.slice(1);
  check(url.origin + url.pathname === new URL(base).origin + new URL(base).pathname &&
        /^eq=5&a=0\.5&c=1&region=-4,4,-4,4,40&start=2,1,[0-9.]+&start=-1,0,[0-9.]+&lang=ru$/.test(given),
        `link: the button gives the set-up (${given})`);
  check(/скопирована|Скопируйте/.test(await linked.textContent('#link-status')),
        'link: the page says the link is copied or to copy it');
  await linked.goto(url.href);
  await waitForKeyRead(linked, 0, 60000);
  await compareCanvas(linked, nativeSnap, '', 'link-again', 'ru', ['--link', setUp]);
  // A delivered task by its name, and a link that does not parse: the title page
  // with a line saying so.
  await linked.goto(`${base}?task=belt&lang=ru`);
  await waitForKeyRead(linked, 0, 60000);
  await compareCanvas(linked, nativeSnap, '', 'link-task', 'ru', ['--link', 'task=belt']);
  const said = [];
  linked.on('console', m => said.push(m.text()));
  await linked.goto(`${base}?eq=99&lang=ru`);
  await waitForKeyRead(linked, 0, 60000);
  await compareCanvas(linked, nativeSnap, '', 'link-bad', 'ru', ['--link', 'eq=99']);
  check(said.some(t => t.includes('the link cannot be opened: no equation 99')),
        `link: the reason is on the console (${said.join('; ')})`);
  await linked.close();

  // Keys typed on the page: into the examples, the description of one, back
  // out to the main menu. The browser must act on none of them.
  const typed = await context.newPage();
  await typed.goto(`${base}?lang=ru`);
  await waitForKeyRead(typed, 0);
  await typed.evaluate(() => {
    window.phaselabMarker = 1;
    window.passedKeys = [];
    window.addEventListener('keydown', e => { if (!e.defaultPrevented) window.passedKeys.push(e.key); });
  });
  const keys = ['Space', 'Enter', 'ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowRight',
                'F5', 'F1'];
  for (const key of keys) {
    const { waits } = await state(typed);
    await typed.keyboard.press(key);
    await waitForKeyRead(typed, waits);
  }
  const words = { Space: 'Space', Enter: 'Enter', ArrowDown: 'Down', ArrowRight: 'Right',
                  ArrowUp: 'Up', ArrowLeft: 'Left', F5: 'F5', F1: 'F1' };
  await compareCanvas(typed, nativeSnap, keys.map(k => words[k]).join(' '), 'typed');
  const after = await typed.evaluate(() => ({ marker: window.phaselabMarker, passed: window.passedKeys,
                                              scroll: [window.scrollX, window.scrollY] }));
  check(after.marker === 1, 'typed: the page was not reloaded');
  check(after.passed.length === 0, `typed: every key was kept from the browser (passed: ${after.passed})`);
  check(after.scroll[0] === 0 && after.scroll[1] === 0, 'typed: the page did not scroll');

  // F11 is the page's: full screen on and off, no key for the program.
  const before = await state(typed);
  await typed.keyboard.press('F11');
  await typed.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 10000 });
  await typed.keyboard.press('F11');
  await typed.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 10000 });
  check((await state(typed)).waits === before.waits, 'full screen: F11 on and off, the program got no key');

  check(!(await typed.isVisible('#hint')), 'focus: no hint while the screen has the keyboard');
  await typed.evaluate(() => document.getElementById('screen').blur());
  check(await typed.isVisible('#hint'), 'focus: a hint once the screen lost the keyboard');
  await typed.click('#screen', { position: { x: 2, y: 2 } }); // the hint lets the click through
  check(await typed.evaluate(() => document.activeElement.id) === 'screen', 'focus: a click gives it back');

  // Esc back to the main menu and out of it: the end screen.
  for (const key of ['Escape', 'Escape']) {
    const { waits } = await state(typed);
    await typed.keyboard.press(key);
    await waitForKeyRead(typed, waits);
  }
  await typed.keyboard.press('Escape');
  await typed.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 30000 });
  check(await typed.isVisible('#again'), 'end: the end screen offers to start again');
  await typed.click('#again');
  await waitForKeyRead(typed, 0);
  check(await typed.isVisible('#screen'), 'end: starting again shows the program');
  check(await typed.evaluate(() => document.documentElement.lang) === 'ru',
        'end: starting again keeps the language');

  // ?lang=en: the demo in English as the native program draws it, the page's texts
  // in English; without ?lang the browser's language decides.
  const english = await context.newPage();
  await english.goto(`${base}?lang=en&script=${encodeURIComponent(demo)}`);
  await waitForKeyRead(english, 0, 120000);
  await compareCanvas(english, nativeSnap, demo, 'english-demo', 'en');
  const pageTexts = await english.evaluate(() => ({
    lang: document.documentElement.lang, caption: document.getElementById('caption').textContent,
    again: document.getElementById('again').textContent,
    keys: document.getElementById('keys').getAttribute('aria-label') }));
  check(pageTexts.lang === 'en' && pageTexts.caption.includes('names the keys') &&
        pageTexts.again === 'Start again' && pageTexts.keys === 'Keys of the program',
        `english: the page's caption, labels and buttons (${pageTexts.caption})`);
  await english.goto(base);
  await waitForKeyRead(english, 0);
  const browser = await english.evaluate(() => ({ lang: document.documentElement.lang,
                                                  language: navigator.language }));
  const expected = browser.language.toLowerCase().startsWith('en') ? 'en' : 'ru';
  check(browser.lang === expected, `browser language ${browser.language}: the page speaks ${browser.lang}`);
  await compareCanvas(english, nativeSnap, '', 'browser-language-title', expected);
  await english.close();
} finally {
  await context.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
report('page');
