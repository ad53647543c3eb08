// The desktop's Trash, through Qt's implementation of the freedesktop.org rules.
#include "platform/Trash.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace platform {

bool trashAvailable()
{
#ifdef Q_OS_WIN
    return true;
#else
    // Every freedesktop.org desktop keeps one, made at its first delete.
    if (!qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP")) return true;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return !data.isEmpty() && QFileInfo(data + u"/Trash"_s).isDir();
#endif
}

bool moveToTrash(const QString &path)
{
    return QFile::moveToTrash(path);
}

} // namespace platform
