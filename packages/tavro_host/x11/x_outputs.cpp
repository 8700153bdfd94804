/*
 * Lists the active monitors and turns an output choice into a rectangle of the root window. The
 * list is built anew on each call and settles which entry is primary, so that resolving a choice
 * is one walk over it. PrimaryOutput steps in twice: to pick the primary entry when RandR marks
 * none, and to supply the rectangle when the list is empty.
 */
#include "x11/x_outputs.h"

#include "x11/primary_output.h"

#include <X11/extensions/Xrandr.h>

namespace tavro::XOutputs {

namespace {
QRect wholeScreen(Display* display)
{
    const int screen = DefaultScreen(display);
    return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

bool hasMonitors(Display* display)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Monitors came with RandR 1.5, so 1.4 is turned down while 1.5 and 2.0 pass.
    return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 5));
}
} // namespace

QList<Output> list(Display* display)
{
    QList<Output> outputs;
    if (!hasMonitors(display))
        return outputs;
    int count = 0;
    // True leaves out inactive monitors.
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    if (!monitors)
        return outputs;
    const QRect whole = wholeScreen(display);
    int primary = -1;
    for (int i = 0; i < count && outputs.size() < maxOutputs; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        const QRect rect = QRect(m.x, m.y, m.width, m.height).intersected(whole);
        char* name = m.name != None ? XGetAtomName(display, m.name) : nullptr;
        if (!rect.isEmpty() && name) {
            // The index is the place in `outputs`, not `i`, since skipped monitors shift it: if
            // monitor 0 is skipped and monitor 1 is primary, this stores 0.
            if (m.primary && primary < 0)
                primary = int(outputs.size());
            outputs.append({QString::fromUtf8(name), rect, false});
        }
        if (name)
            XFree(name);
    }
    XRRFreeMonitors(monitors);
    if (outputs.isEmpty())
        return outputs;
    if (primary < 0) {
        const QRect rect = PrimaryOutput::rect(display);
        for (qsizetype i = 0; i < outputs.size() && primary < 0; ++i)
            if (outputs[i].rect == rect)
                primary = int(i);
    }
    // With no match `primary` is still -1, which becomes entry 0.
    outputs[std::max(primary, 0)].primary = true;
    return outputs;
}

ResolvedOutput resolve(Display* display, const OutputChoice& choice)
{
    if (choice.kind == OutputChoice::Kind::All)
        return {wholeScreen(display), false};
    const QList<Output> outputs = list(display);
    QRect primary;
    for (const Output& o : outputs) {
        if (choice.kind == OutputChoice::Kind::Named && o.name == choice.name)
            return {o.rect, false};
        // Remembered during the search, so a name that is not found needs no second pass.
        if (o.primary)
            primary = o.rect;
    }
    if (primary.isEmpty())
        primary = PrimaryOutput::rect(display);
    // A named choice gets this far only when no monitor matched, so the flag reports it as lost.
    return {primary, choice.kind == OutputChoice::Kind::Named};
}

} // namespace tavro::XOutputs
