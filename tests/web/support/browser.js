// Headless Chromium for the browser tests, from PATH, driven by puppeteer-core: a fresh profile each time,
// nothing fetched from the network, the host's self-signed certificate accepted (tests only).

import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

// Debian's chromium, found on PATH (or TAVRO_CHROMIUM).
function chromiumPath() {
    if (process.env.TAVRO_CHROMIUM) return process.env.TAVRO_CHROMIUM;
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// `lang` (a BCP 47 tag such as 'de') is the language the browser asks for (navigator.languages).
export async function launchBrowser({width = 1280, height = 800, lang = null} = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'tavro-chromium-'));
    const args = [
        '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
        '--ignore-certificate-errors', `--window-size=${width},${height}`,
    ];
    if (lang) args.push(`--lang=${lang}`, `--accept-lang=${lang}`);
    // Chromium's sandbox cannot start as root; everywhere else it stays on.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: chromiumPath(),
        headless: true,
        args,
        defaultViewport: {width, height},
        protocolTimeout: 30000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// A page of `browser` with what it logs on the console kept in `page.logs` (for failures).
export async function newPage(browser, {beforeLoad} = {}) {
    const page = await browser.newPage();
    page.logs = [];
    page.on('console', (m) => page.logs.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => page.logs.push(`error: ${e.message}`));
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    return page;
}
