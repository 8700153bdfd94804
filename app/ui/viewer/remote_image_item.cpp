#include "ui/viewer/remote_image_item.h"

#include "viewer/remote_session.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>

namespace tavro {

RemoteImageItem::RemoteImageItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QObject* RemoteImageItem::session() const
{
    return m_session.data();
}

void RemoteImageItem::setSession(QObject* session)
{
    auto* s = qobject_cast<RemoteSession*>(session);
    if (s == m_session)
        return;
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = s;
    if (s)
        connect(s, &RemoteSession::changed, this, &RemoteImageItem::takePicture);
    takePicture();
    Q_EMIT sessionChanged();
}

void RemoteImageItem::takePicture()
{
    const QImage picture = m_session ? m_session->image() : QImage();
    // The session notifies for statistics too; only a new picture needs a new texture.
    if (picture.cacheKey() == m_pictureKey && picture.isNull() == m_picture.isNull())
        return;
    m_picture = picture;
    m_pictureKey = picture.cacheKey();
    m_dirty = true;
    update();
}

QSGNode* RemoteImageItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGSimpleTextureNode*>(old);
    if (m_picture.isNull() || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new QSGSimpleTextureNode;
        node->setOwnsTexture(true); // setTexture then deletes the texture it replaces
        node->setFiltering(QSGTexture::Linear);
        m_dirty = true;
    }
    if (m_dirty) {
        node->setTexture(window()->createTextureFromImage(m_picture, QQuickWindow::TextureIsOpaque));
        m_dirty = false;
        ++m_uploads;
        QMetaObject::invokeMethod(this, &RemoteImageItem::uploadsChanged, Qt::QueuedConnection);
    }
    node->setRect(boundingRect());
    return node;
}

void RemoteImageItem::releaseResources()
{
    // The scene graph lets go of the node and its texture; a later node uploads the picture again.
    m_dirty = true;
}

} // namespace tavro
