// The page in the browser's language. The catalogues (/i18n/<code>.json) map each English text of the page
// to its translation; they are built from the program's own translations, so a text the window shows too
// reads the same here. English is the source text and has no catalogue.
//
//   await loadLanguage()      once, before the page shows: picks the language from navigator.languages,
//                             loads its catalogue and translates the texts marked in the HTML.
//   t(text, ...args)          `text` in the page's language, with %1, %2… replaced by args (a translation
//                             may reorder them). A text the catalogue lacks stays English.
//   tNoop(text)               `text` unchanged; marks it for the catalogues (shown later with t(text)).

export const languages = ['de', 'fr', 'es', 'pt_BR', 'it', 'pl', 'zh_CN', 'ja'];

let table = {};
let current = 'en';

// The first of `preferred` (BCP 47 tags, best first) that the page speaks, as a catalogue code; 'en' when
// none is. "pt-BR" is pt_BR, "de-AT" falls back to de, "zh" and "zh-Hans" to zh_CN, "pt" to pt_BR;
// "zh-TW" and "zh-Hant" are skipped.
export function pickLanguage(preferred) {
    for (const tag of Array.isArray(preferred) ? preferred : []) {
        if (typeof tag !== 'string') continue;
        const parts = tag.toLowerCase().split('-');
        if (parts[0] === 'en') return 'en';
        const exact = languages.find((l) => l.toLowerCase() === parts.slice(0, 2).join('_'));
        if (exact) return exact;
        if (parts[0] === 'zh') {
            // Traditional Chinese readers get their next choice, not the simplified script.
            if (!parts.some((p) => ['tw', 'hk', 'mo', 'hant'].includes(p))) return 'zh_CN';
            continue;
        }
        const base = languages.find((l) => l.split('_')[0] === parts[0]);
        if (base) return base;
    }
    return 'en';
}

export function language() {
    return current;
}

// Marks `text` for the catalogues where it is kept in English and shown later through t().
export function tNoop(text) {
    return text;
}

export function t(text, ...args) {
    const own = Object.prototype.hasOwnProperty.call(table, text) ? table[text] : null;
    const s = typeof own === 'string' && own ? own : text;
    // One pass, so a %2 inside an argument (a host's name) is never replaced in turn.
    return s.replace(/%(\d)/g, (m, n) => (n >= 1 && n <= args.length ? String(args[n - 1]) : m));
}

// Elements with data-i18n get their text translated; data-i18n-label does the same for aria-label.
export function translateDocument(root = document) {
    for (const e of root.querySelectorAll('[data-i18n]')) e.textContent = t(e.textContent.trim());
    for (const e of root.querySelectorAll('[data-i18n-label]')) e.setAttribute('aria-label', t(e.getAttribute('aria-label')));
}

export async function loadLanguage(preferred = navigator.languages) {
    const code = pickLanguage(preferred);
    if (code !== 'en') {
        try {
            const response = await fetch(`/i18n/${code}.json`);
            const json = response.ok ? await response.json() : null;
            if (json && typeof json === 'object' && !Array.isArray(json)) {
                table = json;
                current = code;
            }
        } catch {
            // No catalogue: the page stays English.
        }
    }
    document.documentElement.lang = current.replace('_', '-');
    translateDocument();
    return current;
}
