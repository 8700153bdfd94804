// Getting a page of the browser viewer to the host's screen: open it, ask for access, answer the prompt.

// Opens the page the host serves; the response of the page itself.
export async function openViewer(page, host) {
    const response = await page.goto(`${host.origin}/`, {waitUntil: 'load'});
    await page.waitForFunction(() => document.body.dataset.page === 'connect');
    return response;
}

// Sets the browser's name (empty: keep it) and clicks "Screen" (or "Camera").
export async function askForAccess(page, {name = '', camera = false} = {}) {
    if (name) {
        await page.$eval('#device-name', (input) => { input.value = ''; });
        await page.type('#device-name', name);
    }
    await page.click(camera ? '#open-camera' : '#open-screen');
}

// Waits until the page is in `state` ('waiting', 'streaming', 'ended'...).
export async function waitForState(page, state, timeout = 10000) {
    await page.waitForFunction((s) => document.body.dataset.state === s, {timeout}, state);
}

// Asks for access and lets the host's user answer `decision` ('once', 'always', 'deny'); the prompt.
export async function loginAs(page, host, {decision = 'once', name = '', camera = false} = {}) {
    await askForAccess(page, {name, camera});
    const prompt = await host.nextPrompt();
    host.send(`${decision} ${prompt.id}`);
    if (decision !== 'deny') await waitForState(page, 'streaming');
    return prompt;
}

// The number the fake native layer drew into the picture's top row (32 blocks of 8 pixels, most significant
// first), read from the page's canvas, and the seq of the last picture the page drew: {number, seq}.
export async function canvasNumber(page) {
    return page.evaluate(async () => {
        const {screenView} = await import('/js/screen_view.js');
        return new Promise((resolve) => {
            // Read at once, before another picture replaces this one.
            const off = screenView.onPicture((p) => {
                off();
                const pixels = screenView.canvas.getContext('2d').getImageData(0, 0, 32 * 8, 8).data;
                let n = 0;
                for (let i = 0; i < 32; ++i) {
                    const at = (4 * 256 + i * 8 + 4) * 4;
                    n = n * 2 + ((pixels[at] + pixels[at + 1] + pixels[at + 2]) / 3 > 127 ? 1 : 0);
                }
                resolve({number: n, seq: p.seq});
            });
        });
    });
}
