// Two pages of one site on one archive, the browser's storage they share: saves
// made in turn and at once, with the clock held so that every save wants the same
// name, must all be kept with their own contents, listed in both pages as the
// native program lists those files, loadable in both, and still there after a
// reload; a delete in one page must leave the save the other page made meanwhile.
//
// node tabs_test.mjs WEB_DIR PHASELAB_BINARY DATA_DIR  (PHASELAB_NODE_MODULES: playwright-core)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, serve, waitForKeyRead } from './browser.mjs';
import { check, compareCanvas, nativeSnapper, report } from './native.mjs';

const [webDir, binary, dataDir] = process.argv.slice(2).map(p => path.resolve(p));

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'phaselab-tabs-'));
const nativeSnap = nativeSnapper(binary, dataDir, scratch);

// Model building of the first example, the investigation, its archive's list.
const route = 'pace 0 Space Enter Enter F4 Enter Enter Down Enter Esc Down Enter Enter Down Enter Esc ' +
              'Down Enter Enter Down Enter Esc F4 Down Down Down Down Down Down Enter';

const { server, base } = await serve(webDir);
const context = await launch(path.join(scratch, 'profile'));

// What the site's storage holds: each file's name, an experiment's text, another's size.
const stored = page => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/archive');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const files = {};
    const tx = open.result.transaction('FILE_DATA');
    tx.objectStore('FILE_DATA').openCursor().onsuccess = e => {
      const cursor = e.target.result;
      if (!cursor) return;
      const name = cursor.key.slice('/archive/'.length), bytes = cursor.value.contents;
      files[name] = name.endsWith('.exp') ? new TextDecoder().decode(bytes) : bytes.length;
      cursor.continue();
    };
    tx.oncomplete = () => { open.result.close(); resolve(files); };
  };
}));
const names = files => Object.keys(files).sort();
const kinds = ['csv', 'exp', 'png', 'svg']; // the files of a save
const comments = files => Object.values(files).filter(v => typeof v === 'string')
  .map(text => (/^comment (.*)$/m.exec(text) || [])[1]).sort();
// The program's directory as it holds it now (its own temporary files aside).
const directory = page => page.evaluate(() => Module.FS.readdir('/archive').filter(n => !n.startsWith('.')).sort());
const synced = page => page.evaluate(() => Module.phaselabPage.archiveSynced);
// Resolves once the page changed its storage more than `after` times and waits for a key.
const settled = (page, after) => page.waitForFunction(
  n => Module.phaselabPage.archiveSynced > n && document.body.dataset.state === 'waiting', after,
  { timeout: 60000 });
async function press(page, ...keys) {
  for (const key of keys) {
    const waits = await page.evaluate(() => Module.phaselabPage.waits);
    await page.keyboard.press(key);
    await waitForKeyRead(page, waits);
  }
}

// F2 and a comment typed in each page, then Enter in all of them at once.
async function save(pages, texts) {
  const before = await Promise.all(pages.map(synced));
  for (const [i, page] of pages.entries()) {
    await page.keyboard.press('F2');
    await page.keyboard.type(texts[i]);
  }
  await Promise.all(pages.map(page => page.keyboard.press('Enter')));
  await Promise.all(pages.map((page, i) => settled(page, before[i])));
}

// The list the page shows (opened afresh) against the native list of the stored
// experiments; each entry loads (the list gives way to the action menu).
async function listedAndLoadable(page, files, name) {
  await press(page, 'Escape', 'Enter');
  const dir = fs.mkdtempSync(path.join(scratch, 'native-'));
  for (const [file, text] of Object.entries(files))
    if (file.endsWith('.exp')) fs.writeFileSync(path.join(dir, file), text);
  await compareCanvas(page, keys => nativeSnap(keys, name, dir), route, name);
  const held = await directory(page);
  check(JSON.stringify(held) === JSON.stringify(names(files)),
        `${name}: the program's directory is what the storage holds (${held.length} files)`);
  const loaded = [];
  for (let i = 0; i < comments(files).length; ++i) {
    await press(page, ...Array(i).fill('ArrowDown'), 'Enter');
    loaded.push(await page.evaluate(() => document.getElementById('spoken').textContent.includes('Действия')));
    await press(page, 'Enter');
  }
  check(loaded.length > 0 && loaded.every(Boolean), `${name}: every experiment loads (${loaded})`);
  await page.waitForFunction(n => document.querySelectorAll('#archive-files a').length === n,
                             names(files).length, { timeout: 10000 });
  check(await page.evaluate(() => [...document.querySelectorAll('#archive-files a')].map(a => a.textContent).sort()
                             .join()) === names(files).join(), `${name}: every stored file offered for download`);
}

try {
  // Every save of both pages asks for the same name: the clock stands still.
  await context.clock.setFixedTime(new Date(2025, 2, 14, 10, 0, 0));
  const pages = [await context.newPage(), await context.newPage()];
  const errors = [];
  for (const page of pages) {
    page.on('pageerror', e => errors.push(e.message));
    await page.goto(`${base}?lang=ru&script=${encodeURIComponent(route)}`);
  }
  for (const page of pages) await waitForKeyRead(page, 0, 120000);
  const [a, b] = pages;

  // In turn, each page unaware of the other's last save, then at once.
  await save([a], ['A1']);
  await save([b], ['B1']);
  await save([a], ['A2']);
  await save([b], ['B2']);
  await save([a, b], ['A3', 'B3']);
  await save([b, a], ['B4', 'A4']);
  let files = await stored(a);
  const all = ['A1', 'A2', 'A3', 'A4', 'B1', 'B2', 'B3', 'B4'];
  check(JSON.stringify(comments(files)) === JSON.stringify(all),
        `storage: every save kept with its own comment (${comments(files)})`);
  check(names(files).length === kinds.length * all.length &&
        names(files).every(n => new RegExp(`^eq01-20250314-100000-[1-8]\\.(${kinds.join('|')})$`).test(n)),
        `storage: the files of each, names 1 to 8 of the one second (${names(files)})`);
  await listedAndLoadable(a, files, 'first-page');
  await listedAndLoadable(b, files, 'second-page');

  // A reload of both finds them all.
  for (const page of pages) await page.goto(`${base}?lang=ru&script=${encodeURIComponent(route)}`);
  for (const page of pages) await waitForKeyRead(page, 0, 120000);
  check(JSON.stringify(await stored(b)) === JSON.stringify(files), 'reload: the storage as it was');
  await listedAndLoadable(a, files, 'first-page-reloaded');

  // A delete in one page while the other saved after it last looked: the
  // deleted experiment's files go, nothing else.
  await press(a, 'Escape', 'Enter');
  await save([b], ['B5']);
  const before = await stored(b);
  const deleting = await synced(a);
  await a.keyboard.press('Delete');
  await a.keyboard.press('y');
  await settled(a, deleting);
  files = await stored(b);
  const gone = names(before).filter(n => !(n in files));
  check(gone.length === kinds.length && gone.every(n => n.startsWith('eq01-20250314-100000-8.')) &&
        names(files).every(n => n in before),
        `delete: the marked experiment's files alone went (${gone})`);
  check(comments(files).includes('B5') && comments(files).length === all.length,
        `delete: the other page's new save stays (${comments(files)})`);
  await listedAndLoadable(b, files, 'after-delete');
  check(errors.length === 0, `no page errors ${errors.join('; ')}`);
} finally {
  await context.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
report('tabs');
