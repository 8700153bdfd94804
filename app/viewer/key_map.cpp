#include "viewer/key_map.h"

#include <QHash>

namespace tavro::KeyMap {

namespace {

const QHash<int, QString>& named()
{
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t{
            {Qt::Key_Return, QStringLiteral("Enter")},
            {Qt::Key_Enter, QStringLiteral("Enter")}, // on the numeric keypad
            {Qt::Key_Tab, QStringLiteral("Tab")},
            {Qt::Key_Backtab, QStringLiteral("Tab")}, // Qt's code for Tab while Shift is held
            {Qt::Key_Backspace, QStringLiteral("Backspace")},
            {Qt::Key_Escape, QStringLiteral("Escape")},
            {Qt::Key_Delete, QStringLiteral("Delete")},
            {Qt::Key_Space, QStringLiteral("Space")},
            {Qt::Key_Up, QStringLiteral("ArrowUp")},
            {Qt::Key_Down, QStringLiteral("ArrowDown")},
            {Qt::Key_Left, QStringLiteral("ArrowLeft")},
            {Qt::Key_Right, QStringLiteral("ArrowRight")},
            {Qt::Key_Home, QStringLiteral("Home")},
            {Qt::Key_End, QStringLiteral("End")},
            {Qt::Key_PageUp, QStringLiteral("PageUp")},
            {Qt::Key_PageDown, QStringLiteral("PageDown")},
            {Qt::Key_Insert, QStringLiteral("Insert")},
            {Qt::Key_CapsLock, QStringLiteral("CapsLock")},
            {Qt::Key_Shift, QStringLiteral("Shift")},
            {Qt::Key_Control, QStringLiteral("Control")},
            {Qt::Key_Alt, QStringLiteral("Alt")},
            {Qt::Key_Meta, QStringLiteral("Meta")},
            // X11 reports the Windows/Command key as Super.
            {Qt::Key_Super_L, QStringLiteral("Meta")},
            {Qt::Key_Super_R, QStringLiteral("Meta")},
            {Qt::Key_Print, QStringLiteral("PrintScreen")},
        };
        for (int n = 1; n <= 12; ++n)
            t.insert(Qt::Key_F1 + n - 1, QStringLiteral("F%1").arg(n));
        return t;
    }();
    return table;
}

// Qt gives keys that stand for a character the code of that character (in upper case for letters); every
// other key has a code from 0x01000000 on.
constexpr int firstSpecialKey = 0x01000000;

} // namespace

std::optional<QString> nameOf(int qtKey)
{
    const auto it = named().constFind(qtKey);
    if (it != named().constEnd())
        return *it;
    if (qtKey <= 0 || qtKey >= firstSpecialKey)
        return std::nullopt;
    const char32_t code = char32_t(qtKey);
    const QString label = QString::fromUcs4(&code, 1);
    // A lone surrogate or a non-character is not a label.
    if (label.isEmpty() || !QChar::isPrint(code))
        return std::nullopt;
    return label.toLower();
}

QString translate(const QString& name, DeviceOs remote, DeviceOs local)
{
    if (Os::isApple(remote) == Os::isApple(local))
        return name;
    if (name == QLatin1String("Meta"))
        return QStringLiteral("Control");
    if (name == QLatin1String("Control"))
        return QStringLiteral("Meta");
    return name;
}

int namedCount()
{
    return int(named().size());
}

} // namespace tavro::KeyMap
