#pragma once

// One session's way of reading the screen, as the capture thread sees it: the X display through MIT-SHM,
// or a Wayland desktop through the portal's PipeWire stream. Pixels are 32-bit BGRX (byte order B, G, R, X)
// with the cursor drawn in.
//
// Used only by the capture thread that opened it, which waits for `fd` to become readable and then asks
// `takeChanges` what happened; `grab` makes `pixels` the newest picture of the screen, valid until the next
// `grab` or the end of the source.

#include "api/output_choice.h"

#include <cstdint>

namespace tavro {

class ScreenSource {
public:
    virtual ~ScreenSource() = default;

    // Readable when changes wait for `takeChanges`.
    virtual int fd() const = 0;
    // Reads what waits without blocking. True when the picture (content, cursor or size) changed since the
    // last `grab`.
    virtual bool takeChanges() = 0;
    // True when the pointer moved since the last look or grab, for sources that are not told about moves.
    virtual bool pointerMoved() = 0;
    // Makes the newest picture readable through `pixels`. False when there is none to read.
    virtual bool grab() = 0;
    // False once the screen can no longer be captured; the source is then of no further use.
    virtual bool valid() const = 0;

    // Sources of several monitors (X11) capture the one chosen; others show their one picture whatever the
    // choice. `choose` is false when the chosen picture cannot be made; `resolved` is the rectangle captured
    // now (empty: the whole picture) and whether the chosen monitor was lost; `recheck` looks again where the
    // chosen monitor is and is true when that changed.
    virtual bool choose(const OutputChoice&) { return true; }
    virtual ResolvedOutput resolved() const { return {}; }
    virtual bool recheck() { return false; }

    virtual const uint8_t* pixels() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int stride() const = 0;
};

} // namespace tavro
