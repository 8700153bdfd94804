// The log a user can send: one category per layer, named as QT_LOGGING_RULES names them, info on and debug
// off until asked for, each line headed by its category; and the program's log goes to standard error only,
// so that what a command prints on standard output stays the same with --verbose.

#include "core/log_categories.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>

using namespace tavro;

namespace {
using CategoryOf = const QLoggingCategory& (*)();

struct Layer {
    const char* name;
    CategoryOf category;
};
const std::array<Layer, 9> layers{{{"core", &Log::core},
                                   {"host", &Log::host},
                                   {"viewer", &Log::viewer},
                                   {"discovery", &Log::discovery},
                                   {"transfer", &Log::transfer},
                                   {"services", &Log::services},
                                   {"cli", &Log::cli},
                                   {"ui", &Log::ui},
                                   {"shell", &Log::shell}}};

// Each line written while a test runs, formatted as the program formats it.
QStringList written;
QtMessageHandler testsOwnHandler = nullptr;
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    written.append(qFormatLogMessage(type, context, message));
}
} // namespace

class LogLinesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Log::useCategoryPattern(); }
    void init()
    {
        written.clear();
        testsOwnHandler = qInstallMessageHandler(collect);
    }
    void cleanup()
    {
        qInstallMessageHandler(testsOwnHandler);
        QLoggingCategory::setFilterRules(QString());
    }

    void eachLayerHasItsCategory_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(layers.size()); ++i)
            QTest::newRow(layers[size_t(i)].name) << i;
    }
    void eachLayerHasItsCategory()
    {
        QFETCH(int, index);
        const Layer& layer = layers[size_t(index)];
        const QLoggingCategory& category = layer.category();
        const QByteArray name = QByteArray("tavro.") + layer.name;
        QCOMPARE(QByteArray(category.categoryName()), name);
        QVERIFY(!category.isDebugEnabled());
        QVERIFY(category.isInfoEnabled());
        QVERIFY(category.isWarningEnabled());

        qCInfo(category) << "an info line";
        qCDebug(category) << "a debug line";
        QCOMPARE(written, QStringList{QString::fromLatin1(name) + QStringLiteral(": an info line")});

        // The rule a user writes for one layer turns on that layer's details and no other's.
        QLoggingCategory::setFilterRules(QString::fromLatin1(name) + QStringLiteral(".debug=true"));
        for (const Layer& other : layers)
            QCOMPARE(other.category().isDebugEnabled(), &other == &layer);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!category.isDebugEnabled());

        Log::enableVerbose();
        for (const Layer& other : layers)
            QVERIFY2(other.category().isDebugEnabled(), other.name);
        QVERIFY(category.isInfoEnabled());
        written.clear();
        qCDebug(category) << "a debug line";
        QCOMPARE(written, QStringList{QString::fromLatin1(name) + QStringLiteral(": a debug line")});
    }

    // The real program: the same standard output with or without the log, the log on standard error with a
    // tavro.cli line once asked for by --verbose (anywhere) or by QT_LOGGING_RULES. "trusted" reads the
    // settings store only; nothing goes onto the network.
    void commandsLogOnStandardErrorOnly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("logged");
        const QString trusted = QStringLiteral("trusted");
        const QString verbose = QStringLiteral("--verbose");
        const QString none = QStringLiteral("no trusted devices\n");
        QTest::newRow("quiet") << QStringList{trusted} << QString() << none << false;
        QTest::newRow("verbose after the command")
            << QStringList{trusted, verbose} << QString() << none << true;
        QTest::newRow("verbose before the command")
            << QStringList{verbose, trusted} << QString() << none << true;
        QTest::newRow("rules from the environment")
            << QStringList{trusted} << QStringLiteral("tavro.cli.debug=true") << none << true;
        QTest::newRow("version") << QStringList{verbose, QStringLiteral("--version")} << QString()
                                 << QStringLiteral("kelvane-tavro " TAVRO_PROJECT_VERSION "\n") << false;
    }
    void commandsLogOnStandardErrorOnly()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, rules);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_LOGGING_RULES", "QT_MESSAGE_PATTERN"})
            env.remove(QString::fromLatin1(name));
        if (!rules.isEmpty())
            env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAVRO_PROGRAM_PATH), args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QTEST(QString::fromUtf8(p.readAllStandardOutput()), "out");

        const QString err = QString::fromUtf8(p.readAllStandardError());
        QFETCH(bool, logged);
        if (!logged) {
            QCOMPARE(err, QString());
            return;
        }
        const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            QVERIFY2(line.startsWith(QLatin1String("tavro.")), qPrintable(err));
        QVERIFY2(lines.contains(QStringLiteral("tavro.cli: running the command trusted with 0 arguments")),
                 qPrintable(err));
    }
};

int main(int argc, char** argv)
{
    // The rules and the line format under test are the program's own, not the caller's.
    qunsetenv("QT_LOGGING_RULES");
    qunsetenv("QT_MESSAGE_PATTERN");
    QCoreApplication app(argc, argv);
    LogLinesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_log_lines.moc"
