// What a screen reader meets on every page, sheet, menu and the prompt, read through the accessibility
// interfaces that Qt's AT-SPI bridge serves and once more from outside over the bus: every control shown has
// a name and a role and is reached by Tab, and Shift+Tab goes back the same way.

#include "accessibility_scenes.h"

using namespace tavro;
using namespace tavro::test;

class AccessibilityTreeTest : public QObject, protected AccessibilityScenes {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QTRY_VERIFY2(QAccessible::isActive(), "the accessibility bridge did not start"); }
    void init() { initScenes(); }
    void cleanup() { cleanupScenes(); }

    // Every actionable element shown has a name and is reached by Tab; every Tab stop has a role and a name;
    // Shift+Tab meets the same stops in reverse.
    void everyControlIsNamedAndReachable_data() { scenes(); }
    void everyControlIsNamedAndReachable()
    {
        QFETCH(QString, scene);
        QFETCH(QStringList, present);
        openScene(scene);
        if (QTest::currentTestFailed())
            return;
        QQuickWindow* w = m_scene;
        QVERIFY(w);
        // The remote screen's keys, Tab too, are the remote's until the escape chord gives them back.
        const QStringList sinks{QStringLiteral("viewport")};
        const QStringList problems = auditWindow(w, sinks);
        const QStringList stops = namesOf(tabWalk(w, false, sinks));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n') + QStringLiteral("\nTab: ") +
                                                stops.join(QStringLiteral(" | "))));
        for (const QString& name : present)
            QVERIFY2(stops.contains(name),
                     qPrintable(name + QStringLiteral(" not among ") + stops.join(u'|')));
        QVERIFY(!stops.isEmpty());
    }

    // The same tree read from outside, over the accessibility bus, by the library screen readers read it
    // with: as many elements to use on screen as read here, and none without a name.
    void screenReaderSeesTheSameTree_data()
    {
        QTest::addColumn<QString>("scene");
        for (const char* scene : {"home", "settings", "viewer", "camera"})
            QTest::newRow(scene) << QString::fromLatin1(scene);
    }
    void screenReaderSeesTheSameTree()
    {
        QFETCH(QString, scene);
        openScene(scene);
        if (QTest::currentTestFailed())
            return;
        const QList<AccessibleElement> elements = shownElements(m_scene);
        // AT-SPI marks what is scrolled out of view as not visible: the two readings are compared on screen.
        const auto actionable =
            std::count_if(elements.begin(), elements.end(),
                          [](const AccessibleElement& e) { return e.actionable && !e.offscreen; });
        QVERIFY(actionable > 0);
        QProcess walker;
        walker.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(TAVRO_ATSPI_WALK), QCoreApplication::applicationName()});
        QVERIFY2(walker.waitForStarted(), qPrintable(walker.errorString()));
        // The walker's questions are answered by this process's event loop: it must run meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(walker.state() == QProcess::NotRunning, 30000);
        const QString out = QString::fromUtf8(walker.readAllStandardOutput());
        const QString err = QString::fromUtf8(walker.readAllStandardError());
        QVERIFY2(walker.exitStatus() == QProcess::NormalExit && walker.exitCode() == 0,
                 qPrintable(out + err));
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(!lines.isEmpty(), qPrintable(err));
        QVERIFY2(lines.first() == QStringLiteral("actionable %1").arg(actionable), qPrintable(out + err));
        for (const QString& line : lines.mid(1))
            QVERIFY2(!line.endsWith(u':'), qPrintable(QStringLiteral("no name over AT-SPI: ") + line));
    }
};

int main(int argc, char** argv)
{
    return runOnAccessibleDesktop<AccessibilityTreeTest>(argc, argv);
}

#include "test_accessibility_tree.moc"
