#pragma once

#include "core/quality_preset.h"
#include "core/shared_enums.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// What the viewer's control bar shows: the status pill, and each button's icon, tooltip (also its accessible
// label) and text label, from what the page and its session tell it. It holds no connection logic: the bar
// calls the page's actions. The page sets the inputs on every change; every output notifies `changed`.
// Main thread.
class ControlBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Inputs.
    Q_PROPERTY(QString state MEMBER m_state NOTIFY changed) // the session's state by name: "streaming", …
    Q_PROPERTY(double fps MEMBER m_fps NOTIFY changed)
    Q_PROPERTY(int rttMs MEMBER m_rttMs NOTIFY changed)
    Q_PROPERTY(double kbps MEMBER m_kbps NOTIFY changed)
    Q_PROPERTY(bool stalled MEMBER m_stalled NOTIFY changed) // streaming, yet nothing arrives (frozen)
    Q_PROPERTY(QString preset READ preset WRITE setPreset NOTIFY changed) // by name: "auto", …
    Q_PROPERTY(bool h264 READ h264 WRITE setH264 NOTIFY changed) // the pictures are H.264: Fluid is offered
    Q_PROPERTY(QString peerName MEMBER m_peerName NOTIFY changed)
    Q_PROPERTY(QString peerOs MEMBER m_peerOs NOTIFY changed) // by name: "windows", …
    Q_PROPERTY(bool oneToOne MEMBER m_oneToOne NOTIFY changed)
    Q_PROPERTY(bool trackpad MEMBER m_trackpad NOTIFY changed)
    Q_PROPERTY(bool hideCursor MEMBER m_hideCursor NOTIFY changed)
    Q_PROPERTY(bool fullscreen MEMBER m_fullscreen NOTIFY changed)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool collapsed MEMBER m_collapsed NOTIFY changed)
    // The bar has no room for the full statistics (barLayout's widePill is false): the pill turns compact.
    Q_PROPERTY(bool compactPill MEMBER m_compactPill NOTIFY changed)

    // Outputs.
    // Its own signal: the bar's layout follows it, and sets compactPill, which notifies `changed`.
    Q_PROPERTY(bool narrow READ narrow NOTIFY narrowChanged)
    Q_PROPERTY(QString osIcon READ osIcon NOTIFY changed)
    Q_PROPERTY(QString pillText READ pillText NOTIFY changed)
    Q_PROPERTY(QColor pillColor READ pillColor NOTIFY changed)
    Q_PROPERTY(bool pillPulse READ pillPulse NOTIFY changed)
    Q_PROPERTY(QString scaleIcon READ scaleIcon NOTIFY changed)
    Q_PROPERTY(QString scaleTooltip READ scaleTooltip NOTIFY changed)
    Q_PROPERTY(QString scaleLabel READ scaleLabel NOTIFY changed)
    Q_PROPERTY(QString qualityLabel READ qualityLabel NOTIFY changed)
    // Rebuilt only when the preset changes, so that an open menu is not rebuilt by every statistics tick.
    Q_PROPERTY(QVariantList qualityEntries READ qualityEntries NOTIFY presetChanged)
    Q_PROPERTY(QString sendTooltip READ sendTooltip NOTIFY changed)
    Q_PROPERTY(QString trackpadIcon READ trackpadIcon NOTIFY changed)
    Q_PROPERTY(QString trackpadTooltip READ trackpadTooltip NOTIFY changed)
    Q_PROPERTY(QString pointerIcon READ pointerIcon NOTIFY changed)
    Q_PROPERTY(QString pointerTooltip READ pointerTooltip NOTIFY changed)
    Q_PROPERTY(QString fullscreenIcon READ fullscreenIcon NOTIFY changed)
    Q_PROPERTY(QString fullscreenTooltip READ fullscreenTooltip NOTIFY changed)
    Q_PROPERTY(QString getFileTooltip READ getFileTooltip NOTIFY changed)
    Q_PROPERTY(QString keyboardTooltip READ keyboardTooltip CONSTANT)
    // The overflow menu's system shortcuts for the host ({name, label, icon}; names as
    // ViewerPageModel::sendShortcut takes them), labelled with the host system's keys.
    Q_PROPERTY(QVariantList shortcutEntries READ shortcutEntries NOTIFY changed)
    Q_PROPERTY(QString releaseLabel READ releaseLabel CONSTANT)
    // The widest statistics text the pill shows in a wide bar: the pill is made that wide once, so that the
    // buttons after it never move when the figures change.
    Q_PROPERTY(QString pillWidestText READ pillWidestText CONSTANT)
    // The compact pill's text whether or not the pill is compact now: what the bar measures it by.
    Q_PROPERTY(QString pillCompactText READ pillCompactText NOTIFY changed)

public:
    // Windows narrower than this get a bar without the peer's identity and without button labels.
    static constexpr double narrowBelow = 560;
    static constexpr QRgb green = 0xFF10B981, amber = 0xFFF59E0B, red = 0xFFEF4444, grey = 0xFF9AA1B5;

    explicit ControlBarModel(QObject* parent = nullptr);

    // The widths of the bar's parts that always show, in each of their looks.
    struct BarParts {
        double fixed = 0; // Back, Hide, Send, the overflow button, both separators, the spacing among these
        double identity = 0;    // the peer's identity at its natural width, with the spacing before it
        double identityMin = 0; // the same with the name cut as short as it may be
        double widePill = 0;    // the pill's slot sized for the widest full statistics
        double compactPill = 0; // the same for the compact text shown now
        double labelledDisconnect = 0;
        double iconDisconnect = 0;
    };
    // What barLayout() keeps of those parts, and the width they then take.
    struct BarLayout {
        bool identity = true;
        double identityCut = 0; // pixels taken from the peer's name
        bool widePill = true;
        bool disconnectLabel = true;
        double used = 0;
    };
    // The richest look of the always-shown parts that fits in `room`: the statistics turn compact first, then
    // Disconnect loses its label, then the peer's name is cut, then the identity goes. A narrow window gets
    // the last look at once. When even that does not fit, the last look: the bar scrolls.
    static BarLayout barLayout(double room, const BarParts& parts, bool narrow);
    // barLayout() for QML: `parts` by the field names above; the answer as a map with the same names.
    Q_INVOKABLE QVariantMap layoutFor(double room, const QVariantMap& parts, bool narrow) const;

    // Frame rates at or under this (rounded) mean the remote screen did not change: the pill says "Idle".
    static constexpr double idleFps = 1;

    // The pill's text: full, or compact (narrow or collapsed bar). A `stalled` stream shows no figures: the
    // last ones describe a link that no longer delivers.
    static QString pillText(SessionState state, double fps, int rttMs, double kbps, bool compact,
                            bool stalled = false);
    // While streaming: green under 30 ms, amber under 90 ms, red from there, amber while `stalled`; grey in
    // every other state.
    static QColor pillColor(SessionState state, int rttMs, bool stalled = false);
    // The quality menu's grey detail: "adapts to Wi-Fi", or "{fps} fps · {width}px" / "… · native".
    static QString qualityDetail(QualityPreset preset);
    static std::optional<SessionState> parseState(const QString& name);

    QString preset() const { return m_preset; }
    void setPreset(const QString& name);
    bool h264() const { return m_h264; }
    void setH264(bool on);
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    bool narrow() const { return m_windowWidth < narrowBelow; }
    QString osIcon() const;
    QString pillText() const;
    QColor pillColor() const;
    bool pillPulse() const;
    QString scaleIcon() const;
    QString scaleTooltip() const;
    QString scaleLabel() const;
    QString qualityLabel() const;
    // One entry per preset of the menu (Fluid only with `h264`), in menu order: {name, label, detail,
    // current}.
    QVariantList qualityEntries() const;
    QString sendTooltip() const;
    QString trackpadIcon() const;
    QString trackpadTooltip() const;
    QString pointerIcon() const;
    QString pointerTooltip() const;
    QString fullscreenIcon() const;
    QString fullscreenTooltip() const;
    QString getFileTooltip() const;
    QString keyboardTooltip() const;
    QVariantList shortcutEntries() const;
    QString releaseLabel() const;
    // How the escape chord is written wherever it is shown.
    static QString escapeChordText() { return QStringLiteral("Ctrl+Alt+Shift"); }
    static QString pillWidestText() { return tr("888 fps · 8888 ms · 888.8 Mb/s"); }
    QString pillCompactText() const;

    // How many of the bar's optional buttons, in bar order, fit in `room` pixels when each takes its width
    // and `spacing` before it; the rest go into the overflow menu. A button that does not fit hides every
    // one after it too, so that the bar's order and the menu's order stay the same.
    static int fittingButtons(double room, const QList<double>& widths, double spacing);
    Q_INVOKABLE int fittingCount(double room, const QVariantList& widths, double spacing) const;

Q_SIGNALS:
    void changed();
    void presetChanged();
    void narrowChanged();

private:
    SessionState sessionState() const;

    QString m_state = QStringLiteral("connecting");
    double m_fps = 0;
    int m_rttMs = 0;
    bool m_stalled = false;
    double m_kbps = 0;
    QString m_preset = QStringLiteral("auto");
    bool m_h264 = false;
    QString m_peerName;
    QString m_peerOs = QStringLiteral("unknown");
    bool m_oneToOne = false;
    bool m_trackpad = false;
    bool m_hideCursor = false;
    bool m_fullscreen = false;
    double m_windowWidth = 1024;
    bool m_collapsed = false;
    bool m_compactPill = false;
};

} // namespace tavro
