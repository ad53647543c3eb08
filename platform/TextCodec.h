// Windows-1252 both ways, with the five undefined bytes passed through, so
// files made on Windows and on Linux are the same bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

QString decode1252(const QByteArray &bytes);
// Characters outside the code page become "?".
QByteArray encode1252(const QString &text);
// Whether the code page holds c (a surrogate half never is).
bool encodable1252(QChar c);
// The characters of text the code page lacks, each once, in the order they first
// appear; a character beyond the BMP is one entry of two QChars.
QStringList charactersNot1252(const QString &text);

} // namespace platform
