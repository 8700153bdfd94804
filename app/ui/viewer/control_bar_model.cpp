/*
 * Derives the viewer bar's texts, colours, icons and menu entries from the inputs the page sets,
 * and works out which parts fit. Nothing derived is stored: each getter computes its answer on
 * reading, and the signals only tell the bindings to read again. The static functions hold the
 * rules on plain values, and members of the same name feed them the current state. For the layout,
 * measured widths go in through layoutFor, and the resulting pill choice comes back as the
 * compactPill input, which pillText then follows.
 */
#include "ui/viewer/control_bar_model.h"

#include "core/device_os.h"
#include "ui/shared/icon_painter.h"

#include <cmath>

namespace tavro {

ControlBarModel::ControlBarModel(QObject* parent) : QObject(parent) {}

std::optional<SessionState> ControlBarModel::parseState(const QString& name)
{
    // Compares against sessionStateName for each state, so the spelling of the names is kept in
    // one place.
    for (SessionState s : {SessionState::Connecting, SessionState::Streaming, SessionState::Reconnecting,
                           SessionState::Failed, SessionState::Closed})
        if (sessionStateName(s) == name)
            return s;
    return std::nullopt;
}

SessionState ControlBarModel::sessionState() const
{
    // A name that matches no state counts as Connecting, which gives a grey pill that does not
    // pulse.
    return parseState(m_state).value_or(SessionState::Connecting);
}

QString ControlBarModel::pillText(SessionState state, double fps, int rttMs, double kbps, bool compact,
                                  bool stalled)
{
    switch (state) {
    case SessionState::Connecting:
        return tr("Connecting");
    case SessionState::Streaming:
        if (stalled)
            return compact ? tr("Stalled") : tr("Connection stalled…");
        // Compact keeps the round trip alone. The full text rounds the rate before comparing it
        // with idleFps: 1.4 reads "Idle", 1.6 reads "2 fps". 12340 kbps is shown as 12.3 Mb/s.
        if (compact)
            return tr("%1 ms").arg(rttMs);
        //: %1 is the pictures per second, %2 the round trip in milliseconds, %3 the rate
        return tr("%1 · %2 ms · %3 Mb/s")
            .arg(std::round(fps) <= idleFps ? tr("Idle")
                                            : tr("%1 fps").arg(QString::number(std::round(fps), 'f', 0)))
            .arg(rttMs)
            .arg(QString::number(kbps / 1000.0, 'f', 1));
    case SessionState::Reconnecting:
        return tr("Reconnecting");
    case SessionState::Failed:
        return tr("Failed");
    case SessionState::Closed:
        return tr("Closed");
    }
    return {};
}

QColor ControlBarModel::pillColor(SessionState state, int rttMs, bool stalled)
{
    // Tested before `stalled`, so a stall flag still set while reconnecting leaves the pill grey.
    if (state != SessionState::Streaming)
        return QColor::fromRgba(grey);
    if (stalled)
        return QColor::fromRgba(amber);
    if (rttMs < 30)
        return QColor::fromRgba(green);
    if (rttMs < 90)
        return QColor::fromRgba(amber);
    return QColor::fromRgba(red);
}

QString ControlBarModel::qualityDetail(QualityPreset preset)
{
    if (preset == QualityPreset::Auto)
        return tr("adapts to Wi-Fi");
    const QualityParams p = Quality::params(preset);
    // A maximum width of 0 means the picture is not scaled down; 60 fps with a width of 1920 gives
    // "60 fps · 1920px".
    const QString size = p.maxWidth == 0 ? QStringLiteral("native") : QStringLiteral("%1px").arg(p.maxWidth);
    //: %1 is the pictures per second, %2 the picture size
    return tr("%1 fps · %2").arg(p.fps).arg(size);
}

void ControlBarModel::setPreset(const QString& name)
{
    if (name == m_preset)
        return;
    m_preset = name;
    // Both signals are needed: qualityEntries listens to presetChanged alone, while the preset and
    // its label listen to `changed`.
    Q_EMIT presetChanged();
    Q_EMIT changed();
}

void ControlBarModel::setWindowWidth(double width)
{
    if (width == m_windowWidth)
        return;
    // Read before the new width is stored, because narrow() looks at m_windowWidth. Going from 600
    // to 550 emits narrowChanged, from 550 to 500 only `changed`.
    const bool wasNarrow = narrow();
    m_windowWidth = width;
    if (narrow() != wasNarrow)
        Q_EMIT narrowChanged();
    Q_EMIT changed();
}

void ControlBarModel::setH264(bool on)
{
    if (on == m_h264)
        return;
    m_h264 = on;
    // The preset stays the same, but the menu's list depends on m_h264, and this is the signal
    // that makes qualityEntries rebuild.
    Q_EMIT presetChanged();
    Q_EMIT changed();
}

QString ControlBarModel::osIcon() const
{
    return IconPainter::osIcon(Os::parse(m_peerOs));
}

QString ControlBarModel::pillText() const
{
    return pillText(sessionState(), m_fps, m_rttMs, m_kbps, narrow() || m_collapsed || m_compactPill,
                    m_stalled);
}

QString ControlBarModel::pillCompactText() const
{
    // Independent of m_compactPill on purpose: measuring pillText instead would make the width
    // depend on the layout decision it is measured for.
    return pillText(sessionState(), m_fps, m_rttMs, m_kbps, true, m_stalled);
}

QColor ControlBarModel::pillColor() const
{
    return pillColor(sessionState(), m_rttMs, m_stalled);
}

bool ControlBarModel::pillPulse() const
{
    return sessionState() == SessionState::Streaming && !m_stalled;
}

QString ControlBarModel::scaleIcon() const
{
    // Icon and tooltip show what a click leads to, while scaleLabel names the mode in use now.
    return m_oneToOne ? QStringLiteral("fit_screen") : QStringLiteral("crop_free");
}

QString ControlBarModel::scaleTooltip() const
{
    return m_oneToOne ? tr("Fit to window") : tr("Actual size (1:1)");
}

QString ControlBarModel::scaleLabel() const
{
    return m_oneToOne ? QStringLiteral("1:1") : tr("Fit");
}

QString ControlBarModel::qualityLabel() const
{
    return Quality::label(Quality::parse(m_preset));
}

QVariantList ControlBarModel::qualityEntries() const
{
    // If the menu leaves out the current preset, no entry is marked as current.
    const QualityPreset current = Quality::parse(m_preset);
    QVariantList out;
    for (QualityPreset p : Quality::menu(m_h264))
        out << QVariantMap{{QStringLiteral("name"), Quality::name(p)},
                           {QStringLiteral("label"), Quality::label(p)},
                           {QStringLiteral("detail"), qualityDetail(p)},
                           {QStringLiteral("current"), p == current}};
    return out;
}

QString ControlBarModel::sendTooltip() const
{
    return tr("Send files to %1 (or drag & drop onto the screen)").arg(m_peerName);
}

QString ControlBarModel::trackpadIcon() const
{
    return m_trackpad ? QStringLiteral("mouse") : QStringLiteral("touch");
}

QString ControlBarModel::trackpadTooltip() const
{
    return m_trackpad ? tr("Trackpad mode (tap to switch to direct touch)")
                      : tr("Direct touch (tap for trackpad)");
}

QString ControlBarModel::pointerIcon() const
{
    return m_hideCursor ? QStringLiteral("pointer_off") : QStringLiteral("pointer");
}

QString ControlBarModel::pointerTooltip() const
{
    return m_hideCursor ? tr("This PC's pointer is hidden, only the remote pointer shows (click to show it)")
                        : tr("Hide this PC's pointer over the remote screen");
}

QString ControlBarModel::fullscreenIcon() const
{
    return m_fullscreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen");
}

QString ControlBarModel::fullscreenTooltip() const
{
    // Every key goes to the remote, F11 included: the chord is the way out.
    return m_fullscreen ? tr("Exit fullscreen (%1)").arg(escapeChordText())
                        : tr("Fullscreen (%1 leaves it)").arg(escapeChordText());
}

QString ControlBarModel::getFileTooltip() const
{
    // Says what the grab does on the host: it presses the copy shortcut there and borrows the clipboard.
    const QString name = m_peerName.isEmpty() ? tr("the remote screen") : m_peerName;
    // The one argument fills both places marked %1.
    return tr("Get file: select a file on %1 first. This presses the copy shortcut there (never in a "
              "terminal), copies the selected files to your Desktop and puts the clipboard of %1 "
              "back as it was.")
        .arg(name);
}

QString ControlBarModel::keyboardTooltip() const
{
    return tr("On-screen keyboard. Every key goes to the remote device; press %1 together to "
              "give the keyboard back to this device")
        .arg(escapeChordText());
}

QVariantList ControlBarModel::shortcutEntries() const
{
    const bool apple = Os::isApple(Os::parse(m_peerOs));
    // Only the label is translated; the name is an identifier that is handed back to send the
    // shortcut, so it must stay the same in every language and for every host system.
    const auto entry = [](const char* name, const QString& label, const char* icon) {
        return QVariantMap{{QStringLiteral("name"), QString::fromLatin1(name)},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    return {
        entry("controlAltDelete", tr("Send Ctrl+Alt+Del"), "keyboard"),
        entry("lockScreen", apple ? tr("Send lock screen (Ctrl+Cmd+Q)") : tr("Send lock screen (Super+L)"),
              "shield"),
        entry("switchWindow", apple ? tr("Send switch window (Cmd+Tab)") : tr("Send switch window (Alt+Tab)"),
              "screen_share"),
    };
}

QString ControlBarModel::releaseLabel() const
{
    return tr("Release keyboard (%1)").arg(escapeChordText());
}

int ControlBarModel::fittingButtons(double room, const QList<double>& widths, double spacing)
{
    int count = 0;
    double used = 0;
    for (double w : widths) {
        used += spacing + w;
        // An exact fit still counts. With room 100, spacing 8 and widths 40, 60, 10 the sums are
        // 48 and 116, so the answer is 1, although the last button alone would have fitted.
        if (used > room)
            break;
        ++count;
    }
    return count;
}

int ControlBarModel::fittingCount(double room, const QVariantList& widths, double spacing) const
{
    QList<double> values;
    values.reserve(widths.size());
    for (const QVariant& w : widths)
        values << w.toDouble();
    return fittingButtons(room, values, spacing);
}

ControlBarModel::BarLayout ControlBarModel::barLayout(double room, const BarParts& parts, bool narrow)
{
    // Each part counts in exactly one look, and a hidden identity takes no width.
    const auto total = [&](const BarLayout& l) {
        return parts.fixed + (l.identity ? parts.identity - l.identityCut : 0) +
               (l.widePill ? parts.widePill : parts.compactPill) +
               (l.disconnectLabel ? parts.labelledDisconnect : parts.iconDisconnect);
    };
    const auto done = [&](BarLayout l) {
        l.used = total(l);
        return l;
    };
    BarLayout l;
    // Each step keeps the savings of the one before. Take fixed 300, identity 150 (minimum 60),
    // pill 200 or 80, Disconnect 120 or 40: the full look needs 770. Room 600 ends with the
    // compact pill and the bare icon at 570. Room 520 also cuts 50 from the name. Room 470 would
    // need a cut of 100, more than the 90 allowed, so the identity goes and 420 is used.
    if (!narrow) {
        if (total(l) <= room)
            return done(l);
        l.widePill = false;
        if (total(l) <= room)
            return done(l);
        l.disconnectLabel = false;
        if (total(l) <= room)
            return done(l);
        // Exactly the excess is cut, so the bar then fills `room` completely.
        const double cut = total(l) - room;
        if (cut <= parts.identity - parts.identityMin) {
            l.identityCut = cut;
            return done(l);
        }
    }
    // Shared by narrow windows and by rooms too small for the shortest name. The last 0 is a
    // placeholder that done() replaces, and the width it fills in may exceed `room`.
    return done({false, 0, false, false, 0});
}

QVariantMap ControlBarModel::layoutFor(double room, const QVariantMap& parts, bool narrow) const
{
    // A missing key reads as 0, so a part whose name is misspelt in QML would count as taking no
    // space.
    const auto part = [&](const char* name) { return parts.value(QLatin1String(name)).toDouble(); };
    // The values fill BarParts by position: their order must match the order in which the struct
    // declares its fields.
    const BarLayout l = barLayout(room,
                                  {part("fixed"), part("identity"), part("identityMin"), part("widePill"),
                                   part("compactPill"), part("labelledDisconnect"), part("iconDisconnect")},
                                  narrow);
    return {{QStringLiteral("identity"), l.identity},
            {QStringLiteral("identityCut"), l.identityCut},
            {QStringLiteral("widePill"), l.widePill},
            {QStringLiteral("disconnectLabel"), l.disconnectLabel},
            {QStringLiteral("used"), l.used}};
}

} // namespace tavro
