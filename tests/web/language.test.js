// The page in the browser's language: German and Japanese from the first screen to the streaming bar, and
// English for a language the page does not speak. Expected texts are written out here, not read from the
// catalogues, so a catalogue that lost or garbled a text fails.

import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {launchBrowser, newPage} from './support/browser.js';
import {WebHost} from './support/web_host.js';
import {askForAccess, openViewer, waitForState} from './support/login.js';

const languages = {
    de: {
        lang: 'de', label: 'Name dieses Browsers', screen: 'Bildschirm', camera: 'Kamera',
        placeholder: 'Browser auf Linux', waiting: 'Warte, bis Test Host diesen Browser erlaubt…',
        cancel: 'Abbrechen', disconnect: 'Trennen', quality: 'Qualität',
        presets: ['Auto', 'Sanft', 'Ausgewogen', 'Scharf'], keyboard: 'Tastatur', getFile: 'Datei holen',
        sendTitle: 'Dateien an Test Host senden (oder auf den Bildschirm ziehen)',
    },
    ja: {
        lang: 'ja', label: 'このブラウザーの名前', screen: '画面', camera: 'カメラ',
        placeholder: 'Linux 上のブラウザー', waiting: 'Test Host がこのブラウザーを許可するのを待っています…',
        cancel: 'キャンセル', disconnect: '切断', quality: '画質',
        presets: ['自動', 'スムーズ', 'バランス', 'シャープ'], keyboard: 'キーボード', getFile: 'ファイル取得',
        sendTitle: 'Test Host にファイルを送信（または画面にドラッグ＆ドロップ）',
    },
};

async function texts(page) {
    return page.evaluate(() => ({
        lang: document.documentElement.lang,
        label: document.querySelector('label[for=device-name]').textContent,
        screen: document.getElementById('open-screen').textContent,
        camera: document.getElementById('open-camera').textContent,
        placeholder: document.getElementById('device-name').placeholder,
        cancel: document.getElementById('cancel-wait').textContent,
    }));
}

async function bar(page) {
    return page.evaluate(() => ({
        disconnect: document.getElementById('disconnect').textContent,
        quality: document.getElementById('quality').getAttribute('aria-label'),
        presets: [...document.querySelectorAll('#quality option')].map((o) => o.textContent),
        keyboard: document.querySelector('[data-tool=keyboard]').textContent,
        getFile: document.querySelector('[data-tool=getFile]').textContent,
        sendTitle: document.querySelector('[data-tool=sendFiles]').title,
        tools: [...document.querySelectorAll('[data-tool]')].map((b) => b.textContent),
    }));
}

for (const [code, want] of Object.entries(languages)) {
    describe(`the page in ${code}`, () => {
        let host;
        let browser;
        before(async () => {
            host = await WebHost.start();
            browser = await launchBrowser({lang: code});
        });
        after(async () => {
            await browser?.close();
            await host?.stop();
        });

        test('shows the connect screen, the wait and the streaming bar translated', async () => {
            const page = await newPage(browser);
            await openViewer(page, host);
            const first = await texts(page);
            for (const key of ['lang', 'label', 'screen', 'camera', 'placeholder', 'cancel'])
                assert.equal(first[key], want[key], key);
            assert.notEqual(first.screen, 'Screen');
            assert.notEqual(first.camera, 'Camera');
            assert.notEqual(first.cancel, 'Cancel');

            await askForAccess(page);
            const prompt = await host.nextPrompt();
            await waitForState(page, 'waiting');
            assert.equal(await page.$eval('#waiting-text', (e) => e.textContent), want.waiting);
            host.send(`once ${prompt.id}`);
            await waitForState(page, 'streaming');

            const shown = await bar(page);
            for (const key of ['disconnect', 'quality', 'keyboard', 'getFile', 'sendTitle'])
                assert.equal(shown[key], want[key], key);
            assert.deepEqual(shown.presets.slice(0, 4), want.presets);
            // No button of the bar kept its English label (F-keys and Esc/Tab read the same everywhere).
            for (const english of ['Keyboard', 'Keys', 'Send', 'Get file', 'Paste to host', 'Copy from host',
                'Fullscreen', 'Disconnect'])
                assert.ok(!shown.tools.includes(english) && shown.disconnect !== english, `"${english}" is translated`);
            assert.deepEqual(page.logs.filter((l) => /Content Security Policy|error/i.test(l)), []);
            await page.close();
        });
    });
}

describe('the page in a language it does not speak', () => {
    let host;
    let browser;
    before(async () => {
        host = await WebHost.start();
        browser = await launchBrowser({lang: 'ko'});
    });
    after(async () => {
        await browser?.close();
        await host?.stop();
    });

    test('stays English', async () => {
        const page = await newPage(browser);
        await openViewer(page, host);
        const shown = await texts(page);
        assert.equal(shown.lang, 'en');
        assert.equal(shown.screen, 'Screen');
        assert.equal(shown.label, "This browser's name");
        assert.equal(shown.placeholder, 'Browser on Linux');
        assert.ok(await page.evaluate(() => navigator.languages[0].startsWith('ko')), 'the browser asks for Korean');
        await page.close();
    });
});
