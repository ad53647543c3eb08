// tarvex-bench: times the map list's refresh (UpdateAllMaps on the real main
// window) against the least work it must do (MapFloor: the listings and archive
// directories read, the names kept and sorted), on the big installation and on
// one ten times its size, and FindMOD against its listings.
//
// The refresh and its floor run in turns, in one run (the order changes every
// turn), and each turn gives the ratio of its two times: a machine that slows
// down for a while slows both. The figures are the medians of the turns; the
// first turn warms the file cache and is dropped.
//   --runs N     turns per installation (15)
//   --games DIR  the installations: DIR/big and DIR/ten, made there when
//                missing (tarvex-bench-startup --games DIR makes the same)
#include "bench/discovery/BigInstall.h"
#include "bench/discovery/DiscoveryFloor.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/shell/ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

struct Pair {
    double work = 0;
    double floor = 0;
    double ratio = 0;
};

// Work and floor in turns; the medians of each and of the turns' ratios.
Pair inTurns(int runs, const std::function<void()> &prepare, const std::function<void()> &work,
    const std::function<void()> &floor)
{
    std::vector<double> works, floors, ratios;
    for (int i = 0; i <= runs; ++i) {
        double w = 0;
        double f = 0;
        if (i % 2) {
            f = timeMs(floor);
            prepare();
            w = timeMs(work);
        } else {
            prepare();
            w = timeMs(work);
            f = timeMs(floor);
        }
        if (i == 0) continue;
        works.push_back(w);
        floors.push_back(f);
        ratios.push_back(w / f);
    }
    return { median(works), median(floors), median(ratios) };
}

bool ensure(const QString &dir, const BigInstallShape &shape)
{
    if (QFileInfo::exists(dir + u"/base"_s)) return true;
    std::printf("generating the installation in %s ...\n", qPrintable(dir));
    std::fflush(stdout);
    return QDir().mkpath(dir) && MakeBigInstall(dir, shape);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 15;
    QString kept;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == u"--runs"_s) runs = std::max(1, args.at(i + 1).toInt());
        if (args.at(i) == u"--games"_s) kept = args.at(i + 1);
    }

    QTemporaryDir tmp;
    const QString root = kept.isEmpty() ? tmp.path() : QDir(kept).absolutePath();
    BigInstallShape tenTimes;
    tenTimes.entriesPerArchive *= 10;
    tenTimes.looseMaps *= 10;
    struct Installation {
        const char *label;
        QString dir;
    };
    const Installation installations[]
        = { { "big (26,000 maps)", root + u"/big"_s }, { "ten times (260,000 maps)", root + u"/ten"_s } };
    if ((kept.isEmpty() && !tmp.isValid()) || !ensure(installations[0].dir, {})
        || !ensure(installations[1].dir, tenTimes)) {
        std::fprintf(stderr, "tarvex-bench: cannot generate the installations\n");
        return 1;
    }

    std::printf("medians of %d turns of the refresh and its floor\n", runs);
    double ratios[2] = { 0, 0 };
    double modRatio = 0;
    for (const Installation &install : installations) {
        QDir::setCurrent(install.dir);
        frmMain main;
        main.options().AddIDMaps = -1;
        auto *maps = main.findChild<QComboBox *>(u"cboMapName"_s);
        auto *mods = main.findChild<QComboBox *>(u"cboMODName"_s);
        mods->setEditText(u"BigMod"_s);
        const std::string game = install.dir.toStdString();
        std::size_t floorCount = 0;
        const Pair map = inTurns(
            runs, [] {}, [&] { main.UpdateAllMaps(); }, [&] { floorCount = MapFloor(game, "BigMod"); });
        std::printf("%s\n", install.label);
        std::printf("  UpdateAllMaps %8.2f ms  (%d maps)\n", map.work, maps->count());
        std::printf("  floor         %8.2f ms  (%zu maps: listings, archive directories, the names kept and "
                    "sorted)\n",
            map.floor, floorCount);
        std::printf("  UpdateAllMaps/floor %.2f\n", map.ratio);
        ratios[&install - installations] = map.ratio;
        if (&install == &installations[0]) {
            std::size_t modNames = 0;
            const Pair mod = inTurns(
                runs,
                [&] {
                    mods->clear();
                    mods->setEditText(u"BigMod"_s);
                },
                [&] { main.FindMOD(); }, [&] { modNames = ModFloor(game).size(); });
            std::printf("  FindMOD       %8.2f ms  (%d mods)\n", mod.work, mods->count());
            std::printf("  floor         %8.2f ms  (%zu names listed)\n", mod.floor, modNames);
            modRatio = mod.ratio;
        }
        std::fflush(stdout);
    }
    std::printf(
        "UpdateAllMaps/floor %.2f (ten times %.2f) FindMOD/floor %.2f\n", ratios[0], ratios[1], modRatio);
    return 0;
}
