// tarvex-sample <dir>: writes a sample SiN installation into dir.
#include "tools/SampleInstall.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Hands the directory to MakeSampleInstall and exits with 0 when it was written, 1 on failure with
// the reason on stderr.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program name counts too, so 2 means one argument.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tarvex-sample <dir>\n");
        return 2;
    }
    QString error;
    if (!MakeSampleInstall(args.at(1), &error)) {
        std::fprintf(stderr, "tarvex-sample: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
