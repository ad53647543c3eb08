// Windows-1252 both ways, with the five undefined bytes passed through, so
// files made on Windows and on Linux are the same bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

QString decode1252(const QByteArray &bytes);
// Characters outside the code page become "?".
QByteArray encode1252(const QString &text);

} // namespace platform
