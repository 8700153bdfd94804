/*
 * Turns a chooser's choice or a drop into a flat list of file paths. `pick` refuses overlapping
 * calls and passes the choice through `panelFor` to one of the three pickers, which share
 * `runPanel`; that coroutine shows the dialog and is suspended until it finishes. Picked and
 * dropped folders are both expanded by `filesInFolder`. `busy` is held from before the panel
 * starts until its result is in.
 */
#include "ui/shared/file_pickers.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QWindow>
#include <qcoro/qcorosignal.h>

namespace tavro {

namespace {
// These keys are handed out by `choices` and come back through `pick`, so both must use the same
// ones.
const QString mediaChoice = QStringLiteral("media");
const QString anyChoice = QStringLiteral("any");
const QString folderChoice = QStringLiteral("folder");

// One open panel; the chosen paths, or nothing on cancel. Qt's file dialog uses the desktop's own panel when
// the platform offers one and its widget dialog otherwise; both are shown without a nested event loop.
QCoro::Task<QStringList> runPanel(QPointer<QWindow> parent, QFileDialog::FileMode mode, QString filter)
{
    // The panels are widgets: without a widget application there is nothing to show them with.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        co_return QStringList();
    // The dialog has no parent to delete it, so this coroutine does. The QPointer shows whether
    // something else destroyed it during the wait.
    QPointer<QFileDialog> dialog = new QFileDialog();
    dialog->setObjectName(QStringLiteral("tavroFilePanel"));
    dialog->setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    dialog->setDirectory(QDir::homePath());
    if (parent) {
        dialog->setWindowModality(Qt::WindowModal);
        dialog->winId(); // creates the window handle that carries the transient parent
        if (QWindow* handle = dialog->windowHandle())
            handle->setTransientParent(parent);
    } else {
        // Without a parent window there is nothing to be modal to, so the panel blocks the whole
        // application instead.
        dialog->setWindowModality(Qt::ApplicationModal);
    }
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return QStringList();
    // The result decides, not the selection: with nothing selected, Qt reports the current
    // directory here, which a cancelled panel would otherwise return as chosen.
    const QStringList chosen = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    co_return chosen;
}
} // namespace

FilePickers::FilePickers(QObject* parent) : QObject(parent) {}

QStringList FilePickers::filesInFolder(const QString& folder)
{
    QStringList files;
    // No Subdirectories flag is given, so the iterator stays at the top level.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        // Paths keep the form of `folder`: a relative folder gives relative paths.
        if (entry.isFile() && !entry.isSymLink())
            files << entry.filePath();
    }
    return files;
}

QStringList FilePickers::droppedFiles(const QList<QUrl>& items)
{
    QStringList files;
    for (const QUrl& item : items) {
        if (!item.isLocalFile())
            continue;
        const QString path = item.toLocalFile();
        // Links count only at this level: a dropped link to a file is taken, but the same link
        // inside a dropped folder is skipped by `filesInFolder`. Duplicates are kept, so a file
        // dropped together with its folder is listed twice.
        const QFileInfo info(path); // follows links
        if (info.isFile())
            files << path;
        else if (info.isDir())
            files << filesInFolder(path);
    }
    return files;
}

QStringList FilePickers::mediaExtensions()
{
    // Written without dot or star, since `mediaNameFilter` adds "*." in front.
    return {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("gif"),
            QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("bmp"),
            QStringLiteral("tiff"), QStringLiteral("mp4"),  QStringLiteral("mov"),  QStringLiteral("mkv"),
            QStringLiteral("avi"),  QStringLiteral("webm"), QStringLiteral("m4v"),  QStringLiteral("3gp")};
}

QString FilePickers::mediaNameFilter()
{
    QStringList patterns;
    for (const QString& extension : mediaExtensions())
        patterns << QStringLiteral("*.") + extension;
    QStringList fromMime;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        const QString name = type.name();
        if (name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("video/")))
            fromMime << type.globPatterns();
    }
    // Sorting makes the filter independent of the order in which the database lists its types. The
    // fixed extensions stay in front, and a pattern they already cover, such as "*.png", is not
    // added again.
    fromMime.sort();
    for (const QString& pattern : std::as_const(fromMime))
        // A name filter is a space-separated list: a pattern with a blank in it cannot be expressed.
        if (!pattern.contains(QLatin1Char(' ')) && !patterns.contains(pattern))
            patterns << pattern;
    // The dialog reads its patterns from between the parentheses, so they must stay the last part
    // of the text.
    return mediaFilterLabel() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QCoro::Task<QStringList> FilePickers::pickMedia(QWindow* parent)
{
    return runPanel(parent, QFileDialog::ExistingFiles, mediaNameFilter());
}

QCoro::Task<QStringList> FilePickers::pickAnyFiles(QWindow* parent)
{
    return runPanel(parent, QFileDialog::ExistingFiles, QString());
}

QCoro::Task<QStringList> FilePickers::pickFolder(QWindow* parent)
{
    const QStringList chosen = co_await runPanel(parent, QFileDialog::Directory, QString());
    if (chosen.isEmpty())
        co_return QStringList();
    // An empty folder gives the same empty list as a cancelled panel; callers cannot tell the two
    // apart.
    co_return filesInFolder(chosen.first());
}

QVariantList FilePickers::choices() const
{
    const auto choice = [](const QString& key, const char* icon, const QString& title,
                           const QString& explanation) {
        return QVariantMap{{QStringLiteral("choice"), key},
                           {QStringLiteral("icon"), QString::fromUtf8(icon)},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("explanation"), explanation}};
    };
    return {choice(mediaChoice, "photo_library", mediaFilterLabel(), tr("Pick pictures and videos")),
            choice(anyChoice, "document", tr("Any files"), tr("Documents, archives, apps, anything")),
            choice(folderChoice, "folder", tr("A whole folder"), tr("Sends every file inside it"))};
}

void FilePickers::pick(const QString& choice, QWindow* parent)
{
    // A refused call still gets its answer, emitted before `pick` returns. `busy` is left alone,
    // because it belongs to the panel that may be showing.
    if (m_busy || (choice != mediaChoice && choice != anyChoice && choice != folderChoice)) {
        Q_EMIT picked({});
        return;
    }
    // Set before the panel is started: a task that completes at once would otherwise clear the
    // flag before it was set.
    setBusy(true);
    QCoro::connect(panelFor(choice, parent), this, [this](const QStringList& files) {
        // Cleared before the result is announced, so that a handler of `picked` can call `pick`
        // again straight away without being refused.
        setBusy(false);
        Q_EMIT picked(files);
    });
}

QCoro::Task<QStringList> FilePickers::panelFor(QString choice, QWindow* parent)
{
    if (choice == mediaChoice)
        return pickMedia(parent);
    if (choice == anyChoice)
        return pickAnyFiles(parent);
    // Anything else ends here as a folder, which relies on `pick` having turned unknown choices
    // away.
    return pickFolder(parent);
}

void FilePickers::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace tavro
