#pragma once

// Which part of the X screen a viewer sees and points at: the primary output (the default), one monitor by
// its RandR name, or the whole screen.

#include <QRect>
#include <QString>

namespace tavro {

struct OutputChoice {
    enum class Kind { Primary, Named, All };
    Kind kind = Kind::Primary;
    QString name; // Named only

    bool operator==(const OutputChoice&) const = default;
};

// One monitor of the screen.
struct XOutput {
    QString name;
    QRect rect; // root-window pixels, cut to the screen
    bool primary = false;
};

// What a choice came to on the screen as it is now.
struct ResolvedOutput {
    QRect rect;        // root-window pixels
    bool lost = false; // the named monitor is gone: `rect` is the primary output's
};

} // namespace tavro
