// Times ScanPakForMaps on a large real archive and on a 2 GiB sparse archive whose
// header claims a directory of 0x7ffffff0 bytes; prints medians and the peak memory.
#include "launcher/discovery/PakReader.h"
#include "tools/SamplePak.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Builds two archives in a temporary folder and scans each of them eight times with
// ScanPakForMaps. medianMs drops the first time and takes the middle one of the other seven. The
// peak memory is read at the end, so it also includes building the first archive.
constexpr int kRuns = 7;
constexpr int kEntries = 50000;

double medianMs(const QString &path, qsizetype *found)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns + 1; ++i) {
        QStringList list;
        QElapsedTimer t;
        t.start();
        ScanPakForMaps(path, list, DebugLog());
        const double ms = double(t.nsecsElapsed()) / 1e6;
        *found = list.size();
        if (i > 0) // the first run warms the file cache
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    // With seven times kept, index 3 is the exact middle.
    return times[times.size() / 2];
}

long peakMiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports this figure in KiB.
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    QList<QByteArray> names;
    // Every fifth entry is a map, which makes 10,000 among the 50,000.
    for (int i = 0; i < kEntries; ++i)
        names << (i % 5 == 0 ? QByteArray("maps/m" + QByteArray::number(i) + ".bsp")
                             : QByteArray("textures/t" + QByteArray::number(i) + ".swl"));
    const QString big = tmp.filePath(u"pak0.sin"_s);
    {
        // The inner block closes the file, so all of it is written before the scan opens it.
        QFile f(big);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(sample::BuildPakWithNames(sample::PakVariant::Spak, names));
    }
    const QString sparse = tmp.filePath(u"pak1.sin"_s);
    {
        QFile f(sparse);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        // The length is given because the header contains zero bytes, at which a plain C string
        // would end.
        QByteArray header("PACK\x0c\0\0\0\xf0\xff\xff\x7f", 12);
        f.write(header);
        // Growing the file writes no data. The claimed directory starts at 12 and ends at
        // 2,147,483,644, four bytes before the end of the file, so it does fit inside.
        f.resize(qint64(2) << 30);
    }
    qsizetype found = 0;
    const double bigMs = medianMs(big, &found);
    std::printf("ScanPakForMaps  %d entries      %8.2f ms  (%lld maps)\n", kEntries, bigMs, qlonglong(found));
    const double sparseMs = medianMs(sparse, &found);
    std::printf(
        "ScanPakForMaps  2 GiB sparse      %8.3f ms  (%lld maps, skipped)\n", sparseMs, qlonglong(found));
    std::printf("peak memory of the whole run      %8ld MiB\n", peakMiB());
    return 0;
}
