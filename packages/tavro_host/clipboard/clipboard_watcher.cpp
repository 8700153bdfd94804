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

QVariant ClipboardWatcher::read(qint64 maxBytes)
{
    if (!available())
        return {};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return {};
    if (data->hasFormat(pngType)) {
        const QByteArray png = data->data(pngType);
        if (png.size() > maxBytes)
            return QVariantMap{{QStringLiteral("tooLarge"), qint64(png.size())}};
        if (!png.isEmpty())
            return QVariantMap{{QStringLiteral("png"), png}};
    }
    if (data->hasText()) {
        const QByteArray text = data->text().toUtf8();
        if (text.size() > maxBytes)
            return QVariantMap{{QStringLiteral("tooLarge"), qint64(text.size())}};
        if (!text.isEmpty())
            return QVariantMap{{QStringLiteral("text"), QString::fromUtf8(text)}};
    }
    return {};
}

bool ClipboardWatcher::write(const QVariantMap& content)
{
    if (!available())
        return false;
    auto data = std::make_unique<QMimeData>();
    const QVariant png = content.value(QStringLiteral("png"));
    const QVariant text = content.value(QStringLiteral("text"));
    if (png.typeId() == QMetaType::QByteArray)
        data->setData(pngType, png.toByteArray());
    else if (text.typeId() == QMetaType::QString)
        data->setText(text.toString());
    else
        return false;
    QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
    return true;
}

} // namespace tavro
