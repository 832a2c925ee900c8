// Shared by the page test and the page benchmark: a local static server of the
// browser build and Debian's chromium (from PATH) with a fresh profile.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves webDir on a free port of 127.0.0.1; resolves to { server, base }.
// replaced maps a file name to the bytes served instead of the file's.
export async function serve(webDir, replaced = {}) {
  const root = path.resolve(webDir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    if (replaced[name]) res.end(replaced[name]);
    else fs.createReadStream(file).pipe(res);
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return { server, base: `http://127.0.0.1:${server.address().port}/index.html` };
}

// Headless chromium with a fresh profile in profileDir (PHASELAB_NODE_MODULES
// names the node_modules holding playwright-core); device: Playwright's context
// options of a device (viewport, hasTouch, isMobile, deviceScaleFactor).
export async function launch(profileDir, device = { viewport: { width: 1300, height: 800 } }) {
  const require = createRequire(path.join(process.env.PHASELAB_NODE_MODULES || '.', 'x.js'));
  const { chromium } = require('playwright-core');
  const executable = process.env.PATH.split(':').map(d => path.join(d, 'chromium'))
    .find(f => fs.existsSync(f));
  if (!executable) throw new Error('chromium is not on PATH');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launchPersistentContext(profileDir, {
    executablePath: executable, headless: true, args, ...device });
}

// Resolves once the program waits for a typed key for the (afterWaits + 1)-th time or later.
export async function waitForKeyRead(page, afterWaits, timeout = 60000) {
  await page.waitForFunction(n => document.body.dataset.state === 'waiting' && Module.phaselabPage.waits > n,
                             afterWaits, { timeout });
}
