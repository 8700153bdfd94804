// The browser page's catalogues as the build made them: every text the page marks for translation has a
// translation in every language, with the same placeholders as its English source; a text the window shows
// too reads as the window's translation; and t() and the choice of language behave as the page relies on.

import assert from 'node:assert/strict';
import {existsSync, readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {describe, test} from 'node:test';
import {languages, pickLanguage, t} from '../../app/web/js/i18n.js';

const source = new URL('../../', import.meta.url).pathname;
const built = process.env.TAVRO_WEB_CATALOGUES;

function unquote(literal) {
    return literal.slice(1, -1).replace(/\\(.)/g, '$1');
}

function unescapeXml(s) {
    return s.replace(/&(lt|gt|quot|apos|amp);/g,
        (_, e) => ({lt: '<', gt: '>', quot: '"', apos: "'", amp: '&'})[e]);
}

// The texts the page's sources mark: t('…') and tNoop('…') in its scripts, data-i18n and data-i18n-label in
// its HTML.
function pageTexts() {
    const texts = new Set();
    const dir = join(source, 'app/web/js');
    for (const file of readdirSync(dir).filter((f) => f.endsWith('.js'))) {
        const code = readFileSync(join(dir, file), 'utf8');
        for (const m of code.matchAll(/\b(?:t|tNoop)\(\s*('(?:[^'\\\n]|\\.)*'|"(?:[^"\\\n]|\\.)*")/g))
            texts.add(unquote(m[1]));
    }
    const html = readFileSync(join(source, 'app/web/index.html'), 'utf8');
    for (const m of html.matchAll(/<[^>]*\bdata-i18n(?=[\s>])[^>]*>([^<]*)</g)) texts.add(m[1].trim());
    for (const m of html.matchAll(/<[^>]*\baria-label="([^"]*)"[^>]*\bdata-i18n-label/g)) texts.add(m[1]);
    return texts;
}

// The window's finished, singular translations in `lang`: source -> translation (the first one found).
function windowTexts(lang) {
    const ts = readFileSync(join(source, `translations/kelvane-tavro_${lang}.ts`), 'utf8');
    const found = new Map();
    for (const [message] of ts.matchAll(/<message>[\s\S]*?<\/message>/g)) {
        const s = message.match(/<source>([\s\S]*?)<\/source>/);
        const tr = message.match(/<translation>([\s\S]*?)<\/translation>/);
        if (!s || !tr || !tr[1]) continue;
        const key = unescapeXml(s[1]);
        if (!found.has(key)) found.set(key, unescapeXml(tr[1]));
    }
    return found;
}

function placeholders(text) {
    return (text.match(/%\d/g) || []).sort();
}

describe('the page catalogues', () => {
    const texts = pageTexts();

    test('the page marks its texts, and speaks the languages the window speaks', () => {
        assert.ok(texts.size >= 60, `the page marks ${texts.size} texts`);
        for (const must of ['Screen', 'Disconnect', 'Connecting to %1…', 'Balanced', "This browser's name"])
            assert.ok(texts.has(must), `"${must}" is marked for translation`);
        const windowLanguages = readdirSync(join(source, 'translations'))
            .map((f) => f.match(/^kelvane-tavro_(.+)\.ts$/)?.[1]).filter(Boolean).sort();
        assert.deepEqual([...languages].sort(), windowLanguages);
    });

    for (const lang of languages) {
        test(`${lang}: every text translated, placeholders kept, the window's words reused`, () => {
            assert.ok(built && existsSync(join(built, `${lang}.json`)), `the build made ${built}/${lang}.json`);
            const catalogue = JSON.parse(readFileSync(join(built, `${lang}.json`), 'utf8'));
            const window = windowTexts(lang);
            const own = JSON.parse(readFileSync(join(source, `app/web/i18n/${lang}.json`), 'utf8'));
            const problems = [];
            for (const text of texts) {
                const tr = catalogue[text];
                if (typeof tr !== 'string' || !tr.trim()) problems.push(`missing: ${JSON.stringify(text)}`);
                else if (placeholders(tr).join() !== placeholders(text).join())
                    problems.push(`placeholders of ${JSON.stringify(text)}: ${JSON.stringify(tr)}`);
                else if (window.has(text) && window.get(text) !== tr)
                    problems.push(`not the window's words: ${JSON.stringify(text)}`);
            }
            for (const text of Object.keys(catalogue))
                if (!texts.has(text)) problems.push(`not a text of the page: ${JSON.stringify(text)}`);
            for (const text of Object.keys(own)) {
                if (!texts.has(text)) problems.push(`app/web/i18n/${lang}.json: unused ${JSON.stringify(text)}`);
                if (window.has(text)) problems.push(`app/web/i18n/${lang}.json: the window has ${JSON.stringify(text)}`);
            }
            assert.deepEqual(problems, []);
        });
    }
});

test('the page with every catalogue stays within 300 KB', () => {
    const served = /\.(html|css|js|svg|png|webmanifest)$/;
    const walk = (dir) => readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
        e.isDirectory() ? walk(join(dir, e.name)) : served.test(e.name) ? [join(dir, e.name)] : []);
    const files = [...walk(join(source, 'app/web')), ...languages.map((l) => join(built, `${l}.json`))];
    const bytes = files.reduce((sum, f) => sum + statSync(f).size, 0);
    assert.ok(bytes <= 300 * 1024, `${bytes} bytes in ${files.length} files`);
});

describe('t() and the choice of language', () => {
    const cases = [
        [['de-DE', 'en'], 'de'], [['de-AT'], 'de'], [['pt-BR'], 'pt_BR'], [['pt-PT'], 'pt_BR'],
        [['zh-CN'], 'zh_CN'], [['zh'], 'zh_CN'], [['zh-TW', 'ja'], 'ja'], [['en-GB', 'fr'], 'en'],
        [['nl', 'it-IT'], 'it'], [['ko'], 'en'], [[], 'en'], [undefined, 'en'], [[42, 'PL'], 'pl'],
    ];
    for (const [preferred, expected] of cases)
        test(`${JSON.stringify(preferred)} picks ${expected}`, () => assert.equal(pickLanguage(preferred), expected));

    test('placeholders are filled once, in any order, and a missing argument stays visible', () => {
        assert.equal(t('Connecting to %1…', 'Office'), 'Connecting to Office…');
        assert.equal(t('%1 could not share its screen: %2', '%2 box', 'busy'), '%2 box could not share its screen: busy');
        assert.equal(t('%2 then %1', 'a', 'b'), 'b then a');
        assert.equal(t('Sent %1'), 'Sent %1');
        assert.equal(t('toString'), 'toString', 'an inherited property is no translation');
    });
});
