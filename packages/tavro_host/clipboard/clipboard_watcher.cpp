#include "clipboard/clipboard_watcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tavro {

namespace {
const QString pngType = QStringLiteral("image/png");
}

bool ClipboardWatcher::available()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

ClipboardWatcher::ClipboardWatcher(QObject* parent) : QObject(parent)
{
    if (!available())
        return;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            changed();
    });
}

ClipboardWatcher::~ClipboardWatcher()
{
    for (auto& [after, done] : std::exchange(m_waiting, {}))
        done(m_serial);
}

void ClipboardWatcher::watch(qint64 after, std::function<void(qint64)> done)
{
    if (m_serial > after)
        return done(m_serial);
    m_waiting.emplace_back(after, std::move(done));
}

void ClipboardWatcher::changed()
{
    ++m_serial;
    for (auto& [after, done] : std::exchange(m_waiting, {}))
        done(m_serial);
}

NativeHost::ClipboardRead ClipboardWatcher::read(qint64 maxBytes)
{
    using Format = ClipboardContent::Format;
    if (!available())
        return {};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return {};
    if (data->hasFormat(pngType)) {
        const QByteArray png = data->data(pngType);
        if (png.size() > maxBytes)
            return {std::nullopt, png.size()};
        if (!png.isEmpty())
            return {ClipboardContent{Format::Png, png}, 0};
    }
    if (data->hasText()) {
        const QByteArray text = data->text().toUtf8();
        if (text.size() > maxBytes)
            return {std::nullopt, text.size()};
        if (!text.isEmpty())
            return {ClipboardContent{Format::Text, text}, 0};
    }
    return {};
}

bool ClipboardWatcher::write(const ClipboardContent& content)
{
    if (!available())
        return false;
    auto data = std::make_unique<QMimeData>();
    if (content.format == ClipboardContent::Format::Png)
        data->setData(pngType, content.bytes);
    else
        data->setText(QString::fromUtf8(content.bytes));
    QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
    return true;
}

} // namespace tavro
