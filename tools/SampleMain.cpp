// tarvex-sample <dir>: writes a sample SiN installation into dir.
#include "tools/SampleInstall.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Takes exactly one folder argument and leaves the writing to MakeSampleInstall. Usage that was
// asked for goes to stdout with exit code 0, wrong arguments put it on stderr with 2, and a failed
// write gives 1 with the reason.
const char kUsage[] = "usage: tarvex-sample <folder>\n"
                      "Writes a small folder shaped like a SiN installation into <folder> (made when\n"
                      "missing): base with maps, demos, configs and archives, a mod or two, and a\n"
                      "stand-in SiN.exe that records the arguments it is started with in launches.log.\n"
                      "A folder whose name begins with \"-\" is given as ./-name.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Index 0 is the program's own name, so a size of 2 means one argument was given.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 2 && (args.at(1) == u"--help"_s || args.at(1) == u"-h"_s)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // An option it does not know is no folder name.
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        // With size 2 the argument must begin with "-" to get here; a missing or extra argument
        // gets the usage alone.
        if (args.size() == 2)
            std::fprintf(stderr, "tarvex-sample: unknown option %s\n", qPrintable(args.at(1)));
        std::fputs(kUsage, stderr);
        return 2;
    }
    QString error;
    if (!MakeSampleInstall(args.at(1), &error)) {
        std::fprintf(stderr, "tarvex-sample: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
