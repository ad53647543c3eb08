// Demo files (".dm2" in "demos"): the list the map popup offers and the map a demo
// was recorded on.
#include "launcher/maps/Demos.h"

#include "launcher/maps/MapFiles.h"
#include "platform/TextCodec.h"
#include "shared/FolderNames.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype kHeadSize = 128;
}

QStringList DemoFiles(const QString &gameDir)
{
    QStringList names = FilesIn(gameDir + u"\\demos"_s, u"*.dm2"_s);
    if (!IsBaseDir(gameDir)) names.append(FilesIn(u"base\\demos"_s, u"*.dm2"_s));
    return names;
}

QString DemoMapNameFromHead(const QByteArray &head)
{
    if (head.size() < kHeadSize) return QString();
    const QString text = platform::decode1252(head.left(kHeadSize));
    // Without the marker only the first character goes: the head of a file that is
    // no demo then gives whatever stands before its first carriage return, which
    // shows as tooltip text and does no harm.
    const qsizetype marker = text.indexOf(QChar(1));
    const QString rest = marker < 0 ? text.mid(1) : text.mid(marker + 2);
    const qsizetype cr = rest.indexOf(QLatin1Char('\r'));
    return cr < 0 ? QString() : rest.left(cr);
}

QString DemoMapName(const QString &DemoFile)
{
    if (DemoFile.isEmpty()) return QString();
    QFile file(GameFilePath(DemoFile));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return DemoMapNameFromHead(file.read(kHeadSize));
}
