// The texts the page shows that the program's own viewer shows too, in the same words.

import {t, tNoop} from './i18n.js';

// Why a host ended a session ("bye" "reason"), as the viewer says it; null for a reason that is no failure.
export function byeText(reason, peerName) {
    switch (reason) {
    case 'camera sharing stopped by host':
        return t('%1 stopped sharing its camera', peerName);
    case 'another viewer opened the camera':
        return t('Another device opened this camera');
    case 'another viewer connected':
        return t('Another device took over this session');
    case 'disconnected by host':
        return t('%1 ended the session', peerName);
    case 'host stopped':
        return t('%1 stopped hosting', peerName);
    default:
        return null;
    }
}

// The quality presets, as "stream" asks for them; Fluid only where H.264 was agreed. Labels are English:
// t(label) shows them in the page's language.
export const presets = [
    {name: 'auto', label: tNoop('Auto'), fps: 30, quality: 70, maxWidth: 1920},
    {name: 'smooth', label: tNoop('Smooth'), fps: 30, quality: 55, maxWidth: 1280},
    {name: 'balanced', label: tNoop('Balanced'), fps: 30, quality: 72, maxWidth: 1920},
    {name: 'sharp', label: tNoop('Sharp'), fps: 20, quality: 88, maxWidth: 0},
    {name: 'fluid', label: tNoop('Fluid'), fps: 60, quality: 72, maxWidth: 0, h264Only: true},
];

export function presetNamed(name, h264) {
    return presets.find((p) => p.name === name && (h264 || !p.h264Only)) || presets[0];
}

// "123456" as people read it: "123 456".
export function spacedCode(code) {
    return code.length === 6 ? `${code.slice(0, 3)} ${code.slice(3)}` : code;
}

// The longest text from outside the page shows: longer is cut.
export function bounded(text, max = 200) {
    const s = typeof text === 'string' ? text : '';
    return s.length > max ? `${s.slice(0, max)}…` : s;
}
