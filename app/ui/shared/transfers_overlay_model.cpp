/*
 * Turns the newest records of a TransferManager into list rows and clears finished ones after a
 * delay. The manager's changed() leads to rebuild(), which brings m_rows in step and ends in
 * trackFinished(); that gives each finished row a deadline in m_leaveAt and sets the single-shot
 * m_sweep for the earliest one. sweep() dismisses what is due through the manager, whose change
 * starts the round again. Texts, icons and placement come from static functions that keep no
 * state. Dismissing and cancelling go to the manager, and the rows follow from its signal.
 */
#include "ui/shared/transfers_overlay_model.h"

#include "transfer/transfer_manager.h"
#include "ui/shared/format_bytes.h"
#include "ui/shared/reveal_file.h"
#include "ui/shared/theme_colors.h"
#include "ui/ui_layout.h"

#include <algorithm>
#include <cmath>

namespace tavro {

TransfersOverlayModel::TransfersOverlayModel(TransferManager* manager, QObject* parent,
                                             std::function<void(const QString&)> reveal)
    : QAbstractListModel(parent), m_reveal(reveal ? std::move(reveal) : revealFile)
{
    // The timer is set up before setManager(), which can already start it when the manager holds
    // finished records.
    m_sweep.setSingleShot(true);
    connect(&m_sweep, &QTimer::timeout, this, &TransfersOverlayModel::sweep);
    setManager(manager);
}

void TransfersOverlayModel::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (!m_held) {
        // Deadlines kept running while the panel was held, so each is renewed first:
        // trackFinished() keeps existing deadlines, and expired ones would make the rows vanish at
        // once. The call also restarts the timer, which sweep() leaves stopped if it fires during
        // a hold.
        for (QDeadlineTimer& at : m_leaveAt)
            at = QDeadlineTimer(m_linger);
        trackFinished();
    }
    Q_EMIT heldChanged();
}

// Rebuilds m_leaveAt from the current rows, so a raw pointer key does not stay behind once its row
// has gone. The timer is then set for the earliest deadline: with 6000 ms and 2500 ms left, it
// fires in 2500 ms.
void TransfersOverlayModel::trackFinished()
{
    QHash<const Transfer*, QDeadlineTimer> next;
    for (const std::shared_ptr<Transfer>& t : std::as_const(m_rows)) {
        if (t->finished())
            next.insert(t.get(), m_leaveAt.value(t.get(), QDeadlineTimer(m_linger)));
    }
    m_leaveAt = next;
    // -1 means that no deadline was found; an expired one reports 0 and makes the timer fire as
    // soon as it can.
    qint64 soonest = -1;
    for (const QDeadlineTimer& at : std::as_const(m_leaveAt))
        soonest = soonest < 0 ? at.remainingTime() : std::min(soonest, at.remainingTime());
    if (soonest < 0)
        m_sweep.stop();
    else
        m_sweep.start(int(std::max<qint64>(soonest, 0)));
}

void TransfersOverlayModel::sweep()
{
    if (m_held || !m_manager)
        return;
    // Collected first, because each dismissal can change m_rows and m_leaveAt through rebuild().
    // The shared pointers also keep the records alive until the loop ends.
    QList<std::shared_ptr<Transfer>> due;
    for (const std::shared_ptr<Transfer>& t : std::as_const(m_rows)) {
        if (m_leaveAt.contains(t.get()) && m_leaveAt.value(t.get()).hasExpired())
            due << t;
    }
    // Each dismissal changes the manager, which rebuilds the rows and schedules the next sweep.
    for (const std::shared_ptr<Transfer>& t : std::as_const(due))
        m_manager->dismiss(t);
    // Nothing was due, for instance because the coarse timer fired slightly early. No dismissal
    // will lead to a new schedule then, so it is set here.
    if (due.isEmpty())
        trackFinished();
}

void TransfersOverlayModel::setManager(TransferManager* manager)
{
    if (manager == m_manager)
        return;
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (m_manager) {
        connect(m_manager, &TransferManager::changed, this, &TransfersOverlayModel::rebuild);
        // The QPointer is already null when destroyed() is emitted, so this rebuild finds no
        // manager and empties the rows.
        connect(m_manager, &QObject::destroyed, this, &TransfersOverlayModel::rebuild);
    }
    rebuild();
}

// Records only ever join at the front of the manager's list or leave it, so the rows are brought in step by
// removing the rows that left and inserting the records that joined, keeping the delegates of the others.
void TransfersOverlayModel::rebuild()
{
    QList<std::shared_ptr<Transfer>> next;
    if (m_manager)
        next = m_manager->transfers().mid(0, maxRows);
    const int before = count();

    // Going backwards keeps the indexes still to be visited valid after a removal.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (next.contains(m_rows[i]))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // With rows D, C, B, A and a new record E, the list to reach is E, D, C, B: A was removed
    // above, E goes in at 0, and the rest match. Past the end, value(i) is a null pointer, so a
    // record that fills a freed last place is appended by the same path.
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (m_rows.value(i) == next[i])
            continue;
        if (m_rows.contains(next[i]))
            break; // moved: handled by the reset below
        beginInsertRows({}, int(i), int(i));
        m_rows.insert(i, next[i]);
        endInsertRows();
    }
    // Catches whatever the two loops could not bring in step, such as a changed order. Views then
    // lose their delegates, but the rows are right.
    if (m_rows != next) {
        beginResetModel();
        m_rows = next;
        endResetModel();
    }
    // rebuild() is not told which record changed, so every row is announced for all roles; this is
    // how progress and status reach the views.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1));
    trackFinished();
    // Emitted once, after the rows are final. A dismissed row replaced by an older record leaves
    // the count as it was, and nothing is emitted.
    if (count() != before)
        Q_EMIT countChanged();
}

int TransfersOverlayModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TransfersOverlayModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Transfer& t = *m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return t.name;
    case SubtitleRole:
        return subtitle(t);
    case IconRole:
        return iconName(t);
    case IconColorRole:
        return iconColor(t);
    case FinishedRole:
        return t.finished();
    case ProgressRole:
        return progress(t);
    case ProgressLabelRole:
        return progressLabel(t);
    case ProgressValueRole:
        return progressValue(t);
    case AccessibleNameRole:
        return accessibleName(t);
    case CanRevealRole:
        return canReveal(t);
    case CanDismissRole:
        return canDismiss(t);
    case CanCancelRole:
        return canCancel(t);
    default:
        return {};
    }
}

QHash<int, QByteArray> TransfersOverlayModel::roleNames() const
{
    return {{NameRole, "name"},
            {SubtitleRole, "subtitle"},
            {IconRole, "icon"},
            {IconColorRole, "iconColor"},
            {FinishedRole, "finished"},
            {ProgressRole, "progress"},
            {ProgressLabelRole, "progressLabel"},
            {ProgressValueRole, "progressValue"},
            {AccessibleNameRole, "accessibleName"},
            {CanRevealRole, "canReveal"},
            {CanDismissRole, "canDismiss"},
            {CanCancelRole, "canCancel"}};
}

QString TransfersOverlayModel::timeLeft(qint64 remainingBytes, double bytesPerSecond)
{
    // The lower bound on the rate also keeps a zero out of the division below.
    if (remainingBytes <= 0 || bytesPerSecond < 1)
        return {};
    const double seconds = double(remainingBytes) / bytesPerSecond;
    if (seconds < 60)
        return tr("under a minute left");
    // Rounds up, so 61 seconds read as 2 minutes. 3541 seconds round up to 60 minutes and pass to
    // the hour form as "1 h 0 min left"; 7500 seconds give 125 minutes, "2 h 5 min left".
    const qint64 minutes = qint64(std::ceil(seconds / 60));
    if (minutes < 60)
        return tr("%1 min left").arg(minutes);
    //: %1 is hours, %2 minutes
    return tr("%1 h %2 min left").arg(minutes / 60).arg(minutes % 60);
}

QString TransfersOverlayModel::subtitle(const Transfer& t)
{
    const bool incoming = t.direction == TransferDirection::Incoming;
    // The flags are tested before the status, since a transfer that awaits an answer or has
    // stalled would otherwise show a rate and a time left.
    if (t.awaitingAcceptance && !t.finished())
        return tr("Waiting for %1 to accept…").arg(t.remoteName);
    if (t.status == TransferStatus::Active && t.stalled)
        return tr("Paused — waiting for %1 · %2 / %3")
            .arg(t.remoteName, formatBytes(t.bytes), formatBytes(t.size));
    switch (t.status) {
    case TransferStatus::Waiting:
    case TransferStatus::Active: {
        const QString left = timeLeft(t.size - t.bytes, t.rate);
        // One arg() call with all the strings replaces the markers together, so a device name that
        // contains "%1" is not itself filled in. The time left brings its own separator and so
        // leaves no stray dot when it is empty.
        return QStringLiteral("%1%2 %3 · %4 / %5 · %6/s%7")
            .arg(t.resumed ? tr("Resumed · ") : QString(), incoming ? tr("From") : tr("To"), t.remoteName,
                 formatBytes(t.bytes), formatBytes(t.size), formatBytes(t.rate),
                 left.isEmpty() ? QString() : QStringLiteral(" · ") + left);
    }
    case TransferStatus::Paused:
        //: %1 is the device name, %2 the bytes done, %3 the file size
        return tr("Paused — waiting for %1 · %2 / %3")
            .arg(t.remoteName, formatBytes(t.bytes), formatBytes(t.size));
    case TransferStatus::Done:
        //: %1 is the device name, %2 the file size
        return incoming ? tr("Saved from %1 · %2").arg(t.remoteName, formatBytes(t.size))
                        //: %1 is the device name, %2 the file size
                        : tr("Sent to %1 · %2").arg(t.remoteName, formatBytes(t.size));
    case TransferStatus::Failed:
    case TransferStatus::Cancelled: {
        // A cancelled transfer shows "Cancelled" even if it carries a reason; a failed one shows
        // its reason when there is one.
        const QString outcome = t.status == TransferStatus::Cancelled ? tr("Cancelled")
                                : t.reason.isEmpty()                  ? tr("Failed")
                                                                      : t.reason;
        return QStringLiteral("%1 %2 · %3").arg(incoming ? tr("From") : tr("To"), t.remoteName, outcome);
    }
    }
    return {};
}

QString TransfersOverlayModel::iconName(const Transfer& t)
{
    switch (t.status) {
    case TransferStatus::Waiting:
    case TransferStatus::Active:
    case TransferStatus::Paused:
        return t.direction == TransferDirection::Incoming ? QStringLiteral("download")
                                                          : QStringLiteral("upload");
    case TransferStatus::Done:
        return QStringLiteral("check_circle");
    case TransferStatus::Failed:
        return QStringLiteral("error");
    case TransferStatus::Cancelled:
        return QStringLiteral("cancel");
    }
    return {};
}

QColor TransfersOverlayModel::iconColor(const Transfer& t)
{
    switch (t.status) {
    case TransferStatus::Waiting:
    case TransferStatus::Active:
        // A stalled transfer gets the same muted colour as a paused one, in line with its "Paused"
        // subtitle.
        return QColor::fromRgba(t.stalled ? ThemeColors::mutedText : ThemeColors::accent);
    case TransferStatus::Paused:
        return QColor::fromRgba(ThemeColors::mutedText);
    case TransferStatus::Done:
        return QColor::fromRgba(ThemeColors::success);
    case TransferStatus::Failed:
        return QColor::fromRgba(ThemeColors::error);
    case TransferStatus::Cancelled:
        return QColor::fromRgba(ThemeColors::mutedText);
    }
    return {};
}

double TransfersOverlayModel::progress(const Transfer& t)
{
    if (t.size <= 0)
        return 0;
    return std::clamp(double(t.bytes) / double(t.size), 0.0, 1.0);
}

QString TransfersOverlayModel::progressLabel(const Transfer& t)
{
    return tr("%1 transfer").arg(t.name);
}

QString TransfersOverlayModel::progressValue(const Transfer& t)
{
    // Rounds to nearest, so 399 of 400 bytes, 99.75 %, already read as 100%.
    return QStringLiteral("%1%").arg(qint64(std::lround(100 * progress(t))));
}

QString TransfersOverlayModel::accessibleName(const Transfer& t)
{
    return QStringLiteral("%1, %2").arg(t.name, subtitle(t));
}

bool TransfersOverlayModel::canReveal(const Transfer& t)
{
    return t.direction == TransferDirection::Incoming && t.status == TransferStatus::Done &&
           !t.savedPath.isEmpty();
}

double TransfersOverlayModel::panelWidthFor(double windowWidth)
{
    // At 560 the margins leave 520, so the 380 limit applies. Below that the panel fills the
    // window between its margins: 400 gives 376, and a window narrower than both margins gives 0,
    // not a negative width.
    if (windowWidth >= wideFrom)
        return std::min(wideMaxWidth, windowWidth - 2 * wideMargin);
    return std::max(0.0, windowWidth - 2 * narrowSideMargin);
}

double TransfersOverlayModel::rightMarginFor(double windowWidth)
{
    return windowWidth >= wideFrom ? wideMargin : narrowSideMargin;
}

double TransfersOverlayModel::bottomMarginFor(double windowWidth)
{
    // Asks UiLayout rather than comparing with wideFrom, because what matters here is the
    // navigation bar and not the panel's corner placement.
    return UiLayout::isWide(windowWidth) ? wideMargin : aboveBarBottom;
}

void TransfersOverlayModel::showInFolder(int row)
{
    const std::shared_ptr<Transfer> t = transferAt(row);
    if (t && canReveal(*t))
        m_reveal(t->savedPath);
}

void TransfersOverlayModel::dismiss(int row)
{
    // An index out of range gives a null pointer. The action is checked again because the row may
    // have changed since the view drew it, and the local pointer keeps the record alive when the
    // dismissal removes its row.
    const std::shared_ptr<Transfer> t = transferAt(row);
    if (t && m_manager && canDismiss(*t))
        m_manager->dismiss(t);
}

void TransfersOverlayModel::cancel(int row)
{
    const std::shared_ptr<Transfer> t = transferAt(row);
    if (t && m_manager && canCancel(*t))
        m_manager->cancel(t);
}

} // namespace tavro
