// The page's tools beside the picture: the on-screen keyboard, the keys menu (shortcuts this device's own
// system would take for itself, Super, Escape, Tab, F1–F12), fullscreen, files (send, get the host's
// selected files), the clipboard, and a short notice line. Builds its own elements under `root`; each
// action calls the handler of the same name in `actions`.
//
// buildTools(root, actions, { hostOs, hostName }) returns { setNotice(text), setFullscreen(on),
// setHostText(has), setDropHint(show), element }.

import { ESCAPE_CHORD_TEXT, fullscreenLabel } from './fullscreen.js';
import { isAppleOs } from './key_names.js';
import { t } from './i18n.js';

function el(tag, props = {}, children = []) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (k === 'class') e.className = v;
    else if (k === 'text') e.textContent = v;
    else if (k.startsWith('data-')) e.setAttribute(k, v);
    else e[k] = v;
  }
  for (const c of children) e.append(c);
  return e;
}

export function shortcutEntries(hostOs) {
  const apple = isAppleOs(hostOs);
  return [
    ['controlAltDelete', t('Send Ctrl+Alt+Del')],
    ['lockScreen', apple ? t('Send lock screen (Ctrl+Cmd+Q)') : t('Send lock screen (Super+L)')],
    ['switchWindow', apple ? t('Send switch window (Cmd+Tab)') : t('Send switch window (Alt+Tab)')],
    ['super', apple ? 'Command' : 'Super'],
    ['Escape', 'Esc'],
    ['Tab', 'Tab'],
  ];
}

export function buildTools(root, actions, { hostOs = 'linux', hostName = '' } = {}) {
  const name = hostName || 'the remote screen';
  const button = (id, label, title, onClick) => {
    const b = el('button', { type: 'button', class: 'tavro-tool', text: label, title, 'data-tool': id });
    b.setAttribute('aria-label', title);
    // Keeps the keyboard's focus where it is: a tool pressed with the mouse must not blur the picture.
    b.addEventListener('pointerdown', (e) => e.preventDefault());
    b.addEventListener('click', onClick);
    return b;
  };

  const menu = el('div', { class: 'tavro-keys-menu', hidden: true, role: 'menu' });
  for (const [id, label] of shortcutEntries(hostOs)) {
    menu.append(button(id, label, label, () => { actions.shortcut(id); menu.hidden = true; }));
  }
  const fkeys = el('div', { class: 'tavro-fkeys' });
  for (let n = 1; n <= 12; ++n) fkeys.append(button(`F${n}`, `F${n}`, `F${n}`, () => actions.shortcut(`F${n}`)));
  menu.append(fkeys);

  const picker = el('input', { type: 'file', multiple: true, class: 'tavro-file-picker', hidden: true });
  picker.addEventListener('change', () => {
    if (picker.files.length) actions.sendFiles([...picker.files]);
    picker.value = '';
  });

  const fullscreen = button('fullscreen', t('Fullscreen'), fullscreenLabel(false), () => actions.fullscreen());
  const copy = button('copyFromHost', t('Copy from host'), t('Copy the text %1 shared to this device', name),
    () => actions.copyFromHost());
  copy.disabled = true;
  const bar = el('div', { class: 'tavro-tools', role: 'toolbar' }, [
    button('keyboard', t('Keyboard'), t('On-screen keyboard. Every key goes to the remote device; press %1 together to give the keyboard back to this device', ESCAPE_CHORD_TEXT), () => actions.keyboard()),
    button('keys', t('Keys'), t('Keys'), () => { menu.hidden = !menu.hidden; }),
    button('sendFiles', t('Send'), t('Send files to %1 (or drag & drop onto the screen)', name), () => picker.click()),
    button('getFile', t('Get file'), t("Get file: select a file on %1 first. This copies the selected files to this browser's downloads.", name), () => actions.getFile()),
    button('pasteToHost', t('Paste to host'), t("Give this device's clipboard text to %1", name), () => actions.pasteToHost()),
    copy,
    fullscreen,
  ]);
  const notice = el('div', { class: 'tavro-notice', role: 'status', hidden: true });
  const dropHint = el('div', { class: 'tavro-drop-hint', hidden: true, text: t('Drop to send to %1', name) });
  const element = el('div', { class: 'tavro-input-tools' }, [bar, menu, picker, notice, dropHint]);
  root.append(element);

  let noticeTimer = null;
  return {
    element,
    picker,
    setNotice(text) {
      notice.textContent = text;
      notice.hidden = !text;
      clearTimeout(noticeTimer);
      if (text) noticeTimer = setTimeout(() => { notice.hidden = true; }, 6000);
    },
    setFullscreen(on) {
      fullscreen.title = fullscreenLabel(on);
      fullscreen.setAttribute('aria-label', fullscreen.title);
      fullscreen.classList.toggle('on', on);
    },
    setHostText(has) {
      copy.disabled = !has;
    },
    setDropHint(show) {
      dropHint.hidden = !show;
    },
  };
}
