// libFuzzer target: the archive reader on any bytes, from memory and from a file.
#include "launcher/discovery/PakReader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString scratchFile()
{
    static const QString path = QDir::tempPath() + QStringLiteral("/tarvex-fuzz-pak-")
        + QString::number(::getpid()) + QStringLiteral(".sin");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    QStringList fromMemory;
    const bool memoryComplete = ScanPakBytes(bytes, fromMemory);

    // The file path must read exactly what the memory path reads: the same
    // bounds and entry limit, whether the directory comes in one piece or several.
    QFile file(scratchFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return 0;
    file.close();
    QStringList fromFile;
    const bool fileComplete = ScanPakForMaps(scratchFile(), fromFile, DebugLog());
    if (fromFile != fromMemory || fileComplete != memoryComplete) std::abort();

    // The map list's reading of the same file keeps the same maps, and whether it
    // read to the end, straight from the bytes.
    MapNames names;
    const bool namesComplete = ScanPakForMapNames(scratchFile(), names, DebugLog());
    QStringList maps;
    for (const QString &text : fromFile) {
        if (text.endsWith(QLatin1String(".bsp"), Qt::CaseInsensitive)) maps.append(text.chopped(4));
    }
    if (names.toStringList() != maps || namesComplete != fileComplete) std::abort();

    // No more names than whole entries fit in the file.
    if (fromMemory.size() > bytes.size() / 64) std::abort();
    for (const QString &text : fromMemory) {
        const QString map = PakMapName(text);
        if (!map.isEmpty() && map.size() + 4 != text.size()) std::abort();
    }
    return 0;
}
