// libFuzzer target: the map a demo's head names, read from a file and from memory.
#include "FuzzSupport.h"
#include "launcher/maps/Demos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString demo = fuzz::scratchDir() + QStringLiteral("/fuzz.dm2");
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString fromMemory = DemoMapNameFromHead(bytes);
    // Only the first 128 bytes count.
    if (DemoMapNameFromHead(bytes.left(128)) != fromMemory)
        fuzz::finding("bytes after the head changed the map");
    if (fromMemory.size() >= 128 || fromMemory.contains(QLatin1Char('\r')))
        fuzz::finding("a map name past its end");
    if (!fuzz::writeFile(demo, bytes)) return 0;
    if (DemoMapName(demo) != fromMemory) fuzz::finding("the file and its bytes name different maps");
    return 0;
}
