// The page around the program: canvas scaling, the keyboard (PC key words as
// the window backend makes them), the mouse and touch (pointer events at screen
// pixels), the row of on-screen keys, the screen in words for screen readers,
// focus and turn hints, demo scripts from ?script=, the end screen, screenshots
// as downloads, the language (?lang=en or ru, else the browser's), the archive in
// the browser's storage shared by the site's pages. The program's side is
// platform/web.cpp.
'use strict';
(function () {
  const W = 640, H = 350;

  // ---- Language: the page's texts and the program's --lang ---------------
  const asked = new URLSearchParams(location.search).get('lang');
  const lang = asked === 'en' || asked === 'ru' ? asked
             : (navigator.language || '').toLowerCase().startsWith('en') ? 'en' : 'ru';
  const texts = {
    ru: {
      heading: 'phaselab — лаборатория физических моделей',
      turn: 'Поверните телефон: экран программы шире, чем высок.',
      screen: 'экран программы', screenLabel: 'Экран phaselab',
      hint: 'Щёлкните по экрану, чтобы вернуть ему клавиатуру',
      keys: 'Клавиши программы',
      caption: 'phaselab — лаборатория физических моделей. Клавиши подсказывает нижняя строка ' +
               'экрана; её клавиши, меню и окна можно нажимать мышью или пальцем, клавиши есть ' +
               'и под экраном. F11 — во весь экран, F12 — снимок экрана.',
      archive: 'Сохранённые опыты (скачать):',
      ended: 'Работа с программой закончена.',
      again: 'Начать заново',
      left: 'Влево', up: 'Вверх', down: 'Вниз', right: 'Вправо', erase: 'Стереть',
      linkButton: 'Ссылка на этот опыт', linkField: 'Ссылка на опыт',
      linkLater: 'Ссылка появится, когда будет открыто исследование уравнения.',
      linkCopied: 'Ссылка скопирована.', linkCopy: 'Скопируйте ссылку из поля.',
    },
    en: {
      heading: 'phaselab — a laboratory of physical models',
      turn: 'Turn the phone: the program\'s screen is wider than it is tall.',
      screen: 'program screen', screenLabel: 'phaselab screen',
      hint: 'Click the screen to give it the keyboard back',
      keys: 'Keys of the program',
      caption: 'phaselab — a laboratory of physical models. The bottom line of the screen names ' +
               'the keys; its keys, menus and windows can be pressed with the mouse or a finger, ' +
               'and the keys are under the screen too. F11: full screen, F12: screenshot.',
      archive: 'Saved experiments (download):',
      ended: 'The program has ended.',
      again: 'Start again',
      left: 'Left', up: 'Up', down: 'Down', right: 'Right', erase: 'Erase',
      linkButton: 'Link to this experiment', linkField: 'Link to the experiment',
      linkLater: 'The link appears once the investigation of an equation is open.',
      linkCopied: 'The link is copied.', linkCopy: 'Copy the link from the field.',
    },
  }[lang];
  document.documentElement.lang = lang;
  for (const id of ['heading', 'turn', 'hint', 'caption', 'ended', 'again'])
    document.getElementById(id).textContent = texts[id];
  document.getElementById('archive-label').textContent = texts.archive;
  document.getElementById('link-button').textContent = texts.linkButton;
  document.getElementById('link').setAttribute('aria-label', texts.linkField);
  document.getElementById('keys').setAttribute('aria-label', texts.keys);
  document.getElementById('screen').setAttribute('aria-roledescription', texts.screen);
  document.getElementById('screen').setAttribute('aria-label', texts.screenLabel);
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const hint = document.getElementById('hint');
  const stage = document.getElementById('stage');
  const caption = document.getElementById('caption');
  const endScreen = document.getElementById('end');
  const keysRow = document.getElementById('keys');
  const spoken = document.getElementById('spoken');
  const turn = document.getElementById('turn');
  const share = document.getElementById('share');
  const errors = [];

  // ---- Scaling ------------------------------------------------------------
  // The canvas takes the room it has, below 640 pixels too. A whole number of
  // device pixels per screen pixel keeps it sharpest: that size is taken when it
  // fills most of the room, else the room itself (nearest-pixel scaling).
  function fit() {
    const full = !!document.fullscreenElement;
    for (const el of [caption, keysRow, share, document.getElementById('archive')])
      el.style.display = full ? 'none' : '';
    const side = getComputedStyle(stage).flexDirection === 'row'; // keys beside the canvas
    turn.hidden = !(window.innerHeight > window.innerWidth && window.innerWidth < W);
    // The room the other parts take, margins included.
    const outer = (el, across) => {
      if (el.hidden || getComputedStyle(el).display === 'none') return 0;
      const c = getComputedStyle(el);
      return across ? el.offsetWidth + parseFloat(c.marginLeft) + parseFloat(c.marginRight)
                    : el.offsetHeight + parseFloat(c.marginTop) + parseFloat(c.marginBottom);
    };
    const keysRoom = outer(keysRow, side);
    const below = outer(caption) + outer(share) + outer(document.getElementById('archive')) +
                  outer(turn) + 8;
    const roomW = window.innerWidth - (side ? keysRoom : 0) - 4;
    const roomH = window.innerHeight - below - (side ? 0 : keysRoom);
    const room = Math.max(W / 8, Math.min(roomW, roomH * W / H)); // CSS pixels of width
    const dpr = window.devicePixelRatio || 1;
    const whole = Math.floor(room * dpr / W) * W / dpr;
    const width = whole >= room * 0.85 ? whole : Math.floor(room);
    canvas.style.width = width + 'px';
    canvas.style.height = width * H / W + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  // ---- Screenshots (F12) ----------------------------------------------
  function stamp() {
    const d = new Date(), p = n => String(n).padStart(2, '0');
    return `${d.getFullYear()}${p(d.getMonth() + 1)}${p(d.getDate())}-` +
           `${p(d.getHours())}${p(d.getMinutes())}${p(d.getSeconds())}`;
  }
  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }
  function screenshot() {
    canvas.toBlob(b => b && download(b, `phaselab-${stamp()}.png`), 'image/png');
  }

  // ---- Keyboard ---------------------------------------------------------
  // Queue entries: 0x10000 | key word (scan code << 8 | character), or the
  // Unicode value of a typed character (1 to 26 for Ctrl with a letter).
  const queue = [];
  let wake = null;
  const KEY = (scan, ch) => 0x10000 | scan << 8 | ch;
  const plain = {
    Enter: KEY(28, 13), Escape: KEY(1, 27), Tab: KEY(15, 9), Backspace: KEY(14, 8),
    ArrowUp: KEY(72, 0), ArrowDown: KEY(80, 0), ArrowLeft: KEY(75, 0), ArrowRight: KEY(77, 0),
    Home: KEY(71, 0), End: KEY(79, 0), PageUp: KEY(73, 0), PageDown: KEY(81, 0),
    Insert: KEY(82, 0), Delete: KEY(83, 0), ' ': KEY(57, 32),
  };
  const withCtrl = {
    ArrowLeft: KEY(115, 0), ArrowRight: KEY(116, 0), Home: KEY(119, 0), End: KEY(117, 0),
    PageUp: KEY(132, 0), PageDown: KEY(118, 0),
  };
  for (let n = 1; n <= 10; ++n) plain['F' + n] = KEY(58 + n, 0);

  // The queue entry of a key event, or undefined for keys the program does not read.
  function entry(e) {
    if (e.metaKey) return undefined;
    if (e.ctrlKey && !e.altKey && withCtrl[e.key] !== undefined) return withCtrl[e.key];
    if (e.ctrlKey && !e.altKey && !e.shiftKey && /^Key[A-Z]$/.test(e.code))
      return e.code.charCodeAt(3) - 64;
    if (e.ctrlKey || e.altKey) return undefined;
    if (plain[e.key] !== undefined) return plain[e.key];
    if ([...e.key].length === 1) return e.key.codePointAt(0);
    return undefined;
  }
  function push(v) {
    queue.push(v);
    if (wake) wake();
  }
  canvas.addEventListener('keydown', e => {
    if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (e.key === 'F12') {
      e.preventDefault();
      if (!e.repeat) screenshot();
      return;
    }
    const v = entry(e);
    if (v === undefined) return;
    e.preventDefault();
    push(v);
  });
  canvas.addEventListener('blur', () => { hint.hidden = false; });
  canvas.addEventListener('focus', () => { hint.hidden = true; });

  // ---- Mouse and touch ------------------------------------------------------
  // Queue entries 0x2000000 | kind << 20 | y << 10 | x: kind 0 press, 1 drag,
  // 2 release, 3 the wheel away from the user, 4 towards.
  const POINTER = 0x2000000;
  function pixel(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * W / r.width), y = Math.floor((e.clientY - r.top) * H / r.height);
    return { x: Math.min(W - 1, Math.max(0, x)), y: Math.min(H - 1, Math.max(0, y)),
             inside: x >= 0 && y >= 0 && x < W && y < H };
  }
  const pointerEntry = (kind, p) => POINTER | kind << 20 | p.y << 10 | p.x;
  let pressed = null; // the pointer whose button or touch is down
  let hover = -2;     // y << 10 | x under the pointer, -1 off the canvas; -2 taken
  canvas.addEventListener('pointerdown', e => {
    canvas.focus({ preventScroll: true });
    if (pressed !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    const p = pixel(e);
    if (!p.inside) return;
    e.preventDefault();
    pressed = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    push(pointerEntry(0, p));
  });
  canvas.addEventListener('pointermove', e => {
    const p = pixel(e);
    if (e.pointerId === pressed) push(pointerEntry(1, p));
    else if (e.pointerType === 'mouse') hover = p.inside ? p.y << 10 | p.x : -1;
  });
  function release(e) {
    if (e.pointerId !== pressed) return;
    pressed = null;
    push(pointerEntry(2, pixel(e)));
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('pointerleave', e => { if (e.pointerType === 'mouse') hover = -1; });
  canvas.addEventListener('wheel', e => {
    const p = pixel(e);
    if (!p.inside || e.deltaY === 0) return;
    e.preventDefault();
    push(pointerEntry(e.deltaY < 0 ? 3 : 4, p));
  }, { passive: false });
  canvas.addEventListener('contextmenu', e => e.preventDefault());

  // ---- The keys under the canvas and the screen in words --------------------
  // The arrows, Enter and Esc always; the keys the help line names besides; the
  // digits while a field takes a number. A press types the key's word.
  const fixedKeys = [
    { label: '\u2190', name: texts.left, word: KEY(75, 0) },
    { label: '\u2191', name: texts.up, word: KEY(72, 0) },
    { label: '\u2193', name: texts.down, word: KEY(80, 0) },
    { label: '\u2192', name: texts.right, word: KEY(77, 0) },
    { label: 'Enter', word: KEY(28, 13) },
    { label: 'Esc', word: KEY(1, 27) },
  ];
  // The halves of the pictogram after CTRL ("CTRL ⇆ - less/more") are keys of their own.
  const ctrlArrows = {
    [KEY(115, 0)]: { label: 'Ctrl \u2190', name: `Ctrl+${texts.left}` },
    [KEY(116, 0)]: { label: 'Ctrl \u2192', name: `Ctrl+${texts.right}` },
  };
  const digitKeys = [...'0123456789.-'].map(c => ({ label: c, word: c.codePointAt(0) }))
    .concat([{ label: '\u232B', name: texts.erase, word: KEY(14, 8) }]);
  let shownKeys = '';
  function showKeys(helpKeys, digits) {
    // A key of the help line in the fixed set lends it its label ("ENTER-Выбор").
    const fixed = fixedKeys.map(k => {
      const named = helpKeys.find(h => (h.word | 0x10000) === k.word);
      return named ? { ...k, label: named.label, name: undefined } : k;
    });
    const extra = helpKeys.filter(h => !fixedKeys.some(k => k.word === (h.word | 0x10000)))
      .map(h => ({ label: h.label, word: h.word | 0x10000, ...ctrlArrows[h.word | 0x10000] }));
    // The digits' own Backspace only where the help line does not name one.
    const pad = digitKeys.filter(k => !extra.some(h => h.word === k.word));
    const all = fixed.concat(extra, digits ? pad : []);
    const id = JSON.stringify(all);
    if (id === shownKeys) return;
    shownKeys = id;
    keysRow.replaceChildren(...all.map(k => {
      const b = document.createElement('button');
      b.type = 'button';
      // "F4-Исследование": the key's name in bold, then what it does.
      const dash = k.label.indexOf('-');
      if (dash > 0 && dash < k.label.length - 1) {
        const name = document.createElement('b');
        const key = k.label.slice(0, dash).trim();
        name.textContent = key.toUpperCase() === 'BACKSPACE' ? '\u232B' : key;
        b.append(name, ' ' + k.label.slice(dash + 1).trim());
      } else {
        b.textContent = k.label;
      }
      if (k.name) b.setAttribute('aria-label', k.name);
      // Beside the picture on a phone a key of the help line takes two or three cells
      // when its label would not fit one without breaking a word ("F2 Сохранить",
      // "F2 по-русски"); the arrows, Enter and Esc keep their places.
      if (!fixed.includes(k)) {
        const longest = Math.max(...b.textContent.split(/\s+/).map(w => w.length));
        if (b.textContent.length > 18) b.className = 'span3';
        else if (longest > 8 || b.textContent.length > 12) b.className = 'span2';
      }
      b.dataset.word = k.word;
      return b;
    }));
    fit();
  }
  keysRow.addEventListener('click', e => {
    const b = e.target.closest('button');
    if (!b) return;
    push(Number(b.dataset.word));
    canvas.focus({ preventScroll: true });
  });
  let spokenText = '';
  function describe(json) {
    const t = JSON.parse(json);
    const menu = t.menu && t.item ? `${t.menu}: ${t.item}` : t.menu || t.item;
    const text = [t.title, menu, t.status, t.help].filter(s => s && s.trim()).map(s => s.trim()).join('. ');
    if (text !== spokenText) spoken.textContent = spokenText = text;
    showKeys(t.keys, t.digits);
  }

  // ---- What the program calls (platform/web.cpp) -------------------------
  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = () => { const r = yielded.shift(); if (r) r(); };
  let image = null;
  const page = {
    shownAt: 0,
    waitingAt: 0,
    waits: 0, // blocking key reads so far
    sleptMs: 0, // time given to the browser in delays and key waits
    state: 'loading',
    takeKey: () => (queue.length ? queue.shift() : -1),
    takeHover() { const h = hover; hover = -2; return h; },
    setCursor(hand) { canvas.style.cursor = hand ? 'pointer' : ''; },
    describe,
    waitKey(ms) {
      const start = performance.now();
      return new Promise(resolve => {
        const timer = setTimeout(done, ms);
        function done() {
          clearTimeout(timer);
          wake = null;
          page.sleptMs += performance.now() - start;
          resolve();
        }
        wake = done;
      });
    },
    sleep(ms) {
      const start = performance.now();
      return new Promise(resolve => setTimeout(() => {
        page.sleptMs += performance.now() - start;
        resolve();
      }, ms));
    },
    yieldNow() {
      return new Promise(resolve => { yielded.push(resolve); channel.port2.postMessage(0); });
    },
    show(ptr, top, rows) {
      const buffer = Module.HEAPU8.buffer;
      if (!image || image.buffer !== buffer || image.ptr !== ptr)
        image = { buffer, ptr, data: new ImageData(new Uint8ClampedArray(buffer, ptr, W * H * 4), W, H) };
      ctx.putImageData(image.data, 0, 0, 0, top, W, rows);
      if (!page.shownAt) page.shownAt = performance.now();
    },
    setState(s) {
      page.state = s;
      document.body.dataset.state = s;
      if (s !== 'waiting') return;
      page.waits++;
      if (!page.waitingAt) page.waitingAt = performance.now();
    },
    ended(status) {
      page.setState('ended');
      stage.hidden = true;
      endScreen.hidden = false;
      const text = document.getElementById('end-errors');
      text.textContent = status === 0 ? '' : errors.join('\n');
      document.getElementById('again').focus();
    },
  };
  // Starts the program afresh, without a demo of the address, in its language.
  document.getElementById('again').addEventListener('click', () =>
    location.assign(location.pathname + (asked ? `?lang=${asked}` : '')));

  // ---- Start ------------------------------------------------------------
  // ---- The archive: the browser's own storage, files offered as downloads --
  // The program works on /archive, a directory in memory filled at the start from
  // the site's storage (an IndexedDB database in the layout of Emscripten's IDBFS,
  // which kept it before: the key a file's path, the value { timestamp, mode,
  // contents }). Every page of the site open at once shares that storage, so no
  // page ever writes its whole copy back: a save adds its files in one transaction
  // that replaces nothing (a name another page took makes the program try the
  // next), a delete removes just its file, and the program's list first takes in
  // what the storage holds now. The downloads under the screen list the storage
  // itself, again whenever a page of the site changes it.
  const ARCHIVE = '/archive';
  const DB_VERSION = 21, STORE = 'FILE_DATA';
  const TAKEN = 1, FULL = 2, FAILED = 3; // the answers platform/web.cpp reads
  const archiveList = document.getElementById('archive-files');
  const archiveNews = typeof BroadcastChannel === 'function' ? new BroadcastChannel('phaselab-archive') : null;
  // A file of the archive itself, not a temporary file of a save at work.
  const archiveFile = p => p.startsWith(ARCHIVE + '/') && /^[^./][^/]*$/.test(p.slice(ARCHIVE.length + 1));

  let opened = null; // the database, once asked for
  function database() {
    opened = opened || new Promise((resolve, reject) => {
      const request = indexedDB.open(ARCHIVE, DB_VERSION);
      request.onupgradeneeded = () => {
        const db = request.result;
        const store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                          : db.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp');
      };
      request.onsuccess = () => {
        request.result.onversionchange = () => { request.result.close(); opened = null; };
        resolve(request.result);
      };
      request.onerror = () => { opened = null; reject(request.error); };
    });
    return opened;
  }
  // Runs work(store) in one transaction on the archive's storage; resolves, once it
  // is committed, with the result of the request work returned; rejects with the
  // transaction's error (a ConstraintError where an add found its key taken).
  async function transact(mode, work) {
    const db = await database();
    return new Promise((resolve, reject) => {
      let tx;
      try {
        tx = db.transaction([STORE], mode);
        const request = work(tx.objectStore(STORE));
        tx.oncomplete = () => resolve(request ? request.result : undefined);
        tx.onabort = () => reject(tx.error || new Error('transaction aborted'));
      } catch (e) {
        try { if (tx) tx.abort(); } catch (_) { /* already over */ }
        reject(e);
      }
    });
  }

  // The directory made what the storage holds now: files another page added come
  // in, those it removed go (the program's temporary files stay).
  async function storageRefresh(dir) {
    if (dir !== ARCHIVE) return;
    const FS = Module.FS;
    try {
      const local = new Map(); // path -> time of the last change (ms)
      for (const name of FS.readdir(ARCHIVE)) {
        const path = `${ARCHIVE}/${name}`;
        const st = archiveFile(path) && FS.stat(path);
        if (st && FS.isFile(st.mode)) local.set(path, st.mtime.getTime());
      }
      const stored = new Map(), fetched = new Map();
      await transact('readonly', store => {
        store.index('timestamp').openKeyCursor().onsuccess = e => {
          const cursor = e.target.result;
          if (cursor) {
            if (archiveFile(cursor.primaryKey)) stored.set(cursor.primaryKey, Number(cursor.key));
            cursor.continue();
            return;
          }
          for (const [path, time] of stored)
            if (local.get(path) !== time)
              store.get(path).onsuccess = g => fetched.set(path, g.target.result);
        };
      });
      for (const [path, entry] of fetched) {
        if (!entry || !FS.isFile(entry.mode)) continue;
        FS.writeFile(path, entry.contents, { canOwn: true });
        FS.utime(path, Number(entry.timestamp), Number(entry.timestamp));
      }
      for (const path of local.keys())
        if (!stored.has(path)) FS.unlink(path);
    } catch (e) {
      console.error('archive storage not readable:', e);
    }
  }

  // A save's new files added to the storage, all or none, replacing nothing.
  async function storageAdd(paths) {
    const FS = Module.FS;
    const files = paths.filter(archiveFile);
    try {
      if (files.length === 0) return 0;
      await transact('readwrite', store => {
        for (const path of files) {
          const st = FS.stat(path);
          store.add({ timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path) }, path);
        }
      });
    } catch (e) {
      if (e && e.name === 'ConstraintError') return TAKEN;
      console.error('archive not kept in the browser storage:', e);
      return e && e.name === 'QuotaExceededError' ? FULL : FAILED;
    }
    archiveChanged();
    return 0;
  }

  // A file the program removed, removed from the storage.
  async function storageRemove(path) {
    if (!archiveFile(path)) return 0;
    try {
      await transact('readwrite', store => store.delete(path));
    } catch (e) {
      console.error('archive storage not changed:', e);
      return FAILED;
    }
    archiveChanged();
    return 0;
  }

  let listings = 0; // the latest listing of the downloads is the one shown
  async function listArchive() {
    const serial = ++listings;
    let names = [];
    try {
      const paths = (await transact('readonly', store => store.getAllKeys())).filter(archiveFile);
      names = paths.map(p => p.slice(ARCHIVE.length + 1)).filter(n => /\.(exp|csv|png|svg)$/.test(n)).sort().reverse();
    } catch (e) { /* no storage: nothing to offer */ }
    if (serial !== listings) return;
    archiveList.replaceChildren(...names.map(name => {
      const a = document.createElement('a');
      a.href = '#';
      a.textContent = name;
      a.addEventListener('click', async e => {
        e.preventDefault();
        const type = name.endsWith('.png') ? 'image/png'
                     : name.endsWith('.svg') ? 'image/svg+xml' : 'text/plain';
        const entry = await transact('readonly', store => store.get(`${ARCHIVE}/${name}`)).catch(() => null);
        if (entry) download(new Blob([entry.contents], { type }), name);
        else listArchive(); // another page deleted it
        canvas.focus();
      });
      return a;
    }));
    document.getElementById('archive').hidden = names.length === 0;
    fit();
  }
  page.archiveSynced = 0; // changes of the browser's storage finished
  function archiveChanged() {
    page.archiveSynced++;
    if (archiveNews) archiveNews.postMessage('changed');
    listArchive();
  }
  if (archiveNews) archiveNews.onmessage = () => listArchive();
  Object.assign(page, { storageRefresh, storageAdd, storageRemove });
  // Emscripten's MEMFS (Debian's 3.1.6) keeps a file that a rename replaced findable
  // under its name, and once the renamed file moves on (a save giving back a name
  // another page took) the name leads to that lost file. A save's claim renames onto
  // an empty file of the name: the replaced file is dropped from the lookup here.
  function mendRename(FS) {
    const rename = FS.rename;
    FS.rename = (from, to) => {
      let replaced = null;
      try { replaced = FS.lookupPath(to).node; } catch (e) { /* a free name */ }
      rename(from, to);
      if (replaced && FS.lookupPath(to).node !== replaced) FS.hashRemoveNode(replaced);
    };
  }
  function openArchive() {
    mendRename(Module.FS);
    Module.FS.mkdir(ARCHIVE);
    Module.addRunDependency('archive');
    storageRefresh(ARCHIVE).then(() => {
      listArchive();
      Module.removeRunDependency('archive');
    });
  }

  // ---- A link that opens an experiment --------------------------------------
  // The program writes the set-up of its investigation as a query (eq or model or
  // task, parameters, region, start points); this page opened with that query lands
  // in the same investigation, its trajectories computed again.
  const linkField = document.getElementById('link'), linkStatus = document.getElementById('link-status');
  page.link = () => (Module._phaselab_link ? Module.UTF8ToString(Module._phaselab_link()) : '');
  document.getElementById('link-button').addEventListener('click', () => {
    const query = page.state === 'ended' ? '' : page.link();
    if (!query) {
      linkField.hidden = true;
      linkStatus.textContent = texts.linkLater;
      return;
    }
    // The page's language goes along when the page was opened with one.
    const url = `${location.origin}${location.pathname}?${query}${asked ? `&lang=${lang}` : ''}`;
    linkField.value = url;
    linkField.hidden = false;
    fit();
    const copied = () => { linkStatus.textContent = texts.linkCopied; };
    const copyByHand = () => {
      linkStatus.textContent = texts.linkCopy;
      linkField.select();
    };
    if (navigator.clipboard && window.isSecureContext)
      navigator.clipboard.writeText(url).then(copied, copyByHand);
    else copyByHand();
  });

  // The query: a demo (?script=), the language (?lang=) and, in all its other keys, a
  // link to open.
  const query = new URLSearchParams(location.search);
  const script = query.get('script');
  query.delete('script');
  query.delete('lang');
  const link = query.toString();
  const args = ['--data', '/data', '--archive', ARCHIVE, '--lang', lang];
  if (link) args.push('--link', link);
  window.Module = {
    phaselabPage: page,
    canvas,
    print: text => console.log(text),
    printErr: text => { errors.push(text); console.error(text); },
    onAbort: () => page.ended(1),
    preRun: [openArchive],
    onRuntimeInitialized() {
      if (script !== null) {
        Module.FS.writeFile('/demo.keys', script);
        args.push('--script', '/demo.keys');
      }
      page.setState('running');
      Module.callMain(args);
    },
  };
  showKeys([], false);
  fit();
  canvas.focus();
})();
