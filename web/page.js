// The page around the program: canvas scaling, the keyboard (PC key words as
// the window backend makes them), focus hint, demo scripts from ?script=, the
// end screen, screenshots as downloads, the language (?lang=en or ru, else the
// browser's). The program's side is platform/web.cpp.
'use strict';
(function () {
  const W = 640, H = 350;

  // ---- Language: the page's texts and the program's --lang ---------------
  const asked = new URLSearchParams(location.search).get('lang');
  const lang = asked === 'en' || asked === 'ru' ? asked
             : (navigator.language || '').toLowerCase().startsWith('en') ? 'en' : 'ru';
  const texts = {
    ru: {
      hint: 'Щёлкните по экрану, чтобы вернуть ему клавиатуру',
      caption: 'phaselab — лаборатория физических моделей. Управление только с клавиатуры, ' +
               'клавиши подсказывает нижняя строка экрана; F11 — во весь экран, F12 — снимок экрана.',
      archive: 'Сохранённые опыты (скачать):',
      ended: 'Работа с программой закончена.',
      again: 'Начать заново',
    },
    en: {
      hint: 'Click the screen to give it the keyboard back',
      caption: 'phaselab — a laboratory of physical models. Keyboard only; the bottom line of ' +
               'the screen names the keys. F11: full screen, F12: screenshot.',
      archive: 'Saved experiments (download):',
      ended: 'The program has ended.',
      again: 'Start again',
    },
  }[lang];
  document.documentElement.lang = lang;
  for (const [id, text] of Object.entries({ hint: texts.hint, caption: texts.caption,
                                             'archive-label': texts.archive, ended: texts.ended,
                                             again: texts.again }))
    document.getElementById(id).textContent = text;
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const hint = document.getElementById('hint');
  const stage = document.getElementById('stage');
  const caption = document.getElementById('caption');
  const endScreen = document.getElementById('end');
  const errors = [];

  // ---- Scaling: the largest whole factor that fits the window ----------
  function fit() {
    const below = caption.offsetHeight + document.getElementById('archive').offsetHeight + 24;
    const room = window.innerHeight - (document.fullscreenElement ? 0 : below);
    const k = Math.max(1, Math.floor(Math.min(window.innerWidth / W, room / H)));
    canvas.style.width = W * k + 'px';
    canvas.style.height = H * k + 'px';
    caption.style.display = document.fullscreenElement ? 'none' : '';
    document.getElementById('archive').style.display = document.fullscreenElement ? 'none' : '';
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
  hint.addEventListener('click', () => canvas.focus());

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
  // Starts the program afresh, without a demo of the address.
  document.getElementById('again').addEventListener('click', () =>
    location.assign(location.pathname + (asked ? `?lang=${asked}` : '')));

  // ---- Start ------------------------------------------------------------
  // ---- The archive: the browser's own storage, files offered as downloads --
  const ARCHIVE = '/archive';
  const archiveList = document.getElementById('archive-files');
  function listArchive() {
    const FS = Module.FS;
    let names = [];
    try {
      names = FS.readdir(ARCHIVE).filter(n => /\.(exp|csv|png)$/.test(n)).sort().reverse();
    } catch (e) { /* not there yet */ }
    archiveList.replaceChildren(...names.map(name => {
      const a = document.createElement('a');
      a.href = '#';
      a.textContent = name;
      a.addEventListener('click', e => {
        e.preventDefault();
        const type = name.endsWith('.png') ? 'image/png' : 'text/plain';
        download(new Blob([FS.readFile(`${ARCHIVE}/${name}`)], { type }), name);
        canvas.focus();
      });
      return a;
    }));
    document.getElementById('archive').hidden = names.length === 0;
    fit();
  }
  page.archiveSynced = 0; // write-backs to the browser's storage finished
  page.archiveChanged = () => {
    listArchive();
    Module.FS.syncfs(false, err => {
      if (err) console.error('archive not kept in the browser storage:', err);
      page.archiveSynced++;
    });
  };
  function mountArchive() {
    const FS = Module.FS;
    FS.mkdir(ARCHIVE);
    FS.mount(FS.filesystems.IDBFS, {}, ARCHIVE);
    Module.addRunDependency('archive');
    FS.syncfs(true, err => {
      if (err) console.error('archive storage not readable:', err);
      listArchive();
      Module.removeRunDependency('archive');
    });
  }

  const script = new URLSearchParams(location.search).get('script');
  const args = ['--data', '/data', '--archive', ARCHIVE, '--lang', lang];
  window.Module = {
    phaselabPage: page,
    canvas,
    print: text => console.log(text),
    printErr: text => { errors.push(text); console.error(text); },
    onAbort: () => page.ended(1),
    preRun: [mountArchive],
    onRuntimeInitialized() {
      if (script !== null) {
        Module.FS.writeFile('/demo.keys', script);
        args.push('--script', '/demo.keys');
      }
      page.setState('running');
      Module.callMain(args);
    },
  };
  fit();
  canvas.focus();
})();
