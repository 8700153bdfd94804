/*
 * Decides from a window's two names whether it belongs to a known terminal. isTerminalWindow
 * passes the instance and then the class name to listed, which scans a fixed table; nothing is
 * stored between calls.
 */
#include "host/terminal_window.h"

#include <algorithm>
#include <iterator>

namespace tavro {

namespace {
// Instance or class names, lower case, as the terminals set them.
constexpr QLatin1String terminals[] = {
    QLatin1String("xterm"),
    QLatin1String("uxterm"),
    QLatin1String("urxvt"),
    QLatin1String("rxvt"),
    QLatin1String("gnome-terminal"),
    QLatin1String("gnome-terminal-server"),
    QLatin1String("org.gnome.terminal"),
    QLatin1String("kgx"),
    QLatin1String("org.gnome.console"),
    QLatin1String("konsole"),
    QLatin1String("xfce4-terminal"),
    QLatin1String("alacritty"),
    QLatin1String("kitty"),
    QLatin1String("foot"),
    QLatin1String("footclient"),
    QLatin1String("tilix"),
    QLatin1String("terminator"),
    QLatin1String("terminology"),
    QLatin1String("lxterminal"),
    QLatin1String("mate-terminal"),
    QLatin1String("qterminal"),
    QLatin1String("sakura"),
    QLatin1String("guake"),
    QLatin1String("tilda"),
    QLatin1String("yakuake"),
    QLatin1String("st"),
    QLatin1String("st-256color"),
    QLatin1String("wezterm"),
    QLatin1String("org.wezfurlong.wezterm"),
    QLatin1String("cool-retro-term"),
    QLatin1String("deepin-terminal"),
    QLatin1String("io.elementary.terminal"),
    QLatin1String("mlterm"),
    QLatin1String("eterm"),
    QLatin1String("aterm"),
    QLatin1String("roxterm"),
    QLatin1String("com.mitchellh.ghostty"),
    QLatin1String("ghostty"),
};

// A linear scan is enough for a table this short. A new terminal needs just one more entry in it.
bool listed(const QString& name)
{
    // The whole name has to match, which short entries such as "st" depend on: "ST" matches it,
    // while "steam" does not.
    return std::any_of(std::begin(terminals), std::end(terminals),
                       [&](QLatin1String t) { return name.compare(t, Qt::CaseInsensitive) == 0; });
}
} // namespace

bool isTerminalWindow(const QString& instance, const QString& className)
{
    // Either name is enough: a window whose instance was renamed to "notes" but whose class is
    // still "Alacritty" counts as a terminal.
    return listed(instance) || listed(className);
}

} // namespace tavro
