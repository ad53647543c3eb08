// Runs a part of the test program in a fresh process of its own (fresh D-Bus
// connection, fresh QSettings cache), started again with --tarvex-child NAME.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace testsupport {

using ChildEntry = int (*)(const QStringList &args);

// Registers a child mode; use at namespace scope: static ChildMode m("name", &fn);
class ChildMode {
public:
    ChildMode(const char *name, ChildEntry entry);
};

// For TestMain: the exit code of the mode named on the command line, or nothing.
std::optional<int> runChildModeIfAsked(int argc, char **argv);

struct ChildResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// This test program, again, in mode name; waits at most waitMs.
ChildResult runChild(
    const QString &name, const QStringList &args, const QProcessEnvironment &env, int waitMs = 120000);
// The same through another program that ends by running this one (e.g. dbus-run-session);
// argument "{self}" in wrapperArgs is replaced by this program's path.
ChildResult runWrapped(
    const QString &wrapper, QStringList wrapperArgs, const QProcessEnvironment &env, int waitMs = 120000);

} // namespace testsupport
