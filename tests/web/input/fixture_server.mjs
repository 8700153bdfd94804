// Serves the page's input modules and the test fixture from the source tree on 127.0.0.1, and launches
// headless Chromium on it. For the tests that drive the input half without a host.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { createRequire } from 'node:module';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml' };

export function sourceDir() {
  return process.env.TAVRO_SOURCE_DIR || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');
}

export function loadPuppeteer() {
  const require = createRequire(path.join(sourceDir(), 'tests/web/package.json'));
  try {
    return require('puppeteer-core');
  } catch {
    throw new Error('puppeteer-core is not installed in tests/web: run ./dev deps');
  }
}

export async function serveFixture() {
  const root = sourceDir();
  const allowed = ['/app/web/', '/tests/web/input/fixture/'];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const file = path.normalize(url.pathname);
    if (!allowed.some((a) => file.startsWith(a))) {
      res.writeHead(404).end();
      return;
    }
    fs.readFile(path.join(root, file), (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        // The live fixture reaches a host's session port, another origin.
        'Content-Security-Policy': "default-src 'self'; connect-src 'self' ws://127.0.0.1:*", 'X-Content-Type-Options': 'nosniff' });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

export async function launchBrowser() {
  const puppeteer = loadPuppeteer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tavro-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.TAVRO_CHROMIUM || '/usr/bin/chromium', args,
    headless: true, protocolTimeout: 30000 });
  return { browser, profile, close: async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Touch through the DevTools protocol, as a phone's touch screen delivers it: every finger's place at every
// step, `pauseMs` between steps, then all fingers up.
export async function touch(page, steps, pauseMs = 20) {
  const cdp = await page.createCDPSession();
  for (let i = 0; i < steps.length; ++i) {
    const points = steps[i].map(([x, y], id) => ({ x, y, id }));
    await cdp.send('Input.dispatchTouchEvent', { type: i === 0 ? 'touchStart' : 'touchMove', touchPoints: points });
    await sleep(pauseMs);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
