#!/usr/bin/env python3
"""The browser page's catalogues: one JSON object per language, English text -> translation.

The page's texts are those its sources mark: t('...') and tNoop('...') in app/web/js/*.js, elements with
data-i18n and aria-labels with data-i18n-label in app/web/index.html. A text the window shows too takes its
translation from translations/kelvane-tavro_<code>.ts (finished entries only, so both read the same); the
page's own texts come from app/web/i18n/<code>.json. A text found in neither is left out (the page shows it
in English) and named on stderr; the catalogue check in tests/web fails on it.

usage: web_catalogue.py WEB_DIR TS_DIR OUT_DIR LANG...
"""

import html
import json
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

JS_CALL = re.compile(r"""\b(?:t|tNoop)\(\s*('(?:[^'\\\n]|\\.)*'|"(?:[^"\\\n]|\\.)*")""")
HTML_TEXT = re.compile(r"<[^>]*\bdata-i18n(?=[\s>])[^>]*>([^<]*)<")
HTML_LABEL = re.compile(r"""<[^>]*\baria-label="([^"]*)"[^>]*\bdata-i18n-label\b""")


def unquote(literal):
    return re.sub(r"\\(.)", r"\1", literal[1:-1])


def page_texts(web_dir):
    texts = []
    for js in sorted((web_dir / "js").glob("*.js")):
        texts += [unquote(m.group(1)) for m in JS_CALL.finditer(js.read_text(encoding="utf-8"))]
    page = (web_dir / "index.html").read_text(encoding="utf-8")
    texts += [html.unescape(m.group(1).strip()) for m in HTML_TEXT.finditer(page)]
    texts += [html.unescape(m.group(1)) for m in HTML_LABEL.finditer(page)]
    return list(dict.fromkeys(texts))


def window_translations(ts_file):
    found = {}
    for message in ET.parse(ts_file).getroot().iter("message"):
        if message.get("numerus") == "yes":
            continue
        source = message.findtext("source")
        translation = message.find("translation")
        if source is None or translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
            continue
        if translation.text and source not in found:
            found[source] = translation.text
    return found


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    web_dir, ts_dir, out_dir = Path(argv[1]), Path(argv[2]), Path(argv[3])
    texts = page_texts(web_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    for lang in argv[4:]:
        window = window_translations(ts_dir / f"kelvane-tavro_{lang}.ts")
        own_file = web_dir / "i18n" / f"{lang}.json"
        own = json.loads(own_file.read_text(encoding="utf-8")) if own_file.exists() else {}
        catalogue = {}
        for text in texts:
            translation = window.get(text) or own.get(text)
            if translation:
                catalogue[text] = translation
            else:
                print(f"web_catalogue: {lang}: no translation of {text!r}", file=sys.stderr)
        body = json.dumps(catalogue, ensure_ascii=False, indent=0, sort_keys=True) + "\n"
        target = out_dir / f"{lang}.json"
        if not target.exists() or target.read_text(encoding="utf-8") != body:
            target.write_text(body, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
