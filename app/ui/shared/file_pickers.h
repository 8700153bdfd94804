#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// How the views obtain files to send: the system's open panels (through Qt's platform file dialogs, which
// fall back to Qt's own dialog where the desktop offers none), the expansion of a folder into its files and
// the conversion of dropped items. Nothing here reports errors: a panel that cannot be shown, a cancelled
// panel or an unreadable folder gives fewer files or none. Main thread only.
//
// In QML an instance serves one chooser: pick() shows a panel and announces its outcome once with picked().
class FilePickers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The three choices of the file chooser sheet, in order: maps with "choice" (the value for pick()),
    // "icon", "title" and "explanation".
    Q_PROPERTY(QVariantList choices READ choices CONSTANT)
    // True while a panel of this instance is showing.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit FilePickers(QObject* parent = nullptr);

    static QString mediaFilterLabel() { return tr("Photos & videos"); }

    // The regular files directly inside `folder`, in the order the directory listing gives them; sub-folders
    // are not entered, symbolic links and other entries are skipped. Hidden files count. A folder that
    // cannot be listed gives nothing.
    static QStringList filesInFolder(const QString& folder);
    // Items dropped onto a view, in the order of the drop: a file gives itself, a folder gives filesInFolder
    // of it; anything else (a missing path, a device, a remote URL) is skipped. Links are followed: a link to
    // a file counts as that file, a link to a folder as that folder.
    static QStringList droppedFiles(const QList<QUrl>& items);

    // The media filter accepts the MIME types "image/*" and "video/*" and these extensions.
    static QStringList mediaExtensions();
    // The media filter as a name filter for the open panel: "Photos & videos (*.jpg *.jpeg ...)" with the
    // extensions above and the file-name patterns of every image and video type the MIME database knows.
    static QString mediaNameFilter();

    // The open panels, modal to `parent` (may be null). Each completes with the chosen files' paths, or an
    // empty list when the panel was cancelled or could not be shown.
    // Several files of the photo and video kinds:
    static QCoro::Task<QStringList> pickMedia(QWindow* parent);
    // Several files of any kind:
    static QCoro::Task<QStringList> pickAnyFiles(QWindow* parent);
    // One folder, given as filesInFolder of it:
    static QCoro::Task<QStringList> pickFolder(QWindow* parent);

    QVariantList choices() const;
    bool busy() const { return m_busy; }

    // Shows the panel of `choice` ("media", "any" or "folder") and emits picked() with its files when it
    // closes. An unknown choice, or a call while a panel is showing, gives picked() with no files at once.
    Q_INVOKABLE void pick(const QString& choice, QWindow* parent);
    // droppedFiles() for QML.
    Q_INVOKABLE QStringList dropped(const QList<QUrl>& items) const { return droppedFiles(items); }

Q_SIGNALS:
    void picked(const QStringList& files);
    void busyChanged();

private:
    static QCoro::Task<QStringList> panelFor(QString choice, QWindow* parent);
    void setBusy(bool busy);

    bool m_busy = false;
};

} // namespace tavro
