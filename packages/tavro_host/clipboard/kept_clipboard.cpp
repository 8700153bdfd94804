#include "clipboard/kept_clipboard.h"

#include "clipboard/clipboard_files.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tavro {

KeptClipboard::KeptClipboard() = default;
KeptClipboard::~KeptClipboard() = default;

bool KeptClipboard::keeps(const QString& format, bool havePicture)
{
    if (format.startsWith(QLatin1String("text/")) || format == QLatin1String("x-special/gnome-copied-files"))
        return true;
    // One picture is enough to paste; asking the owner for each of its picture formats can cost seconds.
    return !havePicture && format.startsWith(QLatin1String("image/"));
}

std::unique_ptr<QMimeData> KeptClipboard::copyOf(const QMimeData& data)
{
    auto copy = std::make_unique<QMimeData>();
    QStringList formats = data.formats();
    const qsizetype png = formats.indexOf(QLatin1String("image/png"));
    if (png > 0)
        formats.move(png, 0);
    qint64 bytes = 0;
    int kept = 0;
    bool havePicture = false;
    for (const QString& format : std::as_const(formats)) {
        if (kept >= maxFormats)
            break;
        if (!keeps(format, havePicture))
            continue;
        const QByteArray content = data.data(format);
        if (bytes + content.size() > maxBytes)
            continue;
        bytes += content.size();
        ++kept;
        havePicture = havePicture || format.startsWith(QLatin1String("image/"));
        copy->setData(format, content);
    }
    return copy;
}

void KeptClipboard::keepAndClear()
{
    if (!ClipboardFiles::available())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    m_kept = data ? copyOf(*data) : std::make_unique<QMimeData>();
    clipboard->clear(QClipboard::Clipboard);
}

void KeptClipboard::restore()
{
    if (!m_kept || !ClipboardFiles::available())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_kept->formats().isEmpty())
        clipboard->clear(QClipboard::Clipboard);
    else
        clipboard->setMimeData(m_kept.release(), QClipboard::Clipboard);
    m_kept.reset();
}

} // namespace tavro
