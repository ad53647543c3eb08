// The keyring never holds the window: it shows at once, the password box fills
// in when the keyring answers, a launch that needs the password waits for it
// (and says so when it does not come), and a quit request ends the program while
// the keyring answers nothing. Each case runs in a session bus of its own with a
// real gnome-keyring, live or stalled (as one waiting on a prompt).
#include "launcher/settings/RegistrySettings.h"
#include "launcher/shell/ui/frmMain.h"
#include "platform/SecretFile.h"
#include "platform/SecretStore.h"
#include "tests/launcher/shell/ShellFixture.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/MissingTool.h"
#include "tools/SampleInstall.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kStored = u"s3cret"_s;

struct Problems {
    QStringList list;
    void check(bool ok, const QString &what)
    {
        if (!ok) list.append(what);
    }
    int report() const
    {
        std::printf("%s\n", list.isEmpty() ? "ok" : list.join(u"; "_s).toUtf8().constData());
        return list.isEmpty() ? 0 : 1;
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stand-in game records each start.
bool launched(const QString &game)
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (fileBytes(game + u"/launches.log"_s).contains("--\n")) return true;
        QThread::msleep(20);
    }
    return false;
}

template <typename T> T *control(frmMain &main, const char *name)
{
    return main.findChild<T *>(QString::fromLatin1(name));
}

// The keyring answers while the window is up; a launch straight away uses the password.
int liveChild(const QStringList &args)
{
    Problems p;
    const QString game = args.value(0);
    p.check(platform::SecretStore::write(u"Tarvex"_s, kPasswordSecretKey, kStored), u"write failed"_s);
    // As main() does, right after the application.
    platform::SecretStore::readAhead(u"Tarvex"_s, kPasswordSecretKey);
    testsupport::FakeDialogs dialogs;
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + game));
    main.Load();
    p.check(main.isVisible(), u"no window"_s);
    control<QPushButton>(main, "cmdRun")->click();
    p.check(launched(game), u"not launched"_s);
    p.check(fileBytes(game + u"/base/TarvexServer.cfg"_s).contains("\r\nset password \"s3cret\"\r\n"),
        u"the server config lacks the stored password"_s);
    p.check(control<QLineEdit>(main, "txtPassword")->text() == kStored, u"the password box differs"_s);
    p.check(dialogs.messages().isEmpty(), u"a message came"_s);
    main.ExitWithoutSaving();
    return p.report();
}
const testsupport::ChildMode liveMode("startup-keyring-live", &liveChild);

// The keyring never answers and the file holds no password.
int stalledChild(const QStringList &args)
{
    Problems p;
    const QString game = args.value(0);
    // Far beyond anything Load could take: the window did not wait for it.
    platform::SecretStore::setTimeoutMs(60000);
    platform::SecretStore::readAhead(u"Tarvex"_s, kPasswordSecretKey);
    testsupport::FakeDialogs dialogs;
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + game));
    main.Load();
    p.check(main.isVisible(), u"no window"_s);
    auto *password = control<QLineEdit>(main, "txtPassword");
    p.check(password->text().isEmpty() && main.options().PasswordPending, u"the password is not pending"_s);

    // The launch waits this long, then says the password did not come.
    platform::SecretStore::setTimeoutMs(300);
    dialogs.answer(platform::Answer::OK);
    control<QPushButton>(main, "cmdRun")->click();
    const QList<testsupport::FakeDialogs::Call> said = dialogs.messages();
    p.check(said.size() == 1 && said.value(0).text == kPasswordNotReadText
            && said.value(0).title == kPasswordNotReadTitle
            && said.value(0).icon == platform::Icon::Exclamation,
        u"not told that the password did not come"_s);
    p.check(kPasswordNotReadText
            == u"The stored password has not come from the keyring (it may be locked, waiting for its own "
               u"password).\r\nUnlock the keyring, or type the password in the Password box, then try again."_s,
        u"the message's text differs"_s);
    p.check(!QFileInfo::exists(game + u"/launches.log"_s), u"launched without the password"_s);

    // A password typed meanwhile is the one used.
    QTest::keyClicks(password, u"typed"_s);
    control<QPushButton>(main, "cmdRun")->click();
    p.check(launched(game), u"not launched with the typed password"_s);
    p.check(fileBytes(game + u"/base/TarvexServer.cfg"_s).contains("\r\nset password \"typed\"\r\n"),
        u"the server config lacks the typed password"_s);
    p.check(dialogs.messages().size() == 1, u"another message came"_s);
    main.ExitWithoutSaving();
    return p.report();
}
const testsupport::ChildMode stalledMode("startup-keyring-stalled", &stalledChild);

// The real program, on a keyring that answers nothing, asked to quit once its window is up.
int quitChild(const QStringList &args)
{
    Problems p;
    const QString game = args.value(0);
    QProcess tarvex;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    tarvex.setProcessEnvironment(environment);
    tarvex.start(QStringLiteral(TARVEX_BIN_DIR) + u"/Tarvex"_s, { u"/debug"_s, u"/path:"_s + game });
    p.check(tarvex.waitForStarted(), u"not started"_s);
    const auto logged = [](const QString &line) {
        return platform::readLines1252(DebugLogPath()).value_or(QStringList()).contains(line);
    };
    QDeadlineTimer deadline(60000);
    while (!logged(u"Displaying main Tarvex window"_s) && tarvex.state() != QProcess::NotRunning
        && !deadline.hasExpired())
        tarvex.waitForFinished(20);
    p.check(logged(u"Displaying main Tarvex window"_s), u"no window"_s);
    ::kill(pid_t(tarvex.processId()), SIGTERM);
    // Well within the quit signals' fallback, which would end it killed by the signal.
    p.check(tarvex.waitForFinished(4000), u"still running after the quit request"_s);
    if (tarvex.state() != QProcess::NotRunning) tarvex.kill();
    tarvex.waitForFinished(5000);
    p.check(tarvex.exitStatus() == QProcess::NormalExit && tarvex.exitCode() == 0,
        u"did not end normally (exit code %1)"_s.arg(tarvex.exitCode()));
    const QStringList lines = platform::readLines1252(DebugLogPath()).value_or(QStringList());
    p.check(lines.size() >= 2 && lines.at(lines.size() - 2).startsWith(u"Closing Tarvex - "_s),
        u"no closing lines"_s);
    // The settings were saved; the password, never read, was not written over.
    p.check(!QFileInfo::exists(platform::SecretFile::path()), u"a password was written"_s);
    return p.report();
}
const testsupport::ChildMode quitMode("startup-keyring-quit", &quitChild);

class StartupKeyringTest : public ShellFixture {
protected:
    void SetUp() override
    {
        std::string why;
        if (testsupport::keyringToolsMissing(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why);
        QString error;
        ASSERT_TRUE(MakeSampleInstall(game(), &error)) << error.toStdString();
        // Hosting a multiplayer game with the password ticked; the window stays after the launch.
        for (const auto &[key, value] : { std::pair { u"Multiplayer"_s, u" 1"_s },
                 { u"UsePassword"_s, u" 1"_s }, { u"CloseOnRun"_s, u" 0"_s }, { u"MapName"_s, u"dm1"_s },
                 { u"AutoCreate autoexec.cfg"_s, u"False"_s } })
            platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, key, value);
    }
    QString game() const { return games.path() + u"/SiN"_s; }
    void run(const char *mode, testsupport::KeyringState state)
    {
        const testsupport::ChildResult child
            = testsupport::runUnderKeyring(env, QString::fromLatin1(mode), state, { game() });
        ASSERT_TRUE(child.finished);
        EXPECT_EQ(child.exitCode, 0) << child.out.toStdString() << child.err.toStdString();
        EXPECT_EQ(child.out.trimmed().toStdString(), "ok") << child.err.toStdString();
    }
};

TEST_F(StartupKeyringTest, ThePasswordComesInTheShownWindowAndALaunchUsesIt)
{
    run("startup-keyring-live", testsupport::KeyringState::Live);
}

TEST_F(StartupKeyringTest, AKeyringThatNeverAnswersHoldsNeitherTheWindowNorALaunchForLong)
{
    run("startup-keyring-stalled", testsupport::KeyringState::Stalled);
}

TEST_F(StartupKeyringTest, AQuitRequestEndsTheProgramWhileTheKeyringAnswersNothing)
{
    run("startup-keyring-quit", testsupport::KeyringState::Stalled);
}

} // namespace
