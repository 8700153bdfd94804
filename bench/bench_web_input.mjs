// The browser's half of bench_web: node bench_web_input.mjs PORT COUNT. Opens the page's input half in
// headless Chromium at 1920x1080 against the host server on 127.0.0.1:PORT and presses the mouse COUNT
// times, printing "pressed I NANOSECONDS" (CLOCK_MONOTONIC, as the host's clock) just before each press
// is handed to the browser, then "done".
import { launchBrowser, serveFixture, sleep } from '../tests/web/input/fixture_server.mjs';

const [port, count] = process.argv.slice(2);
const fixture = await serveFixture();
const browser = await launchBrowser();
try {
  const page = await browser.browser.newPage();
  await page.setViewport({ width: 1920, height: 1080 });
  await page.goto(`${fixture.origin}/tests/web/input/fixture/live.html?port=${port}`);
  await page.waitForFunction('window.liveReady === true', { timeout: 15000 });
  for (let i = 0; i < Number(count); ++i) {
    await page.mouse.move(40 + i, 100);
    await sleep(30);
    console.log(`pressed ${i} ${process.hrtime.bigint()}`);
    await page.mouse.down();
    await page.mouse.up();
    await sleep(30);
  }
  console.log('done');
} finally {
  await browser.close();
  fixture.server.close();
}
