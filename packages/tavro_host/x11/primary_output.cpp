/*
 * Looks up one monitor's rectangle through RandR and recognises the events that can change it. The
 * rectangle is read afresh on each call: first from the output RandR names as primary, then from
 * the others in the server's order, with the whole root window when none gives an area. The event
 * base returned when the events are selected must be handed to the event test, because RandR
 * numbers its events relative to it.
 */
#include "x11/primary_output.h"

#include <X11/extensions/Xrandr.h>

namespace tavro {

namespace {
// An empty result covers an unknown output, a disconnected one and one without a CRTC, so the
// caller needs only isEmpty() to go on to the next.
QRect crtcRect(Display* display, XRRScreenResources* resources, RROutput output)
{
    XRROutputInfo* info = XRRGetOutputInfo(display, resources, output);
    if (!info)
        return {};
    QRect rect;
    if (info->connection == RR_Connected && info->crtc != None) {
        if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, info->crtc)) {
            rect = QRect(crtc->x, crtc->y, int(crtc->width), int(crtc->height));
            XRRFreeCrtcInfo(crtc);
        }
    }
    XRRFreeOutputInfo(info);
    return rect;
}
} // namespace

QRect PrimaryOutput::rect(Display* display)
{
    const int screen = DefaultScreen(display);
    const QRect whole(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return whole;
    const Window root = RootWindow(display, screen);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return whole;
    QRect found;
    if (RROutput primary = XRRGetOutputPrimary(display, root))
        found = crtcRect(display, resources, primary);
    for (int i = 0; found.isEmpty() && i < resources->noutput; ++i)
        found = crtcRect(display, resources, resources->outputs[i]);
    XRRFreeScreenResources(resources);
    // A CRTC partly outside the root window (during a mode change) is cut to what can be read.
    found = found.intersected(whole);
    // With a 1920x1080 root, a 1280x1024 CRTC at x 1600 has become 320x1024 here.
    return found.isEmpty() ? whole : found;
}

int PrimaryOutput::watch(Display* display)
{
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return -1;
    XRRSelectInput(display, DefaultRootWindow(display),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    return eventBase;
}

bool PrimaryOutput::changedBy(XEvent& event, int randrEventBase)
{
    if (randrEventBase < 0)
        return false;
    if (event.type == randrEventBase + RRScreenChangeNotify) {
        // Without this, DisplayWidth and DisplayHeight keep the old size and rect() would cut to
        // it.
        XRRUpdateConfiguration(&event);
        return true;
    }
    // CRTC and output changes share this event number and differ only in their subtype.
    return event.type == randrEventBase + RRNotify;
}

} // namespace tavro
