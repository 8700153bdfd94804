// The page's input half in real headless Chromium, against a recording stand-in for the session: what
// mouse, keyboard, IME, touch gestures on an emulated phone, the keys menu and files on the page send, to
// the byte.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFixture, touch, sleep } from './fixture_server.mjs';

let browser, fixture;
before(async () => {
  fixture = await serveFixture();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  fixture?.server.close();
});

// The fixture's picture: 1000 x 800 host pixels shown at 350 x 280 CSS pixels from (20, 40).
const onPage = (hx, hy) => ({ x: 20 + hx * 0.35, y: 40 + hy * 0.35 });

async function open(query = '', { phone = false } = {}) {
  const page = await browser.browser.newPage();
  if (phone) await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  else await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`${fixture.origin}/tests/web/input/fixture/index.html${query}`);
  await page.waitForFunction('window.fixtureReady === true');
  return page;
}
const sent = (page) => page.evaluate(() => window.fixture.sent());
const clear = (page) => page.evaluate(() => window.fixture.clear());
const ptr = (k, x, y, b = 0) => ({ t: 'ptr', k, b, x, y });
const key = (k, d) => ({ t: 'key', k, d });
// Waits until the page has sent at least `n` messages (pointer moves wait up to one interval).
async function settle(page, ms = 60) {
  await sleep(ms);
  return sent(page);
}

test('mouse clicks reach the host at the exact place with their button', async () => {
  const page = await open();
  const p = onPage(250, 200);
  await page.mouse.click(p.x, p.y);
  await page.mouse.click(p.x, p.y, { button: 'right' });
  const q = onPage(750, 600);
  await page.mouse.click(q.x, q.y, { button: 'middle' });
  assert.deepEqual(await settle(page), [
    ptr('move', 0.25, 0.25), ptr('down', 0.25, 0.25), ptr('up', 0.25, 0.25),
    ptr('move', 0.25, 0.25), ptr('down', 0.25, 0.25, 1), ptr('up', 0.25, 0.25, 1),
    ptr('move', 0.75, 0.75), ptr('down', 0.75, 0.75, 2), ptr('up', 0.75, 0.75, 2),
  ]);
  // A press outside the picture sends nothing; a wheel over it scrolls there.
  await clear(page);
  await page.mouse.click(600, 600);
  const c = onPage(500, 400);
  await page.mouse.move(c.x, c.y);
  await page.mouse.wheel({ deltaY: 120 });
  const out = await settle(page);
  assert.deepEqual(out.filter((m) => m.t !== 'ptr' || m.k !== 'move'), [{ t: 'scroll', x: 0.5, y: 0.5, dx: 0, dy: 120 }]);
  await page.close();
});

test('typed text arrives as text and other keys by name, the shortcut modifier adapted to the host', async (t) => {
  const cases = [
    ['linux', [key('Control', true), key('c', true), key('c', false), key('Control', false)]],
    ['macos', [key('Meta', true), key('c', true), key('c', false), key('Meta', false)]],
  ];
  for (const [hostOs, shortcut] of cases) {
    await t.test(hostOs, async () => {
      const page = await open(`?os=${hostOs}`);
      const c = onPage(500, 400);
      await page.mouse.click(c.x, c.y); // gives the keyboard to the picture
      await clear(page);
      await page.keyboard.type('Hi wörld, 1+1=2!');
      await page.keyboard.press('Enter');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyC');
      await page.keyboard.up('Control');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('F5');
      const out = await settle(page);
      const text = out.filter((m) => m.t === 'text').map((m) => m.s).join('');
      assert.equal(text, 'Hi wörld, 1+1=2!');
      assert.deepEqual(out.filter((m) => m.t === 'key'), [
        key('Enter', true), key('Enter', false), ...shortcut,
        key('ArrowLeft', true), key('ArrowLeft', false), key('F5', true), key('F5', false),
      ]);
      await page.close();
    });
  }
});

test('a key held when the page loses focus is released on the host', async () => {
  const page = await open();
  const c = onPage(500, 400);
  await page.mouse.click(c.x, c.y);
  await clear(page);
  await page.keyboard.down('Shift');
  await page.keyboard.down('Alt');
  await page.evaluate(() => window.fixture.input.field.blur());
  const out = await settle(page);
  assert.deepEqual(out.slice(0, 2), [key('Shift', true), key('Alt', true)]);
  assert.deepEqual(new Set(out.slice(2).map(JSON.stringify)), new Set([key('Shift', false), key('Alt', false)].map(JSON.stringify)));
  assert.equal(out.length, 4);
  await page.close();
});

test('an IME composition sends its text once, when it is committed', async () => {
  const page = await open();
  const c = onPage(500, 400);
  await page.mouse.click(c.x, c.y);
  await clear(page);
  const cdp = await page.createCDPSession();
  await cdp.send('Input.imeSetComposition', { text: 'に', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.imeSetComposition', { text: 'にほ', selectionStart: 2, selectionEnd: 2 });
  assert.deepEqual(await settle(page), []);
  await cdp.send('Input.insertText', { text: '日本' });
  assert.deepEqual(await settle(page), [{ t: 'text', s: '日本' }]);
  await page.close();
});

test('the keys menu sends Ctrl+Alt+Del and the F-keys to the host', async () => {
  const page = await open();
  await page.click('[data-tool="keys"]');
  await page.click('[data-tool="controlAltDelete"]');
  await page.click('[data-tool="keys"]');
  await page.click('[data-tool="F11"]');
  assert.deepEqual(await settle(page), [
    key('Control', true), key('Alt', true), key('Delete', true),
    key('Delete', false), key('Alt', false), key('Control', false),
    key('F11', true), key('F11', false),
  ]);
  await page.close();
});

test('on a phone a tap clicks, a long press right-clicks and a drag drags, where the finger is', async () => {
  const page = await open('', { phone: true });
  const a = onPage(500, 400);
  await touch(page, [[[a.x, a.y]]]);
  const tap = await settle(page);
  assert.deepEqual(tap, [ptr('move', 0.5, 0.5), ptr('down', 0.5, 0.5), ptr('up', 0.5, 0.5)]);

  await clear(page);
  await touch(page, [[[a.x, a.y]], [[a.x + 3, a.y + 2]]], 650);
  assert.deepEqual(await settle(page), [ptr('move', 0.5, 0.5, 1), ptr('down', 0.5, 0.5, 1), ptr('up', 0.5, 0.5, 1)]);

  // A drag: 7 CSS pixels a step to the right; it presses where it passed the slop (21 px) and lets go at
  // its end (70 px).
  await clear(page);
  const steps = [];
  for (let i = 0; i <= 10; ++i) steps.push([[a.x + 7 * i, a.y]]);
  await touch(page, steps);
  const drag = await settle(page);
  const x = (px) => (a.x + px - 20) / 350;
  assert.deepEqual(drag[0], ptr('move', x(21), 0.5));
  assert.deepEqual(drag[1], ptr('down', x(21), 0.5));
  assert.deepEqual(drag[drag.length - 1], ptr('up', x(70), 0.5));
  assert.ok(drag.slice(2, -1).every((m) => m.t === 'ptr' && m.k === 'move'));
  await page.close();
});

test('on a phone two fingers scroll the host at zoom 1 and a pinch zooms the picture', async () => {
  const page = await open('', { phone: true });
  const a = onPage(400, 400), b = onPage(600, 400);
  // Both fingers 10 px up a step: the slop is passed at the second step, then each step scrolls 20 px.
  const steps = [];
  for (let i = 0; i <= 6; ++i) steps.push([[a.x, a.y - 10 * i], [b.x, b.y - 10 * i]]);
  await touch(page, steps);
  const out = await settle(page);
  assert.equal(out.length, 4, JSON.stringify(out));
  for (const m of out) {
    assert.equal(m.t, 'scroll');
    assert.equal(m.dx, 0);
    assert.ok(Math.abs(m.dy - 20) < 1e-9, `dy ${m.dy}`);
    assert.ok(Math.abs(m.x - 0.5) < 1e-9);
  }
  assert.equal(await page.evaluate(() => window.fixture.zoom()), 1);

  await clear(page);
  const pinch = [];
  for (let i = 0; i <= 8; ++i) pinch.push([[a.x - 8 * i, a.y], [b.x + 8 * i, b.y]]);
  await touch(page, pinch);
  assert.deepEqual(await settle(page), []);
  const zoom = await page.evaluate(() => window.fixture.zoom());
  // The spread grew from 70 to 198 px after the slop: well over 2x.
  assert.ok(zoom > 2 && zoom < 3.2, `zoom ${zoom}`);
  // A tap on the magnified picture lands on the host pixel shown under the finger.
  const target = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left + r.width * 0.55, y: r.top + r.height * 0.45 };
  });
  await clear(page);
  await touch(page, [[[target.x, target.y]]]);
  const tap = await settle(page);
  assert.equal(tap.length, 3, JSON.stringify({ target, tap, zoom }));
  assert.ok(Math.abs(tap[1].x - 0.55) < 1e-6 && Math.abs(tap[1].y - 0.45) < 1e-6, JSON.stringify(tap[1]));
  await page.close();
});

test('a camera session sends no input and shows no controls', async () => {
  const page = await open('?mode=camera');
  const c = onPage(500, 400);
  await page.mouse.click(c.x, c.y);
  await page.keyboard.type('abc');
  assert.deepEqual(await settle(page), []);
  assert.equal(await page.$('[data-tool="keys"]'), null);
  await page.close();
});

function tempFile(bytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavro-upload-'));
  const file = path.join(dir, 'photo 1.bin');
  fs.writeFileSync(file, bytes);
  return { dir, file };
}
const records = (page) => page.evaluate(() => window.fixture.input.files.records.map((r) => ({ ...r })));

test('a picked file goes to the host byte for byte, with its SHA-256, in 64 KiB pieces', async (t) => {
  for (const size of [300001, 0]) {
    await t.test(`${size} bytes`, async () => {
      const page = await open();
      const bytes = crypto.randomBytes(size);
      const { dir, file } = tempFile(bytes);
      const picker = await page.$('.tavro-file-picker');
      await picker.uploadFile(file);
      await page.waitForFunction(() => window.fixture.input.files.records.some((r) => r.status !== 'active'));
      assert.deepEqual((await records(page)).map((r) => [r.status, r.bytes, r.size]), [['done', size, size]]);
      const out = await sent(page);
      assert.deepEqual(out[0], { t: 'fstart', id: 1, name: 'photo 1.bin', size });
      assert.deepEqual(out[out.length - 1], { t: 'fend', id: 1, sha256: crypto.createHash('sha256').update(bytes).digest('hex') });
      const chunks = out.slice(1, -1);
      assert.deepEqual(chunks.map((c) => c.length), size ? [65541, 65541, 65541, 65541, 37862] : []);
      assert.ok(chunks.every((c) => c.binary.join() === '2,0,0,0,1'));
      const got = Buffer.from(await page.evaluate(() => window.fixture.uploaded(1)), 'base64');
      assert.ok(got.equals(bytes));
      fs.rmSync(dir, { recursive: true });
      await page.close();
    });
  }
});

test('an upload waits for acknowledgements once 8 MiB are in flight', async () => {
  const page = await open('?acks=off');
  const { dir, file } = tempFile(crypto.randomBytes(10 * 1024 * 1024));
  await (await page.$('.tavro-file-picker')).uploadFile(file);
  await page.waitForFunction(() => window.fixture.sent().length > 100);
  await sleep(500);
  const out = await sent(page);
  // The window plus the one piece that filled it; no "fend".
  assert.equal(out.filter((m) => m.binary).length, 129);
  assert.equal(out.filter((m) => m.t === 'fend').length, 0);
  fs.rmSync(dir, { recursive: true });
  await page.close();
});

test('a file the host sends is checked and saved as a download', async (t) => {
  const bytes = crypto.randomBytes(150000);
  const sha = crypto.createHash('sha256').update(bytes).digest('hex');
  const pieces = [bytes.subarray(0, 65536), bytes.subarray(65536, 131072), bytes.subarray(131072)];
  const chunkOf = (id, data) => Buffer.concat([Buffer.from([2, 0, 0, 0, id]), data]).toString('base64');
  const cases = [
    ['intact', pieces, sha, { t: 'fdone', id: 7 }, true],
    ['wrong digest', pieces, '0'.repeat(64), { t: 'ferr', id: 7, reason: 'Bad state: checksum mismatch' }, false],
    ['more than announced', [...pieces, Buffer.from([1])], sha, { t: 'ferr', id: 7, reason: 'Bad state: more data than announced' }, false],
  ];
  for (const [name, parts, digest, answer, saved] of cases) {
    await t.test(name, async () => {
      const page = await open();
      const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'tavro-downloads-'));
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await page.evaluate((size) => window.fixture.deliver({ t: 'fstart', id: 7, name: '../report.bin', size }), bytes.length);
      for (const p of parts) await page.evaluate((b) => window.fixture.deliverBinary(2, b), chunkOf(7, p));
      await page.evaluate((d) => window.fixture.deliver({ t: 'fend', id: 7, sha256: d }), digest);
      const out = await settle(page);
      assert.deepEqual(out.filter((m) => m.t === 'fack').map((m) => m.bytes), [65536, 131072, 150000]);
      assert.deepEqual(out[out.length - 1], answer);
      const file = path.join(downloads, 'report.bin');
      if (saved) {
        for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await sleep(50);
        assert.ok(fs.readFileSync(file).equals(bytes));
      } else {
        await sleep(300);
        assert.deepEqual(fs.readdirSync(downloads), []);
      }
      fs.rmSync(downloads, { recursive: true });
      await page.close();
    });
  }
});

test('clipboard text goes both ways on a press, as clipboard content once the host agreed', async (t) => {
  const cases = [
    // [welcome's clipboard, what a press of "Paste to host" sends]
    [true, [{ binary: [4, 1, 0x6c, 0x69, 0x6e], length: 2 + Buffer.byteLength('line one\nzwei ü') }]],
    [false, [{ t: 'text', s: 'line one' }, key('Enter', true), key('Enter', false), { t: 'text', s: 'zwei ü' }]],
  ];
  for (const [agreed, expected] of cases) {
    await t.test(agreed ? 'agreed' : 'not agreed', async () => {
      const page = await open();
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.grantPermissions', { origin: fixture.origin, permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
      await page.evaluate((on) => window.fixture.deliver({ t: 'welcome', clipboard: on }), agreed);
      await page.evaluate(() => navigator.clipboard.writeText('line one\nzwei ü'));
      await page.click('[data-tool="pasteToHost"]');
      const out = await settle(page, 200);
      assert.deepEqual(out, expected);
      // The host's text: "Copy from host" is enabled only once some arrived (and only when agreed).
      assert.equal(await page.$eval('[data-tool="copyFromHost"]', (b) => b.disabled), true);
      await page.evaluate(() => window.fixture.deliverBinary(4, btoa(String.fromCharCode(4, 1, 0x68, 0x6f, 0x73, 0x74))));
      assert.equal(await page.$eval('[data-tool="copyFromHost"]', (b) => b.disabled), !agreed);
      if (agreed) {
        await page.click('[data-tool="copyFromHost"]');
        await page.waitForFunction(async () => (await navigator.clipboard.readText()) === 'host');
      }
      await page.close();
    });
  }
});

test('a pen is a pointer: its tip presses the left button, its barrel button the right one', async () => {
  const page = await open();
  const cdp = await page.createCDPSession();
  const p = onPage(100, 700);
  const pen = (type, button, buttons) => cdp.send('Input.dispatchMouseEvent',
    { type, x: p.x, y: p.y, button, buttons, clickCount: 1, pointerType: 'pen' });
  await pen('mousePressed', 'left', 1);
  await pen('mouseReleased', 'left', 0);
  await pen('mousePressed', 'right', 2);
  await pen('mouseReleased', 'right', 0);
  assert.deepEqual(await settle(page), [
    ptr('move', 0.1, 0.875), ptr('down', 0.1, 0.875), ptr('up', 0.1, 0.875),
    ptr('move', 0.1, 0.875), ptr('down', 0.1, 0.875, 1), ptr('up', 0.1, 0.875, 1),
  ]);
  await page.close();
});

test('the escape chord gives the keyboard back to this device and reaches the host as plain modifiers', async () => {
  const page = await open();
  const c = onPage(500, 400);
  await page.mouse.click(c.x, c.y);
  await clear(page);
  await page.keyboard.down('Control');
  await page.keyboard.down('Alt');
  await page.keyboard.down('Shift');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Alt');
  await page.keyboard.up('Control');
  const out = await settle(page);
  assert.deepEqual(out, [key('Control', true), key('Alt', true), key('Shift', true),
    key('Shift', false), key('Alt', false), key('Control', false)]);
  assert.equal(await page.evaluate(() => document.activeElement === window.fixture.input.field), false);
  assert.match(await page.$eval('.tavro-notice', (n) => n.textContent), /^Keys stay on this device now\. Click the screen to control Studio again\.$/);
  // Typed now, nothing goes to the host.
  await clear(page);
  await page.keyboard.type('x');
  assert.deepEqual(await settle(page), []);
  await page.close();
});

test('fullscreen from the tools, with the keyboard locked where the browser has the API', async () => {
  const page = await open();
  const title = `document.querySelector('[data-tool="fullscreen"]').title`;
  await page.click('[data-tool="fullscreen"]');
  // The title follows the browser's fullscreenchange event, which comes after fullscreenElement is set.
  await page.waitForFunction(`!!document.fullscreenElement && ${title} === 'Exit fullscreen (Ctrl+Alt+Shift)'`);
  await page.click('[data-tool="fullscreen"]');
  await page.waitForFunction(`!document.fullscreenElement && ${title} === 'Fullscreen (Ctrl+Alt+Shift leaves it)'`);
  await page.close();
});
