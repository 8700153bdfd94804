#include "api/key_names.h"

#include <QHash>

// X headers last: their macros break Qt headers included after them.
#include <X11/X.h>
#include <X11/keysym.h>

namespace tavro {

namespace {
const QHash<QString, KeySym>& namedKeys()
{
    static const QHash<QString, KeySym> table = [] {
        QHash<QString, KeySym> t{
            {QStringLiteral("Enter"), XK_Return},      {QStringLiteral("Tab"), XK_Tab},
            {QStringLiteral("Space"), XK_space},       {QStringLiteral("Backspace"), XK_BackSpace},
            {QStringLiteral("Escape"), XK_Escape},     {QStringLiteral("Delete"), XK_Delete},
            {QStringLiteral("Insert"), XK_Insert},     {QStringLiteral("Home"), XK_Home},
            {QStringLiteral("End"), XK_End},           {QStringLiteral("PageUp"), XK_Prior},
            {QStringLiteral("PageDown"), XK_Next},     {QStringLiteral("ArrowLeft"), XK_Left},
            {QStringLiteral("ArrowRight"), XK_Right},  {QStringLiteral("ArrowUp"), XK_Up},
            {QStringLiteral("ArrowDown"), XK_Down},    {QStringLiteral("CapsLock"), XK_Caps_Lock},
            {QStringLiteral("PrintScreen"), XK_Print}, {QStringLiteral("Shift"), XK_Shift_L},
            {QStringLiteral("Control"), XK_Control_L}, {QStringLiteral("Alt"), XK_Alt_L},
            {QStringLiteral("Meta"), XK_Super_L},
        };
        for (int i = 1; i <= 12; ++i)
            t.insert(QStringLiteral("F%1").arg(i), XK_F1 + KeySym(i - 1));
        return t;
    }();
    return table;
}

KeySym single(const QString& name)
{
    const QList<uint> codePoints = name.toUcs4();
    return codePoints.size() == 1 ? KeyNames::forCodePoint(codePoints.front()) : NoSymbol;
}
} // namespace

unsigned long KeyNames::keysym(const QString& name)
{
    if (const auto it = namedKeys().find(name); it != namedKeys().end())
        return *it;
    const QString lower = name.toLower();
    if (const auto it = namedKeys().find(lower); it != namedKeys().end())
        return *it;
    return single(lower);
}

unsigned long KeyNames::forCodePoint(char32_t codePoint)
{
    switch (codePoint) {
    case U'\n':
    case U'\r':
        return XK_Return;
    case U'\t':
        return XK_Tab;
    case U'\b':
        return XK_BackSpace;
    default:
        break;
    }
    if (codePoint < 0x20 || (codePoint >= 0x7f && codePoint < 0xa0) || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint < 0xe000))
        return NoSymbol;
    // Latin-1 keysyms equal their code points; every other character has the keysym 0x1000000 + code point.
    return codePoint < 0x100 ? KeySym(codePoint) : KeySym(0x1000000 + codePoint);
}

bool KeyNames::isModifier(unsigned long keysym)
{
    return keysym == XK_Shift_L || keysym == XK_Control_L || keysym == XK_Alt_L || keysym == XK_Super_L;
}

} // namespace tavro
