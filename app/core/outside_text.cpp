/*
 * Renders text from elsewhere as one visible line and cuts UTF-8 to a byte limit; escaped() takes
 * whole code points and lets isInvisibleControl() pick those to spell out by Unicode category.
 */
#include "core/outside_text.h"

#include <QList>
#include <algorithm>

namespace tavro::OutsideText {

bool isInvisibleControl(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const uint code : text.toUcs4()) {
        const char32_t c = code;
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c < 0x100 && isInvisibleControl(c))
            out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else if (isInvisibleControl(c))
            out += QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QByteArray fitUtf8(const QByteArray& utf8, int maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    qsizetype end = std::max(maxBytes, 0);
    // utf8[end] is the first byte dropped. While it is a continuation byte, the cut is inside a
    // character: C3 A9 cut to 1 byte steps back to 0.
    while (end > 0 && (uchar(utf8[end]) & 0xC0) == 0x80)
        --end;
    return utf8.left(end);
}

} // namespace tavro::OutsideText
