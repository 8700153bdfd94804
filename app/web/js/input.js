// The page's input half, started once by the core's main after the session and the screen view exist:
// mouse, pen, wheel, touch gestures, keyboard, the keys menu, fullscreen, files and the clipboard for a
// screen session; nothing that steers the host for a camera session.
//
// startInput({ session, screenView, root, mode, hostOs, hostName }) — session and screenView as their
// modules describe them; root: the element that holds the picture (drop target, parent of the tools);
// hostOs/hostName: the host's "os" and name when already known, else taken from "hello".
// Returns { link, files, clipboard, zoom, keyboard, stop() }; stop() when the session ends.

import { InputLink } from './input_link.js';
import { attachPointer } from './pointer_input.js';
import { attachTouch } from './touch_input.js';
import { attachKeyboard } from './keyboard_input.js';
import { buildTools } from './keys_menu.js';
import { ViewZoom } from './view_zoom.js';
import { FileTransfers } from './file_transfer.js';
import { ClipboardBridge } from './clipboard_bridge.js';
import { cameraView, steers } from './camera_view.js';
import { enterFullscreen, isFullscreen, leaveFullscreen } from './fullscreen.js';
import { localOs, shortcutKeys } from './key_names.js';
import { t } from './i18n.js';

// What the input half asks of the host beyond the fixed protocol; call before session.connect(). The host's
// "welcome" says what it accepted (ClipboardBridge reads it).
export function offerInput(session) {
  session.addOffer('clipboard', true);
  session.addOffer('grabReasons', true);
}

export function grabNotice(n, name, reason) {
  if (n === 0 && reason === 'terminal')
    return t('A terminal is active on %1, where the copy shortcut would stop the running program, so nothing was copied. Click the file in a file manager there, then press Get file.', name);
  if (n === 1) return t("Copying 1 file to this browser's downloads…");
  if (n > 0) return t("Copying %1 files to this browser's downloads…", n);
  return t('No file selected on %1. Click a file there once, then press Get file.', name);
}

export function startInput({ session, screenView, root, mode = 'control', hostOs = null, hostName = '' }) {
  let os = hostOs || 'linux';
  let name = hostName;
  session.on('hello', (m) => {
    if (!hostOs && typeof m.os === 'string') os = m.os;
    if (!hostName && typeof m.name === 'string') name = m.name;
  });
  cameraView(root, !steers(mode));
  if (!steers(mode)) return { stop() {} };

  const link = new InputLink((m) => session.sendJson(m), () => session.state === 'streaming');
  const zoom = new ViewZoom(screenView.canvas);
  const field = document.createElement('textarea');
  field.className = 'tavro-keyboard-field';
  field.setAttribute('autocapitalize', 'off');
  field.setAttribute('autocomplete', 'off');
  field.setAttribute('autocorrect', 'off');
  field.setAttribute('spellcheck', 'false');
  field.setAttribute('aria-label', t('Keyboard input to the remote device'));
  root.append(field);
  const focusKeys = () => field.focus({ preventScroll: true });

  const keyboard = attachKeyboard(field, link, {
    hostOs: () => os,
    ownOs: localOs(),
    onEscapeChord: () => {
      leaveFullscreen();
      field.blur();
      tools.setNotice(t('Keys stay on this device now. Click the screen to control %1 again.', name || t('the remote screen')));
    },
  });
  const detachPointer = attachPointer(screenView, link, { onPress: focusKeys });
  const detachTouch = attachTouch(screenView, link, zoom, {
    onPress: focusKeys,
    onLongPress: () => navigator.vibrate?.(10),
  });

  const files = new FileTransfers(session, {
    onChange: (records) => {
      const last = records[records.length - 1];
      if (!last) return;
      if (last.status === 'failed') tools.setNotice(`${last.name}: ${t(last.reason)}`);
      else if (last.status === 'done') tools.setNotice(last.direction === 'in' ? t("Saved %1 in this browser's downloads", last.name) : t('Sent %1', last.name));
    },
  });
  const clipboard = new ClipboardBridge(session, { onHostText: () => tools.setHostText(true) });
  session.on('fgrabres', (m) => {
    if (Number.isSafeInteger(m.n)) tools.setNotice(grabNotice(m.n, name || t('the remote screen'), m.reason));
  });

  const tools = buildTools(root, {
    keyboard: focusKeys,
    shortcut: (which) => {
      const keys = shortcutKeys(which, os);
      for (const k of keys) link.key(k, true);
      for (const k of [...keys].reverse()) link.key(k, false);
    },
    fullscreen: async () => {
      if (isFullscreen()) await leaveFullscreen();
      else await enterFullscreen(root);
      focusKeys();
    },
    sendFiles: (list) => files.send(list),
    getFile: () => session.sendJson({ t: 'fgrab' }),
    pasteToHost: async () => {
      const r = await clipboard.pasteToHost();
      if (!r.ok) tools.setNotice(r.reason);
    },
    copyFromHost: async () => {
      const r = await clipboard.copyFromHost();
      tools.setNotice(r.ok ? t('Copied') : r.reason);
    },
  }, { hostOs: os, hostName: name });
  const fullscreenChanged = () => tools.setFullscreen(isFullscreen());
  document.addEventListener('fullscreenchange', fullscreenChanged);

  let depth = 0;
  const dragenter = (e) => {
    if (!e.dataTransfer?.types?.includes('Files')) return;
    e.preventDefault();
    depth += 1;
    tools.setDropHint(true);
  };
  const dragover = (e) => {
    if (e.dataTransfer?.types?.includes('Files')) e.preventDefault();
  };
  const dragleave = () => {
    depth = Math.max(0, depth - 1);
    if (!depth) tools.setDropHint(false);
  };
  const drop = (e) => {
    if (!e.dataTransfer?.files?.length) return;
    e.preventDefault();
    depth = 0;
    tools.setDropHint(false);
    files.send([...e.dataTransfer.files]);
  };
  root.addEventListener('dragenter', dragenter);
  root.addEventListener('dragover', dragover);
  root.addEventListener('dragleave', dragleave);
  root.addEventListener('drop', drop);

  return {
    link, files, clipboard, zoom, keyboard, tools, field,
    stop() {
      keyboard.detach();
      detachPointer();
      detachTouch();
      files.closed();
      document.removeEventListener('fullscreenchange', fullscreenChanged);
      root.removeEventListener('dragenter', dragenter);
      root.removeEventListener('dragover', dragover);
      root.removeEventListener('dragleave', dragleave);
      root.removeEventListener('drop', drop);
      tools.element.remove();
      field.remove();
    },
  };
}
