// The multiplayer password in the clear: the real launcher, with a password set,
// saves its settings and a profile, writes its debug log ("/debug") and composes
// and runs a hosting line; then every file in its reach is searched. The password
// is found in the server config alone (the game reads it there), which only its
// owner may read, and in none of the dialogs shown.
#include "LauncherRun.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPassword = u"Zq7Hunter2Xv"_s;

// The forms in which a text could be said to stand in the clear.
QList<QByteArray> clearForms(const QString &secret)
{
    QList<QByteArray> forms;
    for (const QString &s : { secret, secret.toLower(), secret.toUpper() }) {
        const QByteArray utf8 = s.toUtf8();
        forms << utf8 << utf8.toBase64(QByteArray::OmitTrailingEquals) << utf8.toHex()
              << QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
    }
    return forms;
}

bool holds(const QByteArray &bytes, const QList<QByteArray> &forms)
{
    for (const QByteArray &f : forms) {
        if (bytes.contains(f)) return true;
    }
    return false;
}

// Every regular file below the folders, with the ones that hold the secret.
QStringList filesHolding(const QStringList &folders, const QList<QByteArray> &forms, int *searched)
{
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!QFileInfo(path).isFile()) continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            ++*searched;
            if (holds(f.readAll(), forms)) found << path;
        }
    }
    return found;
}

TEST(SecretsTest, ThePasswordStandsInTheServerConfigAlone)
{
    QString why;
    if (!reliability::LauncherRun::available(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why.toStdString());
    testsupport::TempEnv env;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString game = tmp.path() + u"/SiN"_s;
    ASSERT_TRUE(MakeSampleInstall(game));
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s));
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"UsePassword"_s, u" 1"_s));
    ASSERT_TRUE(platform::SecretStore::write(u"Tarvex"_s, u"Password"_s, kPassword));
    const QString profile = tmp.path() + u"/hosting.tvp"_s;
    const QStringList hosting { u"/path:"_s + game, u"/debug"_s, u"/hostgame"_s, u"/map:dm1"_s };
    // Temporary files, the runtime folder and the cache go below the searched folder too.
    const QList<std::pair<QString, QString>> scratch { { u"TMPDIR"_s, tmp.path() + u"/tmp"_s },
        { u"XDG_RUNTIME_DIR"_s, tmp.path() + u"/runtime"_s },
        { u"XDG_CACHE_HOME"_s, tmp.path() + u"/cache"_s } };
    for (const auto &[name, dir] : scratch) {
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(QFile::setPermissions(
            dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const auto scratchIn = [&](reliability::LauncherRun &run) {
        for (const auto &[name, dir] : scratch)
            run.setVariable(name, dir);
    };

    // The window: a profile saved, the Run button composing the hosting line
    // (shown, not run, under "/debug"), then the quit that stores the settings.
    reliability::LauncherRun window;
    scratchIn(window);
    window.setTriggers({ u"mnuSaveProfile"_s, u"cmdRun"_s });
    window.setFiles({ profile });
    ASSERT_TRUE(window.start(hosting));
    ASSERT_TRUE(window.waitForRecord(u"idle"_s, QString(), 60000));
    window.terminate();
    const reliability::LauncherResult shown = window.finish(60000);
    ASSERT_TRUE(shown.trouble().isEmpty()) << shown.trouble().toStdString();
    ASSERT_TRUE(QFileInfo::exists(profile)) << "no profile saved:\n" << reliability::quoted(shown.messages());
    ASSERT_TRUE(shown.messages().join(u"\n"_s).contains(u"+exec TarvexServer.cfg"_s))
        << "no hosting line composed:\n"
        << reliability::quoted(shown.messages());

    // A hosted run that starts the game, from the settings the window stored.
    QFile::remove(game + u"/base/TarvexServer.cfg"_s);
    reliability::LauncherRun hosted;
    scratchIn(hosted);
    const reliability::LauncherResult ran
        = hosted.run(hosting + QStringList { u"/go:now"_s, u"/end"_s, u"/forcerun"_s }, 60000);
    ASSERT_TRUE(ran.trouble().isEmpty()) << ran.trouble().toStdString();
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(game + u"/launches.log"_s) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(game + u"/launches.log"_s)) << "the game was not started";

    // The password was there to leak: the profile holds it sealed, the log was written.
    QFile saved(profile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(",1,\"tvx1:")) << "the profile holds no sealed password";
    EXPECT_GT(QFileInfo(env.stateHome() + u"/Tarvex/Tarvex.log"_s).size(), 0) << "no debug log";

    const QList<QByteArray> forms = clearForms(kPassword);
    int searched = 0;
    const QStringList found = filesHolding({ env.root(), tmp.path() }, forms, &searched);
    const QString config = game + u"/base/TarvexServer.cfg"_s;
    EXPECT_EQ(found, QStringList { config }) << "searched " << searched << " files";
    QFile cfg(config);
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cfg.readAll().contains(QByteArray("\r\nset password \"" + kPassword.toUtf8() + "\"\r\n")));
    EXPECT_EQ(QFileInfo(config).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
        << "others may read the server config";
    for (const reliability::LauncherResult *r : { &shown, &ran }) {
        for (const reliability::WatchRecord &rec : r->records)
            EXPECT_FALSE(holds(rec.join(u"\t"_s).toUtf8(), forms))
                << "shown: " << rec.join(u" | "_s).toStdString();
    }
    printf("[ figures  ] searched %d files for the password; found in: %s\n", searched,
        qPrintable(found.join(u", "_s)));
}

} // namespace
