// tmp
#include "LauncherRun.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
using namespace Qt::StringLiterals;
// Runs the launcher once on a sample install in a temporary folder and prints its trouble text,
// messages, error output and records to stderr; only the making of the install is checked.
TEST(WatchSmoke, Runs)
{
    testsupport::TempEnv env;
    QTemporaryDir tmp;
    ASSERT_TRUE(MakeSampleInstall(tmp.path() + u"/SiN"_s));
    reliability::LauncherRun run;
    const auto r = run.run({ u"/path:"_s + tmp.path() + u"/SiN"_s, u"/go:now"_s, u"/end"_s, u"/debug"_s });
    std::cerr << r.trouble().toStdString() << "\n" << reliability::quoted(r.messages()) << r.err.constData();
    for (auto &rec : r.records) std::cerr << rec.join(u" | "_s).toStdString() << "\n";
}
