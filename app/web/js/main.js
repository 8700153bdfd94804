// The page: the connect screen, the wait for approval, the screen with its bar. Modules of other parts of
// the page (input, files, clipboard, camera, layouts) build on session.js and screen_view.js.

import * as identity from './identity.js';
import {session, Session} from './session.js';
import {screenView} from './screen_view.js';
import {bounded, presetNamed, presets, spacedCode} from './texts.js';
import {offerInput, startInput} from './input.js';
import {loadLanguage, t} from './i18n.js';

const presetKey = 'tavro.quality';
const $ = (id) => document.getElementById(id);
const pages = ['connect', 'waiting', 'screen'];

function show(page) {
    for (const p of pages) $(p).hidden = p !== page;
    document.body.dataset.page = page;
}

function currentPreset() {
    return presetNamed(localStorage.getItem(presetKey) || 'auto', session.codec === 'h264');
}

function requestPictures() {
    const p = currentPreset();
    if (session.welcome && session.welcome.canCapture === false) return;
    if (sessionMode === 'camera') {
        const cameras = Array.isArray(session.welcome.cameras) ? session.welcome.cameras : [];
        const id = cameras.length && typeof cameras[0].id === 'string' ? cameras[0].id : null;
        session.sendJson({t: 'cam', id, fps: p.fps, quality: p.quality,
            maxWidth: p.maxWidth === 0 ? 1920 : Math.min(p.maxWidth, 1920), auto: p.name === 'auto'});
    } else {
        session.sendJson({t: 'stream', fps: p.fps, quality: p.quality, maxWidth: p.maxWidth, auto: p.name === 'auto'});
    }
}

function fillQualityMenu() {
    const select = $('quality');
    select.replaceChildren();
    for (const p of presets) {
        if (p.h264Only && session.codec !== 'h264') continue;
        const option = document.createElement('option');
        option.value = p.name;
        option.textContent = t(p.label);
        select.append(option);
    }
    select.value = currentPreset().name;
}

let sessionMode = 'control';
// The input half of the page while a session streams (input.js).
let input = null;

async function open(mode) {
    identity.setDeviceName($('device-name').value);
    $('device-name').value = identity.deviceName();
    $('connect-error').textContent = '';
    sessionMode = mode;
    offerInput(session);
    await session.connect({mode});
}

function render(state) {
    document.body.dataset.state = state;
    switch (state) {
    case 'connecting':
    case 'waiting':
        show('waiting');
        $('waiting-text').textContent = state === 'connecting' ? t('Connecting to %1…', session.host.name)
            : t('Waiting for %1 to allow this browser…', session.host.name);
        $('code').textContent = spacedCode(session.code);
        $('code').hidden = $('code-label').hidden = !session.code;
        break;
    case 'streaming':
        show('screen');
        $('bar-name').textContent = session.host.name;
        fillQualityMenu();
        requestPictures();
        input?.stop();
        input = startInput({session, screenView, root: $('stage'), mode: sessionMode, hostOs: session.host.os,
            hostName: session.host.name});
        break;
    case 'ended':
    case 'idle':
        input?.stop();
        input = null;
        show('connect');
        $('connect-error').textContent = session.endText;
        break;
    default:
        break;
    }
}

function updateStats() {
    if (session.state !== 'streaming') return;
    $('stat-fps').textContent = `${screenView.fps} fps`;
    $('stat-rtt').textContent = `${Math.round(session.rttMs)} ms`;
}

// Why the host shows no picture, over the stage until the first picture comes; '' hides it.
function note(text) {
    $('stage-note').textContent = text;
    $('stage-note').hidden = !text;
}

async function start() {
    await loadLanguage();
    screenView.attach($('picture'));
    session.onState(render);
    session.onState(() => note(''));
    // The host's words, one bounded line, as the program's own viewer shows them.
    session.on('caperr', (m) => note(t('%1 could not share its screen: %2', session.host.name, bounded(m.reason))));
    screenView.onPicture(() => {
        if (!$('stage-note').hidden) note('');
    });
    $('device-name').value = identity.deviceName();
    $('device-name').placeholder = identity.defaultName();
    $('open-screen').addEventListener('click', () => open('control'));
    $('open-camera').addEventListener('click', () => open('camera'));
    $('cancel-wait').addEventListener('click', () => session.disconnect());
    $('disconnect').addEventListener('click', () => session.disconnect());
    $('quality').addEventListener('change', () => {
        localStorage.setItem(presetKey, $('quality').value);
        requestPictures();
    });
    setInterval(updateStats, 500);
    show('connect');
    const host = await session.loadHost();
    $('host-name').textContent = host.name;
    $('host-detail').textContent = location.host;
    document.title = `${host.name} · KELVANE TAVRO`;
    if (!await Session.decodesH264()) document.body.dataset.jpegOnly = 'true';
}

start();
