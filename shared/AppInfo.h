// Names and version that the launcher shows, stores and logs.
#pragma once

#include "Version.h"

#include <QString>

namespace app {
inline const QString kTitle = QStringLiteral("Tarvex");
inline const QString kVersion = QStringLiteral(TARVEX_VERSION_TEXT);
// The game is named through this one text in messages.
inline const QString kGame = QStringLiteral("SiN");
} // namespace app
