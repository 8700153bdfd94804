// The browser viewer in headless Chromium against a real host server (web_test_host on 127.0.0.1).

import assert from 'node:assert/strict';
import {connect} from 'node:net';
import {after, before, describe, test} from 'node:test';
import {launchBrowser, newPage} from './support/browser.js';
import {WebHost} from './support/web_host.js';
import {askForAccess, canvasNumber, loginAs, openViewer, waitForState} from './support/login.js';

// Pictures drawn while streaming: each shows the number the host drew into it, and that number is the seq
// the host sent it under.
async function assertPicturesMatch(page, count = 5) {
    let last = -1;
    for (let i = 0; i < count; ++i) {
        const {number, seq} = await canvasNumber(page);
        assert.equal(number, seq, 'the canvas shows the picture the host sent under that number');
        assert.ok(seq > last, 'pictures keep coming, newer each time');
        last = seq;
    }
}

describe('the page over HTTPS', () => {
    let host;
    let browser;
    before(async () => {
        host = await WebHost.start();
        browser = await launchBrowser();
    });
    after(async () => {
        await browser?.close();
        await host?.stop();
    });

    test('loads with the strict headers and runs its modules under them', async () => {
        const page = await newPage(browser);
        const response = await openViewer(page, host);
        assert.equal(response.status(), 200);
        const headers = response.headers();
        assert.equal(headers['content-type'], 'text/html; charset=utf-8');
        assert.match(headers['content-security-policy'], /^default-src 'self'; script-src 'self';/);
        assert.equal(headers['x-content-type-options'], 'nosniff');
        assert.equal(headers['referrer-policy'], 'no-referrer');
        assert.ok(response.securityDetails(), 'served over TLS');
        // The modules ran (the connect screen names the host) and nothing was blocked by the policy.
        assert.equal(await page.$eval('#host-name', (e) => e.textContent), 'Test Host');
        assert.deepEqual(page.logs.filter((l) => /Content Security Policy|error/i.test(l)), []);
        await page.close();
    });

    test('an inline script is refused by the policy', async () => {
        const page = await newPage(browser);
        await openViewer(page, host);
        const ran = await page.evaluate(() => {
            const s = document.createElement('script');
            s.textContent = 'window.inlineRan = true;';
            document.body.append(s);
            return window.inlineRan === true;
        });
        assert.equal(ran, false);
        await page.close();
    });
});

describe('access', () => {
    let host;
    let browser;
    before(async () => {
        host = await WebHost.start();
        browser = await launchBrowser();
    });
    after(async () => {
        await browser?.close();
        await host?.stop();
    });

    test('a browser is refused until the host\'s user allows it, and both show the same code', async () => {
        const page = await newPage(browser);
        await openViewer(page, host);
        await askForAccess(page, {name: 'Phone of Ada'});
        const prompt = await host.nextPrompt();
        assert.equal(prompt.text, 'Phone of Ada wants to control this device from a web browser');
        assert.match(prompt.code, /^\d{6}$/);
        await waitForState(page, 'waiting');
        await page.waitForFunction(() => !document.getElementById('code').hidden);
        const shown = await page.$eval('#code', (e) => e.textContent.replace(/\s/g, ''));
        assert.equal(shown, prompt.code);
        host.send(`deny ${prompt.id}`);
        await waitForState(page, 'ended');
        assert.equal(await page.$eval('#connect-error', (e) => e.textContent), 'Test Host did not allow this device');
        // Asked again, it waits again; allowed once, it streams.
        await loginAs(page, host, {decision: 'once'});
        await assertPicturesMatch(page, 3);
        await page.close();
    });

    test('"Always allow" pairs the browser: it comes back without a prompt until the host forgets it', async () => {
        const page = await newPage(browser);
        await openViewer(page, host);
        await loginAs(page, host, {decision: 'always', name: 'Tablet'});
        host.send('trusted');
        assert.equal(await host.nextLine((l) => l.startsWith('trusted ')), 'trusted 1 Tablet');
        // A new load of the page: the key is in this browser's storage, not in the page.
        await openViewer(page, host);
        await askForAccess(page);
        await waitForState(page, 'streaming');
        assert.deepEqual(host.pending((l) => l.startsWith('prompt ')), []);
        await page.click('#disconnect');
        await waitForState(page, 'ended');
        // Forgotten on the host, it is asked about again.
        host.send('forget');
        await askForAccess(page);
        const prompt = await host.nextPrompt();
        assert.equal(prompt.text, 'Tablet wants to control this device from a web browser');
        host.send(`deny ${prompt.id}`);
        await waitForState(page, 'ended');
        await page.close();
    });
});

for (const {name, args, beforeLoad, codec} of [
    {name: 'H.264 through WebCodecs', args: ['--h264'], codec: 'h264'},
    {name: 'JPEG when WebCodecs is absent', args: ['--h264'], codec: 'jpeg',
        beforeLoad: () => { delete window.VideoDecoder; }},
    {name: 'JPEG from a host without H.264', args: [], codec: 'jpeg'},
]) {
    test(`pictures on the canvas match the host's: ${name}`, async () => {
        const host = await WebHost.start(args);
        const browser = await launchBrowser();
        try {
            const page = await newPage(browser, {beforeLoad});
            await openViewer(page, host);
            await loginAs(page, host);
            const chosen = await page.evaluate(async () => (await import('/js/session.js')).session.codec);
            assert.equal(chosen, codec);
            await assertPicturesMatch(page);
            // The bar counts them.
            await page.waitForFunction(() => parseInt(document.getElementById('stat-fps').textContent, 10) > 0);
            const presets = await page.$$eval('#quality option', (o) => o.map((e) => e.textContent));
            assert.deepEqual(presets, codec === 'h264' ? ['Auto', 'Smooth', 'Balanced', 'Sharp', 'Fluid']
                : ['Auto', 'Smooth', 'Balanced', 'Sharp']);
        } finally {
            await browser.close();
            await host.stop();
        }
    });
}

test('a capture that does not start is told on the page in the host\'s words', async () => {
    const host = await WebHost.start(['--capture-fails']);
    const browser = await launchBrowser();
    try {
        const page = await newPage(browser);
        await openViewer(page, host);
        await loginAs(page, host);
        await page.waitForFunction(() => !document.getElementById('stage-note').hidden);
        assert.equal(await page.$eval('#stage-note', (e) => e.textContent),
                     'Test Host could not share its screen: the desktop refused to share the screen');
    } finally {
        await browser.close();
        await host.stop();
    }
});

test('with the web port off nothing listens on 47802', async () => {
    const host = await WebHost.start(['--web-off']);
    try {
        assert.equal(host.port, 47802);
        const error = await new Promise((resolve) => {
            const socket = connect({host: '127.0.0.1', port: 47802});
            socket.on('connect', () => { socket.destroy(); resolve(null); });
            socket.on('error', resolve);
        });
        assert.equal(error?.code, 'ECONNREFUSED');
    } finally {
        await host.stop();
    }
});
