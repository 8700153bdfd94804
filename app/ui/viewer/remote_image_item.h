#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <atomic>

namespace tavro {

class RemoteSession;

// Draws a RemoteSession's latest decoded picture stretched over the whole item (the page places the item on
// its imageRect), with linear filtering. Each new picture is uploaded once as a texture when the scene is
// next synchronised; in between the item holds the picture by Qt's implicit sharing, never a copy.
// GUI thread for the properties; updatePaintNode on the render thread while the GUI thread waits.
class RemoteImageItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RemoteImage)
    // The page's session (a RemoteSession); none draws nothing.
    Q_PROPERTY(QObject* session READ session WRITE setSession NOTIFY sessionChanged)
    // Pictures uploaded as textures so far (for tests and the benchmark).
    Q_PROPERTY(int uploads READ uploads NOTIFY uploadsChanged)
public:
    explicit RemoteImageItem(QQuickItem* parent = nullptr);

    QObject* session() const;
    void setSession(QObject* session);
    int uploads() const { return m_uploads; }

Q_SIGNALS:
    void sessionChanged();
    void uploadsChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void releaseResources() override;

private:
    void takePicture();

    QPointer<RemoteSession> m_session;
    QImage m_picture;               // the picture to draw; shares the session's pixels
    qint64 m_pictureKey = 0;        // cacheKey of m_picture
    bool m_dirty = false;           // m_picture is not yet a texture
    std::atomic<int> m_uploads = 0; // written on the render thread, read on any
};

} // namespace tavro
