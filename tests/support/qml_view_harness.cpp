/*
 * Loads QML into one engine, shows either the whole app window or a snippet in its own view, and
 * gathers the Qt warnings raised meanwhile. The message handler is a plain function that finds the
 * harness through a static pointer, so only one harness may exist at a time. find() and click()
 * work on the app window, which the harness owns; a snippet view belongs to the caller but uses
 * the harness's engine, so it must be destroyed before that engine is replaced.
 */
#include "qml_view_harness.h"

#include "artifacts.h"
#include "quick_items.h"
#include "ui/approval/approval_prompt_model.h"
#include "ui/shared/app_motion.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_module.h"

#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace tavro::test {

namespace {
// Long enough for the frame last asked for to reach the window.
constexpr int frameWaitMs = 80;
const QColor darkBackground(0x0A, 0x0C, 0x14);

bool platformNote(const QString& message)
{
    return message.startsWith(QLatin1String("This plugin does not support")) ||
           message.contains(QLatin1String("propagateSizeHints"));
}
} // namespace

QmlViewHarness* QmlViewHarness::s_current = nullptr;

QmlViewHarness::QmlViewHarness(Motion motion)
{
    Q_ASSERT(!s_current);
    s_current = this;
    // Installed before the engine is made, so warnings from its preparation count too.
    m_previous = qInstallMessageHandler(collect);
    makeEngine(motion);
}

QmlViewHarness::~QmlViewHarness()
{
    // The handler is still in place here, so messages from the teardown do not reach the previous
    // one.
    unload();
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
    qunsetenv(AppMotion::overrideVariable);
}

void QmlViewHarness::collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Nothing is forwarded to the previous handler: debug and info output is simply dropped.
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (platformNote(message) || !s_current)
        return;
    // Qt calls the handler on whichever thread logs, so the list needs the lock.
    QMutexLocker lock(&s_current->m_lock);
    s_current->m_warnings << message;
}

void QmlViewHarness::makeEngine(Motion motion)
{
    qputenv(AppMotion::overrideVariable, motion == Motion::Reduced ? "1" : "0");
    m_engine = std::make_unique<QQmlEngine>();
    UiModule::prepareEngine(*m_engine);
}

void QmlViewHarness::remakeEngine(Motion motion)
{
    // Ends the app window as well, so pointers to it or its items dangle afterwards; collected
    // warnings stay.
    unload();
    makeEngine(motion);
}

void QmlViewHarness::unload()
{
    // The window's QML objects depend on the engine and must go first.
    m_window.reset();
    m_engine.reset();
}

QQuickWindow* QmlViewHarness::createApp(AppModels models)
{
    // The old window goes even if the new one then fails to load.
    m_window.reset();
    QQmlComponent component(m_engine.get(), UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
    if (!component.isReady()) {
        // This passes through collect(), so a load failure also shows up in verifyNoWarnings().
        qWarning() << component.errors();
        return nullptr;
    }
    QVariantMap properties;
    if (models.app)
        properties.insert(QStringLiteral("app"), QVariant::fromValue(models.app));
    if (models.approvals)
        properties.insert(QStringLiteral("approvals"), QVariant::fromValue(models.approvals));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
    if (!root) {
        qWarning() << component.errors();
        return nullptr;
    }
    // Checked before release(), so that a root of another type is still freed.
    if (!qobject_cast<QQuickWindow*>(root.get())) {
        qWarning("TavroApp.qml made no window");
        return nullptr;
    }
    m_window.reset(static_cast<QQuickWindow*>(root.release()));
    return m_window.get();
}

QQuickWindow* QmlViewHarness::showApp(QSize size, AppModels models, Readiness readiness)
{
    QQuickWindow* shown = createApp(models);
    if (!shown)
        return nullptr;
    shown->resize(size);
    shown->show();
    if (readiness == Readiness::Active) {
        shown->requestActivate();
        return QTest::qWaitForWindowActive(shown) ? shown : nullptr;
    }
    return QTest::qWaitForWindowExposed(shown) ? shown : nullptr;
}

std::unique_ptr<QQuickView> QmlViewHarness::showSnippet(const QByteArray& qml, QSize size,
                                                        const QVariantMap& properties)
{
    auto view = std::make_unique<QQuickView>(m_engine.get(), nullptr);
    view->setColor(darkBackground);
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick\nimport Tavro\n" + qml, QUrl(QStringLiteral("qrc:/snippet.qml")));
    if (!component.isReady()) {
        qWarning() << component.errors();
        return nullptr;
    }
    auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
    if (!item) {
        qWarning() << component.errors();
        return nullptr;
    }
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    // The view takes ownership of the item; the component is local and ends with this call.
    view->setContent(QUrl(), nullptr, item);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

QQuickItem* QmlViewHarness::find(const char* objectName) const
{
    if (!m_window)
        return nullptr;
    if (QQuickItem* found = findItem(m_window.get(), objectName))
        return found;
    // QObject children can lie outside the visual tree searched first, so each one becomes a
    // starting point.
    const QString name = QString::fromLatin1(objectName);
    for (QQuickItem* item : m_window->findChildren<QQuickItem*>())
        if (QQuickItem* found = findItem(item, name))
            return found;
    return nullptr;
}

void QmlViewHarness::click(QQuickItem* item)
{
    clickItem(m_window.get(), item);
}

QImage QmlViewHarness::grab(QQuickWindow* other, const QString& name)
{
    // Lets pending changes render before the grab.
    QTest::qWait(frameWaitMs);
    QImage image = other->grabWindow();
    if (!name.isEmpty() && !image.save(artifactPath(name)))
        qWarning("The artefact %s could not be saved", qPrintable(name));
    return image;
}

QStringList QmlViewHarness::warnings() const
{
    QMutexLocker lock(&m_lock);
    return m_warnings;
}

void QmlViewHarness::verifyNoWarnings() const
{
    // A failed QVERIFY2 by default returns only from this function; the calling test carries on.
    const QStringList all = warnings();
    QVERIFY2(all.isEmpty(), qPrintable(all.join(QLatin1Char('\n'))));
}

} // namespace tavro::test
