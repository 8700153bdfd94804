#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a Qt Linguist .ts file, as the translation checks read it.
struct TsEntry {
    QString context;
    QString source;
    bool numerus = false;
    // "unfinished", "vanished", "obsolete" or empty (finished).
    QString type;
    // The translation, or each plural form of it.
    QStringList forms;
};

struct TsFile {
    QString language;
    QList<TsEntry> entries;
    QString error; // empty when the file was read
};

TsFile readTsFile(const QString& path);
// The placeholders of a text, sorted: %1…%99, %n and {name}-style ones.
QStringList placeholders(const QString& text);
