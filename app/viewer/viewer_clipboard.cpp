/*
 * Carries clipboard content both ways between this device and the session. A local change is read
 * as PNG or UTF-8 text, compared with the last content from the host, measured against the size
 * limit and handed to the session. Content from the host is recorded and then written locally, and
 * that record is what lets the first path recognise it.
 */
#include "viewer/viewer_clipboard.h"

#include "viewer/remote_session.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

namespace tavro {

namespace {
const QString pngType = QStringLiteral("image/png");
}

ViewerClipboard::ViewerClipboard(RemoteSession& session, QClipboard& clipboard, QObject* parent)
    : QObject(parent), m_session(session), m_clipboard(clipboard)
{
    connect(&m_clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            onLocalChange();
    });
    connect(&m_session, &RemoteSession::clipboardReceived, this, &ViewerClipboard::onRemote);
}

std::optional<ClipboardContent> ViewerClipboard::read(const QClipboard& clipboard)
{
    const QMimeData* data = clipboard.mimeData(QClipboard::Clipboard);
    if (!data)
        return std::nullopt;
    // Ready PNG data is passed on without re-encoding. Pictures are tried before text, so a copy
    // offering both travels as the picture.
    if (data->hasFormat(pngType)) {
        const QByteArray png = data->data(pngType);
        if (!png.isEmpty())
            return ClipboardContent{ClipboardContent::Format::Png, png};
    }
    if (data->hasImage()) {
        // A picture offered in another format only: PNG is what crosses the link.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            return ClipboardContent{ClipboardContent::Format::Png, png};
    }
    if (data->hasText() && !data->text().isEmpty())
        return ClipboardContent{ClipboardContent::Format::Text, data->text().toUtf8()};
    return std::nullopt;
}

void ViewerClipboard::onLocalChange()
{
    if (!m_session.clipboardShared() || m_session.state() != SessionState::Streaming)
        return;
    const std::optional<ClipboardContent> content = read(m_clipboard);
    if (!content || content == m_applied)
        return;
    if (content->bytes.size() > ClipboardContent::maxBytes) {
        // The exchange returns the old flag, so the first refusal alone emits the signal.
        if (!std::exchange(m_toldTooLarge, true))
            Q_EMIT tooLarge(content->bytes.size());
        return;
    }
    m_session.sendClipboard(*content);
}

void ViewerClipboard::onRemote(const ClipboardContent& content)
{
    // Recorded before the write, because the clipboard can signal the change from inside
    // setMimeData, and onLocalChange would then compare against stale content.
    m_applied = content;
    auto data = std::make_unique<QMimeData>();
    if (content.format == ClipboardContent::Format::Png)
        data->setData(pngType, content.bytes);
    else
        data->setText(QString::fromUtf8(content.bytes));
    // The clipboard takes ownership of the data object.
    m_clipboard.setMimeData(data.release(), QClipboard::Clipboard);
}

} // namespace tavro
