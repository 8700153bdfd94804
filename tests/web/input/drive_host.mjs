// Drives the page's input half against a real host (a test program's host server on 127.0.0.1): node
// drive_host.mjs PORT SCENARIO [UPLOAD DOWNLOADS]. SCENARIO "desktop" (1280x800, mouse and keyboard, an
// upload of UPLOAD, a grab saved into DOWNLOADS), "phone" (390x844 with touch events), or the short ones
// for a host on a real X display: "typing" (a click, then text and Enter) and "tapping" (on a phone: a
// tap, then a long press). The host's test checks what arrived; this prints "done" when every step was
// taken.
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, serveFixture, touch, sleep } from './fixture_server.mjs';

const [port, scenario, upload, downloads] = process.argv.slice(2);
// The fixture's picture: 350 x 280 CSS pixels from (20, 40); f: fractions of it.
const at = (fx, fy) => ({ x: 20 + 350 * fx, y: 40 + 280 * fy });

const fixture = await serveFixture();
const browser = await launchBrowser();
try {
  const page = await browser.browser.newPage();
  if (scenario === 'phone' || scenario === 'tapping') {
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  } else {
    await page.setViewport({ width: 1280, height: 800 });
  }
  page.on('console', (m) => console.error(`page: ${m.text()}`));
  await page.goto(`${fixture.origin}/tests/web/input/fixture/live.html?port=${port}`);
  await page.waitForFunction('window.liveReady === true', { timeout: 15000 });
  if (scenario === 'typing') {
    const p = at(0.2, 0.75);
    await page.mouse.click(p.x, p.y);
    await page.keyboard.type('Hello wörld');
    await page.keyboard.press('Enter');
  } else if (scenario === 'tapping') {
    const a = at(0.5, 0.25);
    await touch(page, [[[a.x, a.y]]]);
    await sleep(100);
    const b = at(0.8, 0.5);
    await touch(page, [[[b.x, b.y]]], 650);
  } else if (scenario === 'phone') {
    const a = at(0.2, 0.5);
    await touch(page, [[[a.x, a.y]]]); // tap
    await sleep(100);
    const b = at(0.8, 0.25);
    await touch(page, [[[b.x, b.y]]], 650); // long press
    const steps = [];
    for (let i = 0; i <= 10; ++i) steps.push([[a.x + 7 * i, a.y]]); // drag 70 px right
    await touch(page, steps);
    const c = at(0.5, 0.5);
    const two = [];
    for (let i = 0; i <= 4; ++i) two.push([[c.x - 35, c.y - 10 * i], [c.x + 35, c.y - 10 * i]]); // scroll
    await touch(page, two);
  } else {
    const p = at(0.2, 0.75);
    await page.mouse.click(p.x, p.y);
    await page.mouse.click(p.x, p.y, { button: 'right' });
    await page.keyboard.type('Grüße, world!');
    await page.keyboard.press('Enter');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    const c = at(0.5, 0.5);
    await page.mouse.move(c.x, c.y);
    await page.mouse.wheel({ deltaY: 100 });
    await page.click('[data-tool="keys"]');
    await page.click('[data-tool="controlAltDelete"]');
    await (await page.$('.tavro-file-picker')).uploadFile(upload);
    await page.waitForFunction(() => window.live.input.files.records.some((r) => r.direction === 'out' && r.status !== 'active'), { timeout: 15000 });
    const sent = await page.evaluate(() => window.live.input.files.records.find((r) => r.direction === 'out'));
    if (sent.status !== 'done') throw new Error(`upload ${sent.status}: ${sent.reason}`);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('[data-tool="getFile"]');
    await page.waitForFunction(() => window.live.input.files.records.some((r) => r.direction === 'in' && r.status !== 'active'), { timeout: 15000 });
    const got = await page.evaluate(() => window.live.input.files.records.find((r) => r.direction === 'in'));
    if (got.status !== 'done') throw new Error(`download ${got.status}: ${got.reason}`);
    const file = path.join(downloads, got.name);
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await sleep(50);
  }
  await sleep(100); // the last pointer move waits up to one interval
  console.log('done');
} finally {
  await browser.close();
  fixture.server.close();
}
