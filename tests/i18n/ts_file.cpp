/*
 * Reads a translation XML file in one forward pass, carrying the latest context name and a
 * half-built entry from element to element, and appends the entry when its message element closes.
 * A separate helper extracts the placeholders of a text as a sorted list, so that two texts can be
 * compared directly.
 */
#include "ts_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

TsFile readTsFile(const QString& path)
{
    TsFile out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("cannot open ") + path;
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                out.entries << entry;
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            out.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            entry = TsEntry{};
            entry.context = context;
            entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            // The text of a numerus message sits in numerusform children. readElementText() raises
            // an error on a child element by default, so it is called here for plain messages
            // only.
            if (!entry.numerus)
                entry.forms << xml.readElementText();
        } else if (name == QLatin1String("numerusform")) {
            entry.forms << xml.readElementText();
        }
    }
    // Entries completed before the error stay in the list, so callers have to look at `error`
    // first.
    if (xml.hasError())
        out.error = path + QStringLiteral(": ") + xml.errorString();
    return out;
}

QStringList placeholders(const QString& text)
{
    // At most two digits belong to a marker: "%123" yields "%12", and "%0" yields nothing.
    static const QRegularExpression marker(
        QStringLiteral(R"(%(?:[1-9][0-9]?|n)|\{[A-Za-z_][A-Za-z0-9_]*\})"));
    QStringList out;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    // Sorting makes word order irrelevant but keeps duplicates: "%2 %1 %1" becomes %1, %1, %2.
    out.sort();
    return out;
}
