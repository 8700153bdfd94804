#pragma once

#include "ui/viewer/viewer_page_model.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// The viewer page's input surface: it fills the page under the picture and hands every mouse, trackpad,
// wheel, touch, stylus and key event to the page's ViewerInput, as event records. It is also the page-wide
// key catcher: it takes focus on every mouse press, keeps every key from the program's shortcuts while it has
// focus, and when it loses focus the remote gets the key-ups of the keys still down (Tab and Shift+Tab are
// this device's while the page's status overlay shows, so that its buttons are reached). Over the picture it
// hides this computer's pointer when asked to. GUI thread.
class RemoteViewportItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RemoteViewport)
    Q_PROPERTY(tavro::ViewerPageModel* page READ page WRITE setPage NOTIFY pageChanged)
    // Blank pointer over the item (the page sets it while hideCursor is on and a picture is shown).
    Q_PROPERTY(bool hidePointer READ hidePointer WRITE setHidePointer NOTIFY hidePointerChanged)
public:
    explicit RemoteViewportItem(QQuickItem* parent = nullptr);

    ViewerPageModel* page() const;
    void setPage(ViewerPageModel* page);
    bool hidePointer() const { return m_hidePointer; }
    void setHidePointer(bool hide);

Q_SIGNALS:
    void pageChanged();
    void hidePointerChanged();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<ViewerPageModel> m_page;
    bool m_hidePointer = false;
    QPointF m_lastMouse;        // where the mouse was last seen, for a release the item never received
    bool m_buttonsHeld = false; // a mouse button is down on the item
    bool m_stylusDown = false;  // a stylus touches: its events go to the gesture recogniser
};

} // namespace tavro
