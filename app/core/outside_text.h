#pragma once

#include <QByteArray>
#include <QString>

namespace tavro::OutsideText {

// Whether a code point changes how text around it reads rather than showing as itself: control characters
// (line breaks, terminal escapes), format characters (bidirectional overrides and isolates, zero-width
// spaces and joiners, the byte order mark) and the line and paragraph separators. Text from another device
// that keeps them can pass for something it is not ("pwn-rtl\u202Etxt.exe" shows as "pwn-rtlexe.txt").
bool isInvisibleControl(char32_t c);

// `text` with each invisible control character written as \xHH or \u{HHHH} and each backslash doubled, so
// that it prints as one line, sends nothing to a terminal and cannot imitate an escape of ours.
QString escaped(const QString& text);

// The longest prefix of `utf8` of at most `maxBytes` bytes (none below 0) that does not cut a character:
// for fields whose bound is in bytes.
QByteArray fitUtf8(const QByteArray& utf8, int maxBytes);

} // namespace tavro::OutsideText
