#pragma once

#include "transfer/transfer.h"
#include "transfer/transfer_manager.h"

#include <QAbstractListModel>
#include <QColor>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

namespace tavro {

// The rows of the transfers overlay: the four newest records of a TransferManager, newest first, with the
// texts, icon, colour, progress and actions of each row worked out here. It follows the manager's changed()
// and keeps its rows in step with inserts and removals, so that views keep the rows that stay. Without a
// manager it has no rows. Main thread only; the manager may be replaced or destroyed at any time.
//
// A finished row (done, failed, cancelled) is dismissed by itself `finishedLinger` after it finished, unless
// the panel is `held` (the pointer is over it): then it stays, and the time starts again once let go.
class TransfersOverlayModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        SubtitleRole,
        IconRole,
        IconColorRole,
        FinishedRole,
        ProgressRole,       // 0 to 1
        ProgressLabelRole,  // the progress bar's accessible label
        ProgressValueRole,  // the progress bar's accessible value
        AccessibleNameRole, // the whole row
        CanRevealRole,
        CanDismissRole,
        CanCancelRole,
    };

    // The overlay shows at most this many records: the newest.
    static constexpr int maxRows = 4;

    // Placement: from this window width the panel sits in the bottom-right corner, at most `wideMaxWidth`
    // wide and `wideMargin` from the right and bottom; narrower windows give it the width between
    // `narrowSideMargin` on both sides. Where the shell shows its bottom navigation bar the panel stays
    // `aboveBarBottom` from the bottom, clear of the bar.
    static constexpr double wideFrom = 560;
    static constexpr double wideMaxWidth = 380;
    static constexpr double wideMargin = 20;
    static constexpr double narrowSideMargin = 12;
    static constexpr double aboveBarBottom = 88;

    // Long enough to read the outcome, short enough that the panel does not stay over the page.
    static constexpr std::chrono::milliseconds defaultFinishedLinger{6000};

    // `reveal` shows a saved file in the file manager; tests replace it, everyone else keeps revealFile.
    explicit TransfersOverlayModel(TransferManager* manager = nullptr, QObject* parent = nullptr,
                                   std::function<void(const QString&)> reveal = {});

    // Follows `manager` from now on (null: no rows).
    void setManager(TransferManager* manager);
    TransferManager* manager() const { return m_manager; }

    int count() const { return int(m_rows.size()); }
    bool held() const { return m_held; }
    void setHeld(bool held);
    void setFinishedLinger(std::chrono::milliseconds linger) { m_linger = linger; }
    std::shared_ptr<Transfer> transferAt(int row) const { return m_rows.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row's pieces, as the overlay shows them.
    static QString subtitle(const Transfer& transfer);
    // "under a minute left", "35 min left", "2 h 5 min left"; empty when nothing is left or nothing moves.
    static QString timeLeft(qint64 remainingBytes, double bytesPerSecond);
    static QString iconName(const Transfer& transfer);
    static QColor iconColor(const Transfer& transfer);
    static bool showsProgress(const Transfer& transfer) { return !transfer.finished(); }
    // bytes / size within 0 to 1; 0 for an empty file.
    static double progress(const Transfer& transfer);
    static QString progressLabel(const Transfer& transfer);
    // "{percent}%", the progress rounded to a whole percent.
    static QString progressValue(const Transfer& transfer);
    static QString accessibleName(const Transfer& transfer);
    // "Show in folder": received files that were saved.
    static bool canReveal(const Transfer& transfer);
    // "Dismiss" for finished transfers, "Cancel transfer" for the others.
    static bool canDismiss(const Transfer& transfer) { return transfer.finished(); }
    // Files that wait for the receiver's answer are not sent yet: there is nothing to cancel.
    static bool canCancel(const Transfer& transfer)
    {
        return !transfer.finished() && !transfer.awaitingAcceptance;
    }

    // Where the panel goes in a window of `windowWidth`: its width, and its distances from the right and
    // bottom edges (the bottom one before any on-screen keyboard is added).
    static double panelWidthFor(double windowWidth);
    static double rightMarginFor(double windowWidth);
    static double bottomMarginFor(double windowWidth);

    Q_INVOKABLE double panelWidth(double windowWidth) const { return panelWidthFor(windowWidth); }
    Q_INVOKABLE double rightMargin(double windowWidth) const { return rightMarginFor(windowWidth); }
    Q_INVOKABLE double bottomMargin(double windowWidth) const { return bottomMarginFor(windowWidth); }

    // The row actions; a row that no longer offers the action is left alone.
    Q_INVOKABLE void showInFolder(int row);
    Q_INVOKABLE void dismiss(int row);
    Q_INVOKABLE void cancel(int row);

Q_SIGNALS:
    void countChanged();
    void heldChanged();

private:
    void rebuild();
    // Notes when the shown rows finished, forgets the rows that left, and schedules the next sweep.
    void trackFinished();
    // Dismisses the finished rows whose time is up, unless held.
    void sweep();

    QPointer<TransferManager> m_manager;
    QList<std::shared_ptr<Transfer>> m_rows;
    std::function<void(const QString&)> m_reveal;
    std::chrono::milliseconds m_linger = defaultFinishedLinger;
    bool m_held = false;
    QHash<const Transfer*, QDeadlineTimer> m_leaveAt; // the shown finished rows, by when they leave
    QTimer m_sweep;
};

} // namespace tavro
