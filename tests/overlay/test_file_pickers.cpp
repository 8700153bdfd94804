// Files from folders, drops and the open panels (Qt's own file dialog stands in for the desktop's panel).

#include "file_dialogs.h"
#include "ui/shared/file_pickers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace tavro;
using namespace tavro::test;

namespace {
// Creates or truncates the file and reports success only if all bytes were taken. The folder must
// exist already, as opening a file does not create it.
bool touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Takes its list by value, so the caller's stays as it was. Used where the order of the files is
// not what is being tested.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Wraps local paths as file URLs, the form in which a drop delivers them.
QList<QUrl> urls(const QStringList& paths)
{
    QList<QUrl> out;
    for (const QString& p : paths)
        out << QUrl::fromLocalFile(p);
    return out;
}
} // namespace

// Runs the pickers against a real folder tree that init builds anew for each test, so a test may
// add folders or change permissions without disturbing the others.
class FilePickersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString root;      // holds two files, a hidden file, a sub-folder, links and a pipe
    QString elsewhere; // a folder outside root with one file
    QString path(const QString& name) const { return root + u'/' + name; }

private Q_SLOTS:
    void init()
    {
        // Replacing the previous temporary folder also deletes its tree.
        dir = std::make_unique<QTemporaryDir>();
        root = dir->filePath(QStringLiteral("root"));
        elsewhere = dir->filePath(QStringLiteral("elsewhere"));
        // mkpath creates the missing parents too, so root comes into being together with its
        // sub-folder.
        QVERIFY(QDir().mkpath(root + QStringLiteral("/sub")));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(touch(path(QStringLiteral("a.txt"))));
        QVERIFY(touch(path(QStringLiteral("b c.jpg"))));
        QVERIFY(touch(path(QStringLiteral(".hidden"))));
        QVERIFY(touch(path(QStringLiteral("sub/deep.txt"))));
        QVERIFY(touch(elsewhere + QStringLiteral("/far.txt")));
        // The first argument is the target and the second the link to create.
        QVERIFY(QFile::link(path(QStringLiteral("a.txt")), path(QStringLiteral("link-to-file"))));
        QVERIFY(QFile::link(elsewhere, path(QStringLiteral("link-to-folder"))));
        // The target is never created; a symbolic link can be made all the same and then leads
        // nowhere.
        QVERIFY(QFile::link(path(QStringLiteral("gone")), path(QStringLiteral("broken-link"))));
        // Opening a pipe for reading waits for a writer, and none comes here, so code that opened
        // each entry to look at it would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
    }

    // Links inside a folder are skipped even when they lead to a regular file, whereas
    // droppedFiles follows a link that was itself dropped.
    void filesInFolderTakesRegularFilesOnly()
    {
        // Two files, one hidden file; the sub-folder, three links and the pipe are skipped.
        QCOMPARE(sorted(FilePickers::filesInFolder(root)),
                 sorted({path(QStringLiteral("a.txt")), path(QStringLiteral("b c.jpg")),
                         path(QStringLiteral(".hidden"))}));
    }

    void filesInFolderOfTwoFilesAndASubFolder()
    {
        const QString folder = dir->filePath(QStringLiteral("plain"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
        QVERIFY(touch(folder + QStringLiteral("/one")));
        QVERIFY(touch(folder + QStringLiteral("/two.pdf")));
        QVERIFY(touch(folder + QStringLiteral("/inner/three")));
        QCOMPARE(sorted(FilePickers::filesInFolder(folder)),
                 sorted({folder + QStringLiteral("/one"), folder + QStringLiteral("/two.pdf")}));
        // The listing order is the directory's own: the same as a plain listing of it.
        QDir listing(folder, {}, QDir::Unsorted, QDir::Files);
        // Neither side is sorted, so this comparison fails if filesInFolder puts an order of its
        // own on the files. The plain listing leaves out hidden files, which is why this folder
        // has none.
        QStringList expected;
        for (const QString& name : listing.entryList())
            expected << folder + u'/' + name;
        QCOMPARE(FilePickers::filesInFolder(folder), expected);
    }

    void filesInFolderOfNothing()
    {
        QCOMPARE(FilePickers::filesInFolder(dir->filePath(QStringLiteral("missing"))), QStringList());
        // A path that names a file rather than a folder gives an empty list too.
        QCOMPARE(FilePickers::filesInFolder(path(QStringLiteral("a.txt"))), QStringList());
        QCOMPARE(FilePickers::filesInFolder(QString()), QStringList());
        // Root may read a folder whatever its permission bits say, so the case can be tested only
        // as another user.
        if (::geteuid() != 0) {
            const QString locked = dir->filePath(QStringLiteral("locked"));
            QVERIFY(QDir().mkpath(locked));
            QVERIFY(touch(locked + QStringLiteral("/secret")));
            QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
            QCOMPARE(FilePickers::filesInFolder(locked), QStringList());
            // The rights are given back so that the temporary folder can be deleted with its
            // contents.
            QFile::setPermissions(locked,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

    void droppedFilesFollowLinksAndSkipTheRest()
    {
        // Nine URLs go in and four files come out. The web address at the end is no local file and
        // is dropped like the missing ones.
        const QList<QUrl> drop = urls({path(QStringLiteral("b c.jpg")),        // a file
                                       path(QStringLiteral("missing.txt")),    // gone
                                       path(QStringLiteral("link-to-file")),   // counts as the file
                                       path(QStringLiteral("sub")),            // a folder: its files
                                       path(QStringLiteral("broken-link")),    // leads nowhere
                                       path(QStringLiteral("pipe")),           // not a file
                                       path(QStringLiteral("link-to-folder")), // counts as the folder
                                       QStringLiteral("/dev/null")})           // a device
                                 << QUrl(QStringLiteral("https://example.invalid/x.txt"));
        // The result keeps the order of the drop, and files reached through a link keep the link's
        // path: far.txt is listed under link-to-folder, not under elsewhere.
        QCOMPARE(FilePickers::droppedFiles(drop),
                 (QStringList{path(QStringLiteral("b c.jpg")), path(QStringLiteral("link-to-file")),
                              path(QStringLiteral("sub/deep.txt")),
                              path(QStringLiteral("link-to-folder/far.txt"))}));
        QCOMPARE(FilePickers::droppedFiles({}), QStringList());
        FilePickers pickers;
        // A dropped folder gives just what filesInFolder gives, so the links inside root are still
        // skipped.
        QCOMPARE(pickers.dropped(urls({root})), FilePickers::filesInFolder(root));
    }

    void mediaFilter()
    {
        const QString filter = FilePickers::mediaNameFilter();
        QVERIFY(filter.startsWith(QStringLiteral("Photos & videos (")));
        QVERIFY(filter.endsWith(u')'));
        // The opening text is 17 characters long and the closing bracket one more, hence 17 and
        // 18. From "Photos & videos (*.jpg *.png)", 29 characters, mid(17, 11) leaves "*.jpg
        // *.png".
        const QStringList patterns = filter.mid(17, filter.size() - 18).split(u' ');
        for (const char* ext : {"jpg", "jpeg", "png", "gif", "webp", "heic", "heif", "bmp", "tiff", "mp4",
                                "mov", "mkv", "avi", "webm", "m4v", "3gp"})
            QVERIFY2(patterns.contains(QStringLiteral("*.") + QLatin1String(ext)), ext);
        // Other image and video types come from the MIME database; documents do not.
        QVERIFY(patterns.contains(QStringLiteral("*.svg")));
        QVERIFY(patterns.contains(QStringLiteral("*.ogv")));
        QVERIFY(!patterns.contains(QStringLiteral("*.pdf")));
        QVERIFY(!patterns.contains(QStringLiteral("*.txt")));
        // A set drops repeats, so equal sizes mean that no pattern is listed twice.
        QCOMPARE(patterns.size(), QSet<QString>(patterns.begin(), patterns.end()).size());
    }

    void choices()
    {
        FilePickers pickers;
        const QVariantList choices = pickers.choices();
        QCOMPARE(choices.size(), 3);
        // A missing key reads as an empty string, so a renamed key shows up as a failed
        // comparison.
        const auto at = [&](int i, const char* key) {
            return choices[i].toMap()[QLatin1String(key)].toString();
        };
        QCOMPARE(at(0, "title"), QStringLiteral("Photos & videos"));
        QCOMPARE(at(0, "explanation"), QStringLiteral("Pick pictures and videos"));
        QCOMPARE(at(1, "title"), QStringLiteral("Any files"));
        QCOMPARE(at(1, "explanation"), QStringLiteral("Documents, archives, apps, anything"));
        QCOMPARE(at(2, "title"), QStringLiteral("A whole folder"));
        QCOMPARE(at(2, "explanation"), QStringLiteral("Sends every file inside it"));
        // These are the strings that pick() takes, so they must stay in step with the choices used
        // in the panel tests.
        QCOMPARE((QStringList{at(0, "choice"), at(1, "choice"), at(2, "choice")}),
                 (QStringList{"media", "any", "folder"}));
        QCOMPARE((QStringList{at(0, "icon"), at(1, "icon"), at(2, "icon")}),
                 (QStringList{"photo_library", "document", "folder"}));
    }

    void panels_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("accept");
        QTest::newRow("media") << "media" << true;
        QTest::newRow("media, cancelled") << "media" << false;
        QTest::newRow("any") << "any" << true;
        QTest::newRow("any, cancelled") << "any" << false;
        QTest::newRow("folder") << "folder" << true;
        QTest::newRow("folder, cancelled") << "folder" << false;
    }
    void panels()
    {
        QFETCH(QString, choice);
        QFETCH(bool, accept);
        FilePickers pickers;
        // The spy is set up before pick, so even an answer given at once would be counted.
        QSignalSpy picked(&pickers, &FilePickers::picked);
        pickers.pick(choice, nullptr);
        QVERIFY(pickers.busy());
        QFileDialog* panel = nullptr;
        // The panel may appear only after events have run, so the search is repeated until it is
        // found. The extra brackets keep the assignment whole inside the macro.
        QTRY_VERIFY((panel = shownFileDialog()));
        QVERIFY(picked.isEmpty());

        // A second request while the panel shows gets nothing at once.
        pickers.pick(QStringLiteral("any"), nullptr);
        QCOMPARE(picked.size(), 1);
        // Taking the empty answer out leaves the spy at zero, so the count of one further down
        // belongs to the first request.
        QCOMPARE(picked.takeFirst()[0].toStringList(), QStringList());

        QStringList expected;
        if (choice == QLatin1String("folder")) {
            QCOMPARE(panel->fileMode(), QFileDialog::Directory);
            QVERIFY(panel->testOption(QFileDialog::ShowDirsOnly));
            // The panel is put in the parent folder and given the name root, so accepting chooses
            // root itself.
            panel->setDirectory(dir->path());
            typeFileName(panel, QStringLiteral("root"));
            expected = FilePickers::filesInFolder(root);
        } else {
            QCOMPARE(panel->fileMode(), QFileDialog::ExistingFiles);
            QCOMPARE(panel->nameFilters().value(0), choice == QLatin1String("media")
                                                        ? FilePickers::mediaNameFilter()
                                                        : QStringLiteral("All Files (*)"));
            panel->setDirectory(root);
            // Several names are typed in quotes with spaces between them; the quotes also keep "b
            // c.jpg" together as one name.
            typeFileName(panel, QStringLiteral("\"a.txt\" \"b c.jpg\""));
            expected = {path(QStringLiteral("a.txt")), path(QStringLiteral("b c.jpg"))};
        }
        // QFileDialog makes accept protected while QDialog has it public. The call through the
        // base is virtual, so the file dialog's own accept still runs.
        if (accept)
            static_cast<QDialog*>(panel)->accept();
        else
            panel->reject();
        QTRY_COMPARE(picked.size(), 1);
        // Cancelling is answered too, once and with an empty list, so the caller is never left
        // waiting.
        QCOMPARE(sorted(picked[0][0].toStringList()), accept ? sorted(expected) : QStringList());
        QVERIFY(!pickers.busy());
        QTRY_VERIFY(!shownFileDialog());
    }

    // A choice that pick does not know is answered before pick returns, which is why nothing is
    // waited for here, and it neither opens a panel nor leaves the pickers busy.
    void unknownChoiceGivesNothing()
    {
        FilePickers pickers;
        QSignalSpy picked(&pickers, &FilePickers::picked);
        pickers.pick(QStringLiteral("camera"), nullptr);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0][0].toStringList(), QStringList());
        QVERIFY(!pickers.busy());
        QVERIFY(!shownFileDialog());
    }
};

// The file dialog is a widget, so this test needs a full application object rather than a core
// one.
QTEST_MAIN(FilePickersTest)
#include "test_file_pickers.moc"
