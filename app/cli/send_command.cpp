/*
 * Sends files to one host and reports their progress until each is settled. The target and the
 * files are checked first, so a mistyped path ends the command before any session starts. One
 * `TransferManager` is then handed to the session sender, while a printer listens to its change
 * signal and turns the state of the transfers into lines. The exit status comes from counting the
 * transfers that ended as done, not merely from the session ending without an error.
 */
#include "cli/commands.h"
#include "core/app_settings.h"
#include "core/log_categories.h"
#include "core/outside_text.h"
#include "services/session_file_sender.h"
#include "transfer/transfer.h"
#include "transfer/transfer_manager.h"

#include <QFileInfo>
#include <QHash>

namespace tavro::Commands {

namespace {
// One progress line per file each time it passes another tenth, one when it pauses or resumes after a drop,
// and one when it ends.
class ProgressPrinter : public QObject {
public:
    explicit ProgressPrinter(TransferManager& transfers) : m_transfers(transfers)
    {
        // The printer is the context object, so the connection ends with it.
        connect(&transfers, &TransferManager::changed, this, &ProgressPrinter::print);
    }
    void print()
    {
        // The signal does not say which transfer changed, so each call walks through all of them
        // and compares each with what was last printed for it.
        for (const auto& t : m_transfers.transfers()) {
            // Integer division rounds down: 350 of 1000 bytes gives 3, printed as 30%. An empty
            // file has no ratio; it counts as 0 until it finishes and as 10 afterwards.
            const int tenth = t->size > 0 ? int(t->bytes * 10 / t->size) : (t->finished() ? 10 : 0);
            Shown& shown = m_shown[t.get()];
            // `final` lets the closing line appear once, although later changes of other files
            // bring this one back here.
            if (t->finished() && !shown.final) {
                shown.final = true;
                if (t->status == TransferStatus::Done)
                    out() << OutsideText::escaped(t->name) << ": sent (" << t->size << " bytes)" << Qt::endl;
                else
                    out() << OutsideText::escaped(t->name) << ": " << transferStatusName(t->status)
                          << (t->reason.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" (%1)").arg(OutsideText::escaped(t->reason)))
                          << Qt::endl;
            } else if (t->status == TransferStatus::Paused && !shown.paused) {
                // Remembered so that further changes during the same pause stay silent, and so
                // that "resumed" is printed only after a pause was reported.
                shown.paused = true;
                out() << OutsideText::escaped(t->name) << ": connection lost at " << t->bytes
                      << " bytes confirmed; paused, waiting for " << OutsideText::escaped(t->remoteName)
                      << Qt::endl;
            } else if (t->status == TransferStatus::Active && shown.paused) {
                shown.paused = false;
                out() << OutsideText::escaped(t->name) << ": resumed at " << t->bytes << " bytes" << Qt::endl;
            } else if (!t->finished() && tenth > shown.tenth) {
                // A jump over several tenths prints only the last one: from 10% to 45% gives a
                // single "40%". The value never goes down, so bytes sent again after a resume do
                // not repeat lines. Finished files are excluded above, or "100%" could follow
                // their closing line.
                shown.tenth = tenth;
                out() << OutsideText::escaped(t->name) << ": " << tenth * 10 << "%" << Qt::endl;
            }
        }
    }

private:
    struct Shown {
        int tenth = 0;
        bool final = false;
        bool paused = false;
    };
    TransferManager& m_transfers;
    // The pointer serves only as a key here and is not followed. A transfer seen for the first
    // time gets a default entry: nothing shown yet.
    QHash<const Transfer*, Shown> m_shown;
};
} // namespace

QCoro::Task<int> send(QStringList args)
{
    const QString name = QStringLiteral("send");
    if (args.contains(QStringLiteral("--help"))) {
        out()
            << "usage: kelvane-tavro send ADDRESS[:PORT]|NAME FILE... [--verbose]\n"
               "Sends files to the host at ADDRESS (port 47800 unless given), or to the remembered device\n"
               "with that NAME or id, through a files-only session. A device named so must present the\n"
               "certificate pinned when it was paired; one reached by ADDRESS alone is checked only when it\n"
               "claims the id of a paired device, and a line on standard error says so.\n"
               "A file interrupted by a lost connection resumes from what the host confirmed when the\n"
               "session reconnects.\n"
               "Exits with 0 only when the host confirmed every file.\n"
            << verboseHelp;
        out().flush();
        co_return 0;
    }
    if (args.size() < 2)
        co_return usageError(name, QStringLiteral("expected ADDRESS[:PORT] and at least one file"));
    QString address;
    quint16 port = 0;
    // The result is kept because a literal address needs no lookup and leaves `hostId` empty
    // further down.
    const bool literal = parseTarget(args[0], address, port);
    QStringList files;
    for (const QString& f : args.mid(1)) {
        const QFileInfo info(f);
        // One directory or missing path refuses the whole command, so no part of the list is sent.
        if (!info.isFile())
            co_return usageError(name, QStringLiteral("not a readable file: %1").arg(f));
        files.append(info.absoluteFilePath());
    }
    auto settings = AppSettings::load();
    if (!settings)
        co_return usageError(
            name, QStringLiteral("cannot open the settings store %1").arg(AppSettings::defaultFilePath()));
    QString hostId;
    if (!literal && !findTarget(args[0], *settings, address, port, hostId))
        co_return usageError(
            name, QStringLiteral("neither an IPv4 address with an optional port nor a remembered device: %1")
                      .arg(args[0]));

    qCDebug(Log::cli, "send: %d files to %s:%d%s", int(files.size()),
            qUtf8Printable(OutsideText::escaped(address)), int(port),
            literal ? "" : " (a remembered device)");
    // An empty id means that there is no particular device to expect at this address, which the
    // user is told before the session starts.
    if (hostId.isEmpty())
        noteAddressOnly(name, address, port);
    // Declared before the printer, which holds a reference to it and must be destroyed first.
    TransferManager transfers;
    ProgressPrinter progress(transfers);
    // Arguments of a coroutine call are named first: GCC 12 destroys braced temporaries twice.
    const FileTarget target{address, port, address, hostId};
    const Result<> sent = co_await sendFilesOverSession(target, files, *settings, transfers);
    // Catches a last state that no signal reported; what was already printed is not repeated. It
    // runs before the error check so that the lines of the files come before the error of the
    // session.
    progress.print();
    if (!sent) {
        err() << "kelvane-tavro send: " << OutsideText::escaped(sent.error().text()) << Qt::endl;
        co_return 1;
    }
    int confirmed = 0;
    for (const auto& t : transfers.transfers())
        confirmed += t->status == TransferStatus::Done;
    qCDebug(Log::cli, "send: the host confirmed %d of %d files", confirmed, int(files.size()));
    // Compared with the number of files asked for, not of transfers, so a file that never became a
    // transfer counts as unconfirmed too. With three files and two done, the message says "1 of
    // 3".
    if (confirmed != files.size()) {
        err() << "kelvane-tavro send: " << files.size() - confirmed << " of " << files.size()
              << " files were not confirmed by the host" << Qt::endl;
        co_return 1;
    }
    co_return 0;
}

} // namespace tavro::Commands
