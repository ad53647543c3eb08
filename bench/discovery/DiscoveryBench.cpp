// tarvex-bench: times FindMOD and UpdateAllMaps on a large generated installation
// against the floor for the same listings and reads, median of several runs.
#include "bench/discovery/BigInstall.h"
#include "bench/discovery/DiscoveryFloor.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/shell/ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Builds a temporary installation, runs the two discovery procedures on a real main window, and
// times plain listings of the same folders beside them. Each figure is a median from medianMs, and
// the closing ratios show how far the window's work lies above the bare file access. The
// installation must exist and be the current folder before the window is created.
constexpr int kRuns = 7;

// Calls prepare outside the clock and work inside it, eight times in all. The first time is
// dropped, so seven are sorted and index 3 is the true middle; an even number of runs would have
// none.
double medianMs(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns + 1; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (i > 0) // the first run warms the file cache
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication, which picks its platform then; a value given by the user is
    // respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir tmp;
    std::printf("generating the installation in %s ...\n", qPrintable(tmp.path()));
    if (!tmp.isValid() || !MakeBigInstall(tmp.path())) {
        std::fprintf(stderr, "tarvex-bench: cannot generate the installation\n");
        return 1;
    }
    QDir::setCurrent(tmp.path());
    frmMain main;
    main.options().AddIDMaps = -1;
    auto *maps = main.findChild<QComboBox *>(u"cboMapName"_s);
    auto *mods = main.findChild<QComboBox *>(u"cboMODName"_s);
    // Names the same mod that MapFloor is given, so that both sides read the same folders.
    mods->setEditText(u"BigMod"_s);

    const std::string game = tmp.path().toStdString();
    std::size_t floorCount = 0;
    const double mapFloor = medianMs([] {}, [&] { floorCount = MapFloor(game, "BigMod").size(); });
    const double mapTime = medianMs([] {}, [&] { main.UpdateAllMaps(); });
    const int mapCount = maps->count();

    const double modFloor = medianMs([] {}, [&] { floorCount += ModFloor(game).size(); });
    const double modTime = medianMs(
        [&] {
            // Each run starts from an empty list, so earlier results do not add to the work.
            // Clearing also empties the edit text, so the mod name is put back. Neither step is
            // timed.
            mods->clear();
            mods->setEditText(u"BigMod"_s);
        },
        [&] { main.FindMOD(); });
    const int modCount = mods->count();

    std::printf("UpdateAllMaps %8.2f ms  (%d maps)\n", mapTime, mapCount);
    std::printf("  floor       %8.2f ms  (listings and archive directories)\n", mapFloor);
    std::printf("FindMOD       %8.2f ms  (%d mods)\n", modTime, modCount);
    std::printf("  floor       %8.2f ms  (listings)\n", modFloor);
    std::printf("median of %d runs; %zu names read by the floors\n", kRuns, floorCount);
    std::printf("UpdateAllMaps/floor %.2f FindMOD/floor %.2f\n", mapTime / mapFloor, modTime / modFloor);
    return 0;
}
