// Runs the current test again as "nobody" when the tests run as root.
#include "tests/support/RunUnprivileged.h"

#include "tests/support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// Decides whether a test body may run in this process and, when the process is root, runs the test
// in a child under another user and turns the child's exit code and output into an outcome. The
// variable named here is set for the child, so a child that is still root reports a failure
// instead of starting yet another child.
constexpr char kChildMark[] = "TARVEX_TEST_UNPRIVILEGED";

} // namespace

UnprivilegedRun runUnprivileged()
{
    UnprivilegedRun run;
    if (::geteuid() != 0) return run;
    if (qEnvironmentVariableIsSet(kChildMark)) {
        run.outcome = UnprivilegedRun::Failed;
        run.message = "setpriv left the child running as root";
        return run;
    }
    const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
    const passwd *nobody = ::getpwnam("nobody");
    if (setpriv.isEmpty() || !nobody) {
        run.outcome = UnprivilegedRun::Skipped;
        run.message = setpriv.isEmpty() ? "running as root without setpriv to drop to another user"
                                        : "running as root and there is no user \"nobody\" to drop to";
        return run;
    }
    // gtest has a current test only while one runs, so this must be called from within a test.
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name
        = QString::fromUtf8(test->test_suite_name()) + u"."_s + QString::fromUtf8(test->name());

    QTemporaryDir home;
    // QTemporaryDir creates the folder for its owner alone, here root, so without the chown the
    // child could not use it.
    if (!home.isValid()
        || ::chown(QFile::encodeName(home.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
        run.outcome = UnprivilegedRun::Failed;
        run.message = "cannot make a folder for the user nobody";
        return run;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMark), u"1"_s);
    env.insert(u"TMPDIR"_s, home.path());
    env.insert(u"HOME"_s, home.path());
    // The runtime folder belongs to the calling user's session, and GTEST_OUTPUT would make the
    // child write to the parent's report file.
    env.remove(u"XDG_RUNTIME_DIR"_s);
    env.remove(u"GTEST_OUTPUT"_s);
    const ChildResult child = runWrapped(setpriv,
        { u"--reuid=%1"_s.arg(nobody->pw_uid), u"--regid=%1"_s.arg(nobody->pw_gid), u"--clear-groups"_s,
            u"{self}"_s, u"--gtest_filter="_s + name, u"--gtest_color=no"_s },
        env);
    const std::string output = child.out.toStdString() + child.err.toStdString();
    // gtest exits with 0 for a skipped test too, so the summary text has to decide. Colour is off
    // for the child because colour codes would come between the tag and the count and break this
    // match.
    if (child.finished && child.exitCode == 0 && child.out.contains("[  SKIPPED ] 1 test")) {
        run.outcome = UnprivilegedRun::Skipped;
        run.message = "skipped as nobody:\n" + output;
        return run;
    }
    if (child.finished && child.exitCode == 0 && child.out.contains("[  PASSED  ] 1 test")) {
        run.outcome = UnprivilegedRun::Passed;
        return run;
    }
    run.outcome = UnprivilegedRun::Failed;
    run.message
        = (child.finished ? "as nobody the test failed:\n" : "as nobody the test did not finish:\n") + output;
    return run;
}

} // namespace testsupport
