#pragma once

// The harness of a QML view test: the module's engine, the application window shown over the test's models,
// every warning printed while the harness lives (any one fails the test), items found in the window and its
// popups, and pictures left for a reviewer.
//
// One harness per test function: make it first in init(); in cleanup() call unload() before the models
// go (the window's items point at them), then verifyNoWarnings() once they are gone. Warnings are taken
// from every thread and are not printed; verifyNoWarnings() lists them. The offscreen platform's notes that
// it cannot raise or size native windows are not the views' fault and are not collected.

#include <QImage>
#include <QMutex>
#include <QQuickView>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QQmlEngine;

namespace tavro {
class ApprovalPromptModel;
class TavroAppModel;
} // namespace tavro

namespace tavro::test {

class QmlViewHarness {
public:
    enum class Motion { Reduced, Full };
    // Exposed: the window is drawn. Active: also has the keyboard, for tests that type before they click.
    enum class Readiness { Exposed, Active };
    // What the application window is given as its initial properties; null ones are left unset.
    struct AppModels {
        TavroAppModel* app = nullptr;
        ApprovalPromptModel* approvals = nullptr;
    };

    // Collects warnings from now on, sets the motion override and makes the engine.
    explicit QmlViewHarness(Motion motion = Motion::Reduced);
    // Unloads, stops collecting (the handler before comes back) and clears the motion override.
    ~QmlViewHarness();
    QmlViewHarness(const QmlViewHarness&) = delete;
    QmlViewHarness& operator=(const QmlViewHarness&) = delete;

    QQmlEngine& engine() { return *m_engine; }
    // A fresh engine with this motion: an engine reads the setting when it first uses it. The window goes.
    void remakeEngine(Motion motion);
    // The window, then the engine, go; collecting goes on.
    void unload();

    // TavroApp.qml with these models, not shown yet; it replaces the window made before. Null, with the
    // component's errors warned, when it cannot be made.
    QQuickWindow* createApp(AppModels models);
    // The same, resized and shown; null unless it becomes ready in time.
    QQuickWindow* showApp(QSize size, AppModels models, Readiness readiness = Readiness::Exposed);
    // The window made last; null before.
    QQuickWindow* window() const { return m_window.get(); }

    // A snippet importing QtQuick and Tavro as the root item of a shown view of `size` on the dark
    // background, the root sized to the view; `properties` are set before it completes. Null, with the
    // errors warned, when it cannot be made. The view must go before the engine.
    std::unique_ptr<QQuickView> showSnippet(const QByteArray& qml, QSize size,
                                            const QVariantMap& properties = {});

    // The item so named in the window: in its visual tree (pages, delegates, open popups), else among its
    // other children (popups not open, windows it owns). Null when there is none.
    QQuickItem* find(const char* objectName) const;
    // Clicks the item in the middle, as the user would; fails the test when it is null.
    void click(QQuickItem* item);

    // The window as drawn once its last frame has reached it; saved as the artefact `name` unless that is
    // empty (a picture that cannot be saved is warned).
    QImage grab(const QString& name = {}) { return grab(m_window.get(), name); }
    // The same for another window, such as one the application window owns.
    QImage grab(QQuickWindow* other, const QString& name);

    QStringList warnings() const;
    // Fails the running test when anything was warned, listing it.
    void verifyNoWarnings() const;

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void makeEngine(Motion motion);

    static QmlViewHarness* s_current; // the harness collecting; one at a time
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_lock; // guards m_warnings: the handler runs on whichever thread warns
    QStringList m_warnings;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

} // namespace tavro::test
