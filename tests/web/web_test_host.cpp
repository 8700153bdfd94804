// The host that the browser tests drive: a real HostServer with the fake native layer (numbered pictures, in
// JPEG or real H.264), listening on 127.0.0.1 only, with the browser viewer's port on. Test code only.
//
//   web_test_host [--h264] [--web-off] [--capture-fails]
// Prints "web PORT" (the browser viewer's port; with --web-off the port it would use, 47802, and nothing
// listens there), then one line per event:
//   "prompt ID CODE|- TEXT"    a viewer waits for the host's user (CODE: its verification code)
//   "admitted NAME"            a viewer got in
// and takes commands on standard input, one a line:
//   "once ID" | "always ID" | "deny ID"   answer a prompt
//   "forget"                              forget every trusted device
//   "trusted"                             prints "trusted N NAME…" (the trusted devices)
//   "input"                               prints "input METHOD ARG=VALUE…" for every pointer, scroll, key
//                                         and text call the native layer got so far, then "input end"
// It ends at the end of its input.

#include "core/app_settings.h"
#include "host/host_server.h"
#include "host/session.h"
#include "test_host.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

using namespace tavro;

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    TestHost host(std::nullopt);
    host.fake.setH264(args.contains(QStringLiteral("--h264")));
    host.fake.setFrameSize(640, 360);
    if (args.contains(QStringLiteral("--capture-fails")))
        host.fake.failStartCapture(QStringLiteral("the desktop refused to share the screen"));
    host.settings->setAllowCamera(true);
    QObject::connect(&host.approver, &ScriptedApprover::wasAsked, &app, [&](quint64 id) {
        for (const AccessRequest& r : std::as_const(host.approver.asked))
            if (r.id == id)
                say(QStringLiteral("prompt %1 %2 %3")
                        .arg(id)
                        .arg(r.verificationCode.isEmpty() ? QStringLiteral("-") : r.verificationCode,
                             r.prompt()));
    });
    QObject::connect(host.server.get(), &HostServer::changed, &app, [&] {
        static QString last;
        const QString name = host.server->controllerName() + host.server->cameraViewerName();
        if (!name.isEmpty() && name != last)
            say(QStringLiteral("admitted %1").arg(name));
        last = name;
    });
    if (!args.contains(QStringLiteral("--web-off"))) {
        host.server->setWebPort(0);
        host.settings->setWebViewing(true);
        if (!host.server->webListening()) {
            say(QStringLiteral("error %1").arg(host.server->webError()));
            return 1;
        }
    }
    say(QStringLiteral("web %1").arg(host.server->webPort()));

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[256];
        if (!std::fgets(line, sizeof line, stdin)) {
            app.quit();
            return;
        }
        const QStringList words = QString::fromUtf8(line).trimmed().split(QLatin1Char(' '));
        const QString command = words.value(0);
        const quint64 id = words.value(1).toULongLong();
        if (command == QLatin1String("once"))
            host.approver.answer(id, AccessDecision::AllowOnce);
        else if (command == QLatin1String("always"))
            host.approver.answer(id, AccessDecision::AlwaysAllow);
        else if (command == QLatin1String("deny"))
            host.approver.answer(id, AccessDecision::Deny);
        else if (command == QLatin1String("forget"))
            for (const TrustedDevice& d : host.settings->trustedDevices())
                host.settings->forgetTrustedDevice(d.id);
        else if (command == QLatin1String("trusted")) {
            QStringList names;
            for (const TrustedDevice& d : host.settings->trustedDevices())
                names.append(d.name);
            say(QStringLiteral("trusted %1 %2").arg(names.size()).arg(names.join(QLatin1Char(','))));
        } else if (command == QLatin1String("input")) {
            for (const auto& c : host.fake.calls()) {
                if (c.method != QLatin1String("pointer") && c.method != QLatin1String("scroll") &&
                    c.method != QLatin1String("key") && c.method != QLatin1String("text"))
                    continue;
                QStringList parts{QStringLiteral("input"), c.method};
                for (auto it = c.args.cbegin(); it != c.args.cend(); ++it)
                    parts << it.key() + QLatin1Char('=') + it.value().toString();
                say(parts.join(QLatin1Char(' ')));
            }
            say(QStringLiteral("input end"));
        }
    });
    return app.exec();
}
