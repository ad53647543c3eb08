// The secret store: protected text, the 0600 file fallback, a missing bus, a real
// Secret Service and one that never answers.
#include "platform/SecretStore.h"

#include "platform/Keyring.h"
#include "platform/Paths.h"
#include "platform/SecretFile.h"
#include "platform/SettingsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/MissingTool.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::SecretStore;

namespace {

// Mixes a letter outside ASCII with a space, an equals sign, a semicolon and quotes, which carry
// meaning in an INI file and would show a value that was stored without protection or escaping.
const QString kSecret = u"p\u00e4ss w=rd;\"x\""_s;

// Gives the permission bits together with the set-id and sticky bits, so a comparison with 0600
// also fails if one of those is set. A file that cannot be examined gives -1, which matches no
// mode.
int fileMode(const QString &path)
{
    struct stat st { };
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

// Worked out anew on each call, so the path follows the data folder of the environment that is
// current at that moment.
QString keyFile()
{
    return platform::dataHome() + u"/Tarvex/secret.key"_s;
}

TEST(ProtectText, RoundTripsWithAFreshNonceEachTime)
{
    testsupport::TempEnv env;
    // The second text is empty and must come back as an empty string, not as a failure. The third
    // lies outside the basic plane and takes two UTF-16 units, which must both survive.
    for (const QString &plain : QStringList { kSecret, QString(), u"\U0001F600"_s }) {
        const QString sealed = platform::protectText(plain);
        ASSERT_TRUE(sealed.startsWith(u"tvx1:"_s)) << sealed.toStdString();
        // A string contains the empty string by definition, so the empty text is left out of this
        // check.
        EXPECT_FALSE(sealed.contains(plain) && !plain.isEmpty());
        EXPECT_EQ(platform::unprotectText(sealed), plain);
    }
    // Equal texts must not give equal sealed forms, or someone reading the file could tell that
    // two secrets are the same.
    EXPECT_NE(platform::protectText(u"same"_s), platform::protectText(u"same"_s));
    // No keyring in tests, so the key went to a private file.
    EXPECT_EQ(fileMode(keyFile()), 0600);
}

TEST(ProtectText, AnythingElseDoesNotOpen)
{
    testsupport::TempEnv env;
    const QString sealed = platform::protectText(u"secret"_s);
    // One character past the five-character prefix is swapped: an 'A' becomes 'B' and anything
    // else becomes 'A', so the result is certain to differ from the original.
    QString tampered = sealed;
    // A character in the middle: the last ones may only hold padding bits.
    tampered[12] = tampered.at(12) == u'A' ? u'B' : u'A';
    // The prefix and the Base64 are both well formed, but they decode to only 20 bytes, so the
    // refusal has to come from a later step than decoding.
    const QString shortBox = u"tvx1:"_s + QString::fromLatin1(QByteArray(20, 'x').toBase64());
    // The last two entries show that the prefix is matched exactly: neither another letter case
    // nor a leading space is accepted.
    for (const QString &text : QStringList { u"secret"_s, QString(), u"tvx1:"_s, u"tvx1:!!!notbase64"_s,
             shortBox, tampered, u"TVX1:"_s + sealed.mid(5), u" "_s + sealed })
        EXPECT_FALSE(platform::unprotectText(text)) << text.toStdString();

    // This second environment has a data folder of its own, without the key that sealed the text.
    // The same string that would open in the first one must therefore be refused here.
    testsupport::TempEnv otherUser;
    EXPECT_FALSE(platform::unprotectText(sealed));
}

TEST(SecretStoreFallback, KeepsProtectedTextInAPrivateFile)
{
    testsupport::TempEnv env;
    EXPECT_FALSE(SecretStore::read(u"Tarvex"_s, u"Password"_s));
    ASSERT_TRUE(SecretStore::write(u"Tarvex"_s, u"Password"_s, kSecret));
    // An empty secret is still a stored one. The read below must give a filled optional holding an
    // empty string, whereas an entry that was not written gives an empty optional.
    ASSERT_TRUE(SecretStore::write(u"Tarvex"_s, u"Other key"_s, QString()));
    EXPECT_EQ(SecretStore::read(u"Tarvex"_s, u"Password"_s), kSecret);
    EXPECT_EQ(SecretStore::read(u"Tarvex"_s, u"Other key"_s), QString());
    // The application is part of the lookup: the same entry name under another one finds nothing.
    EXPECT_FALSE(SecretStore::read(u"Brennhold"_s, u"Password"_s));

    const QString path = platform::SecretFile::path();
    EXPECT_EQ(path, env.configHome() + u"/Tarvex/secrets.ini"_s);
    EXPECT_EQ(fileMode(path), 0600);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Searches for the plain ASCII run from the middle of the secret. The letter before it and the
    // quotes after it could be encoded or escaped in the file, and a search for the whole secret
    // could then miss an unprotected copy.
    EXPECT_FALSE(bytes.contains("ss w=rd")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("tvx1"));

    // A second write replaces the value. The removal that follows must take this entry only, so
    // the other key is read once more afterwards.
    ASSERT_TRUE(SecretStore::write(u"Tarvex"_s, u"Password"_s, u"changed"_s));
    EXPECT_EQ(SecretStore::read(u"Tarvex"_s, u"Password"_s), u"changed"_s);
    EXPECT_TRUE(SecretStore::remove(u"Tarvex"_s, u"Password"_s));
    EXPECT_FALSE(SecretStore::read(u"Tarvex"_s, u"Password"_s));
    EXPECT_EQ(SecretStore::read(u"Tarvex"_s, u"Other key"_s), QString());
    // Removing an entry that does not exist counts as success: what the caller wants is already
    // so.
    EXPECT_TRUE(SecretStore::remove(u"Tarvex"_s, u"Never stored"_s));
}

TEST(SecretStoreFallback, UnwritableConfigFolderIsAFailure)
{
    testsupport::TempEnv env;
    // An ordinary file is put where the configuration folder should be. No folder can be created
    // beneath a file, whatever the user's rights, so this also works for root, whom permission
    // bits would not stop.
    QFile blocker(env.root() + u"/blocked"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    env.set("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName()));
    EXPECT_FALSE(SecretStore::write(u"Tarvex"_s, u"Password"_s, u"x"_s));
    // The key lives in the data folder: with that unwritable too, nothing can be sealed.
    env.set("XDG_DATA_HOME", QFile::encodeName(blocker.fileName()));
    // An empty result is the sign of failure. It cannot be mistaken for a sealed empty text, since
    // that still starts with the prefix.
    EXPECT_TRUE(platform::protectText(u"x"_s).isEmpty());
}

// --- child processes -------------------------------------------------------

struct Problems {
    QStringList list;
    // Notes the message and carries on, so one run of a child reports all the checks that failed
    // instead of just the first.
    void check(bool ok, const QString &what)
    {
        if (!ok) list.append(what);
    }
    // The parent test compares standard output with "ok" and the exit code with 0, so a child that
    // reports this way must print nothing else there. With two failed checks the output is, for
    // example, "write failed; read back differs", and the exit code is 1.
    int report() const
    {
        printf("%s\n", list.isEmpty() ? "ok" : list.join(u"; "_s).toUtf8().constData());
        return list.isEmpty() ? 0 : 1;
    }
};

// A fresh process whose bus leads nowhere: answers at once from the file.
int noBusChild(const QStringList &)
{
    Problems p;
    // Started before the first use of the store, so the time spent finding out that there is no
    // bus is counted too. The one-second limit covers the write, the read and the protect round
    // trip together.
    QElapsedTimer timer;
    timer.start();
    p.check(SecretStore::write(u"Tarvex"_s, u"Password"_s, kSecret), u"write failed"_s);
    p.check(SecretStore::read(u"Tarvex"_s, u"Password"_s) == kSecret, u"read back differs"_s);
    p.check(platform::unprotectText(platform::protectText(u"x"_s)) == u"x"_s, u"protect round trip"_s);
    const qint64 ms = timer.elapsed();
    p.check(ms < 1000, u"took %1 ms"_s.arg(ms));
    p.check(QFile::exists(platform::SecretFile::path()), u"no fallback file"_s);
    return p.report();
}
// The name links the function to the test that starts it: the string passed when the child is run
// must be the same as this one.
const testsupport::ChildMode noBusMode("secret-nobus", &noBusChild);

// Opens the sealed text given as argument in a process that never saw its key.
int openSealedChild(const QStringList &args)
{
    const auto plain = platform::unprotectText(args.value(0));
    // The text itself is the answer here, without a report, and no line end is added because the
    // parent compares the whole output.
    std::fputs(plain ? plain->toUtf8().constData() : "<none>", stdout);
    return 0;
}
const testsupport::ChildMode openSealedMode("secret-open-sealed", &openSealedChild);

TEST(ProtectText, SealedTextStillOpensAfterEverySettingIsRemoved)
{
    testsupport::TempEnv env;
    // Sealed in this process and opened in another, so the key has to come from storage and cannot
    // be a copy left in memory.
    const QString sealed = platform::protectText(kSecret);
    // Stores a setting first, so that deleteApp has something to remove. The key must outlive that
    // removal, or text sealed earlier could no longer be opened.
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    ASSERT_TRUE(platform::SettingsStore::deleteApp(u"Tarvex"_s));
    // The environment is read after env has been set up, so the child looks for the key in the
    // same temporary folders.
    const testsupport::ChildResult child = testsupport::runChild(
        u"secret-open-sealed"_s, { sealed }, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(QString::fromUtf8(child.out), kSecret);
}

// Inside a session with an unlocked gnome-keyring.
int realKeyringChild(const QStringList &)
{
    Problems p;
    p.check(SecretStore::write(u"Tarvex"_s, u"Password"_s, kSecret), u"write failed"_s);
    p.check(
        !QFile::exists(platform::SecretFile::path()), u"fallback file used although the keyring answers"_s);
    QString raw;
    // Asks the keyring directly, past SecretStore, which could have answered from elsewhere. The
    // keyring holds the secret as it is, while the fallback file holds it sealed.
    p.check(platform::Keyring::read(u"Tarvex"_s, u"Password"_s, &raw) == platform::KeyringStatus::Ok
            && raw == kSecret,
        u"not in the keyring"_s);
    p.check(SecretStore::read(u"Tarvex"_s, u"Password"_s) == kSecret, u"read back differs"_s);
    const QString sealed = platform::protectText(u"profile password"_s);
    p.check(platform::unprotectText(sealed) == u"profile password"_s, u"protect round trip"_s);
    // Has to come after protectText: sealing is what needs a key, so only now would a key file
    // have been written.
    p.check(!QFile::exists(keyFile()), u"key file written although the keyring answers"_s);
    p.check(SecretStore::remove(u"Tarvex"_s, u"Password"_s), u"remove failed"_s);
    p.check(!SecretStore::read(u"Tarvex"_s, u"Password"_s), u"still there after remove"_s);
    return p.report();
}
const testsupport::ChildMode realKeyringMode("secret-keyring", &realKeyringChild);

// A read started ahead (as start-up does while it builds the window) gives what
// the keyring holds at the time it is taken; a change in between is not hidden by it.
int keyringAheadChild(const QStringList &)
{
    Problems p;
    p.check(SecretStore::write(u"Tarvex"_s, u"Password"_s, kSecret), u"write failed"_s);
    // The read below takes this result. A read of another entry in between must neither receive it
    // nor use it up.
    SecretStore::readAhead(u"Tarvex"_s, u"Password"_s);
    // Other entries are read as ever meanwhile.
    p.check(!SecretStore::read(u"Tarvex"_s, u"Other"_s), u"another entry answered"_s);
    p.check(SecretStore::read(u"Tarvex"_s, u"Password"_s) == kSecret, u"read ahead differs"_s);
    // Taken once: the next read asks the keyring again.
    p.check(SecretStore::read(u"Tarvex"_s, u"Password"_s) == kSecret, u"second read differs"_s);

    // The read started here may already have fetched the old secret when the write comes. The
    // write must make that result void, or the next read would give the old value.
    SecretStore::readAhead(u"Tarvex"_s, u"Password"_s);
    p.check(SecretStore::write(u"Tarvex"_s, u"Password"_s, u"changed"_s), u"second write failed"_s);
    p.check(SecretStore::read(u"Tarvex"_s, u"Password"_s) == u"changed"_s, u"stale after a write"_s);

    // The same for a removal: a result fetched before it must not bring the removed secret back.
    SecretStore::readAhead(u"Tarvex"_s, u"Password"_s);
    p.check(SecretStore::remove(u"Tarvex"_s, u"Password"_s), u"remove failed"_s);
    p.check(!SecretStore::read(u"Tarvex"_s, u"Password"_s), u"still there after remove"_s);
    p.check(!QFile::exists(platform::SecretFile::path()), u"fallback file used"_s);
    return p.report();
}
const testsupport::ChildMode keyringAheadMode("secret-keyring-ahead", &keyringAheadChild);

// A read started ahead of a Secret Service that never answers is waited for
// within the time limit only, and gives what the file holds.
int stalledAheadChild(const QStringList &)
{
    Problems p;
    // A short limit keeps the test quick, and it must be set before the first request for that
    // request to be held to it.
    SecretStore::setTimeoutMs(300);
    SecretStore::readAhead(u"Tarvex"_s, u"Password"_s);
    QElapsedTimer timer;
    timer.start();
    p.check(!SecretStore::read(u"Tarvex"_s, u"Password"_s), u"a secret came from nowhere"_s);
    const qint64 ms = timer.elapsed();
    // The lower bound shows that the read did wait for the keyring, with 50 ms of slack below the
    // 300 ms limit. The upper bound leaves room for a slow machine.
    p.check(ms >= 250 && ms < 2000, u"the read took %1 ms"_s.arg(ms));
    p.check(platform::Keyring::givenUp(), u"the stalled keyring was not given up"_s);
    return p.report();
}
const testsupport::ChildMode stalledAheadMode("secret-stalled-ahead", &stalledAheadChild);

// Inside a session whose Secret Service never answers (as when it waits on a prompt).
int stalledKeyringChild(const QStringList &)
{
    Problems p;
    SecretStore::setTimeoutMs(300);
    QElapsedTimer timer;
    timer.start();
    // The write is expected to succeed although the keyring is silent: it waits for the limit and
    // then stores the secret in the file.
    p.check(SecretStore::write(u"Tarvex"_s, u"Password"_s, kSecret), u"write failed"_s);
    // restart() returns the time so far and sets the timer back to zero, so one timer measures the
    // write and then the read.
    const qint64 first = timer.restart();
    p.check(platform::Keyring::givenUp(), u"the stalled keyring was not given up"_s);
    p.check(SecretStore::read(u"Tarvex"_s, u"Password"_s) == kSecret, u"read back differs"_s);
    const qint64 second = timer.elapsed();
    p.check(first >= 250 && first < 2000, u"first call took %1 ms"_s.arg(first));
    // Less than a single 300 ms limit, so the read cannot have waited for the keyring again: once
    // given up, it is passed over.
    p.check(second < 250, u"later call waited %1 ms"_s.arg(second));
    p.check(QFile::exists(platform::SecretFile::path()), u"no fallback file"_s);
    return p.report();
}
const testsupport::ChildMode stalledMode("secret-stalled", &stalledKeyringChild);

// Takes the read started ahead without waiting; what done was given, if it was called.
struct LaterRead {
    QObject context;
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // secret. An answer without a secret would still fill the outer one.
    std::optional<std::optional<QString>> got;
    int calls = 0;
    bool take()
    {
        // The callback keeps a pointer to this object, so the object must not be moved or
        // destroyed while an answer can still arrive. The return value tells only whether a read
        // was ahead to be taken; the answer itself comes later.
        return SecretStore::takeReadAhead(
            u"Tarvex"_s, u"Password"_s, &context, [this](const std::optional<QString> &s) {
                got = s;
                ++calls;
            });
    }
    bool waitForAnswer()
    {
        // Runs the event loop while it waits, since the answer is delivered through it. After ten
        // seconds without one it gives false.
        return QTest::qWaitFor([this] { return got.has_value(); }, 10000);
    }
};

// The window takes the start-up read this way: the keyring's answer comes to it.
int laterLiveChild(const QStringList &)
{
    Problems p;
    p.check(SecretStore::write(u"Tarvex"_s, u"Password"_s, kSecret), u"write failed"_s);
    SecretStore::readAhead(u"Tarvex"_s, u"Password"_s);
    LaterRead later;
    p.check(later.take(), u"no read was ahead"_s);
    // A read can be taken once, even while its answer is still on the way.
    p.check(!later.take(), u"taken twice"_s);
    p.check(later.waitForAnswer(), u"no answer"_s);
    p.check(later.got == std::optional<QString>(kSecret), u"answer differs"_s);
    p.check(!platform::Keyring::givenUp(), u"given up"_s);
    // Gives a second, unwanted answer the chance to arrive before the calls are counted.
    QCoreApplication::processEvents();
    p.check(later.calls == 1, u"answered %1 times"_s.arg(later.calls));
    return p.report();
}
const testsupport::ChildMode laterLiveMode("secret-later-live", &laterLiveChild);

// A keyring that never answers: at the time limit the file's secret comes (the
// file was written before, without a keyring), or nothing when it holds none.
int laterStalledChild(const QStringList &args)
{
    Problems p;
    // The parent says by this argument whether it wrote the secret to the file beforehand; the
    // expected outcome depends on it.
    const bool fileHoldsIt = args.value(0) == u"file"_s;
    SecretStore::setTimeoutMs(300);
    SecretStore::readAhead(u"Tarvex"_s, u"Password"_s);
    LaterRead later;
    p.check(later.take(), u"no read was ahead"_s);
    // Looks at the outer optional, so it checks that the callback has not run at all. take() must
    // return at once and not wait for the limit.
    p.check(later.got == std::nullopt, u"answered before the time limit"_s);
    if (fileHoldsIt) {
        p.check(later.waitForAnswer(), u"no answer"_s);
        p.check(later.got == std::optional<QString>(kSecret), u"answer differs"_s);
    } else {
        // Without a secret in the file the callback is not called, so waiting for an answer would
        // use up the full ten seconds. The end of the wait is seen by the keyring being given up
        // instead.
        p.check(QTest::qWaitFor([] { return platform::Keyring::givenUp(); }, 10000), u"not given up"_s);
        QCoreApplication::processEvents();
        p.check(later.calls == 0, u"answered without a secret"_s);
    }
    p.check(platform::Keyring::givenUp(), u"the stalled keyring was not given up"_s);
    return p.report();
}
const testsupport::ChildMode laterStalledMode("secret-later-stalled", &laterStalledChild);

TEST(SecretStoreProcess, WithoutASessionBusAnswersWithinASecond)
{
    testsupport::TempEnv env;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    // Nothing listens at this path, so connecting fails at once and does not run into a time
    // limit.
    pe.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/tarvex-no-bus"_s);
    pe.remove(u"TARVEX_TEST_REAL_BUS"_s);
    const testsupport::ChildResult child = testsupport::runChild(u"secret-nobus"_s, {}, pe);
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << child.err.constData();
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
}

// Runs a child mode in a private session bus with gnome-keyring unlocked by an
// empty password; stalled stops the daemon so that it owns the name but never answers.
testsupport::ChildResult underKeyring(const testsupport::TempEnv &env, const QString &mode, bool stalled)
{
    return testsupport::runUnderKeyring(
        env, mode, stalled ? testsupport::KeyringState::Stalled : testsupport::KeyringState::Live);
}

using testsupport::keyringToolsMissing;

TEST(SecretStoreProcess, UsesARealSecretService)
{
    std::string why;
    if (keyringToolsMissing(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why);
    testsupport::TempEnv env;
    const testsupport::ChildResult child = underKeyring(env, u"secret-keyring"_s, false);
    ASSERT_TRUE(child.finished);
    // The child writes its failed checks to standard output, so that is shown here along with the
    // error stream.
    EXPECT_EQ(child.exitCode, 0) << child.out.constData() << child.err.constData();
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
}

TEST(SecretStoreProcess, AReadStartedAheadGivesWhatTheKeyringHolds)
{
    std::string why;
    if (keyringToolsMissing(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why);
    testsupport::TempEnv env;
    const testsupport::ChildResult child = underKeyring(env, u"secret-keyring-ahead"_s, false);
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << child.out.constData() << child.err.constData();
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
}

TEST(SecretStoreProcess, AReadStartedAheadOfAStalledKeyringIsWaitedForWithinTheLimit)
{
    std::string why;
    if (keyringToolsMissing(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why);
    testsupport::TempEnv env;
    // Nothing is stored beforehand, so the child expects no secret once the wait is over.
    const testsupport::ChildResult child = underKeyring(env, u"secret-stalled-ahead"_s, true);
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << child.out.constData() << child.err.constData();
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
}

TEST(SecretStoreProcess, FallsBackWhenTheSecretServiceNeverAnswers)
{
    std::string why;
    if (keyringToolsMissing(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why);
    testsupport::TempEnv env;
    const testsupport::ChildResult child = underKeyring(env, u"secret-stalled"_s, true);
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << child.out.constData() << child.err.constData();
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
}

} // namespace

namespace {

TEST(SecretStoreReadLater, GetsTheFilesSecretWhenTheKeyringFails)
{
    testsupport::TempEnv env;
    // No keyring answers in the test process, so this secret goes to the file, which is where the
    // callback has to get it from.
    ASSERT_TRUE(SecretStore::write(u"Tarvex"_s, u"Password"_s, kSecret));
    // The bus leads nowhere: the keyring's answer is a failure, which comes at once.
    SecretStore::readAhead(u"Tarvex"_s, u"Password"_s);
    LaterRead later;
    // True although the keyring fails: the read was started, and the failure is dealt with on the
    // way to the callback.
    ASSERT_TRUE(later.take());
    ASSERT_TRUE(later.waitForAnswer());
    EXPECT_EQ(later.got, std::optional<QString>(kSecret));
    // Nothing ahead: read() answers.
    EXPECT_FALSE(later.take());
}

TEST(SecretStoreProcess, AReadTakenLaterGetsTheKeyringsAnswer)
{
    std::string why;
    if (keyringToolsMissing(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why);
    testsupport::TempEnv env;
    const testsupport::ChildResult child = underKeyring(env, u"secret-later-live"_s, false);
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << child.out.constData() << child.err.constData();
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
}

// Qt told to keep off GLib (QT_NO_GLIB=1) does not run the main context through
// which libsecret answers: the keyring still answers, well within its time limit.
TEST(SecretStoreProcess, AnswersWithoutQtsGlibLoop)
{
    std::string why;
    if (keyringToolsMissing(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why);
    testsupport::TempEnv env;
    // Set in env before the child is started, so that the child inherits it.
    env.set("QT_NO_GLIB", QByteArray("1"));
    // The first mode gets its answer through a callback and the second through blocking reads, so
    // both ways are tried without GLib's loop.
    for (const char *mode : { "secret-later-live", "secret-keyring" }) {
        SCOPED_TRACE(mode);
        const testsupport::ChildResult child = underKeyring(env, QString::fromLatin1(mode), false);
        ASSERT_TRUE(child.finished);
        EXPECT_EQ(child.exitCode, 0) << child.out.constData() << child.err.constData();
        EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
    }
}

TEST(SecretStoreProcess, AReadTakenLaterOfAStalledKeyringGetsTheFileAtTheTimeLimit)
{
    std::string why;
    if (keyringToolsMissing(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why);
    for (const bool file : { true, false }) {
        SCOPED_TRACE(file ? "the file holds the secret" : "the file holds none");
        // Made anew in each round: with a shared one, the secret written in the first round would
        // still be in the file in the second.
        testsupport::TempEnv env;
        // Written here, where no keyring answers: into the file.
        if (file) {
            ASSERT_TRUE(SecretStore::write(u"Tarvex"_s, u"Password"_s, kSecret));
        }
        const testsupport::ChildResult child = testsupport::runUnderKeyring(env, u"secret-later-stalled"_s,
            testsupport::KeyringState::Stalled, { file ? u"file"_s : u"none"_s });
        ASSERT_TRUE(child.finished);
        EXPECT_EQ(child.exitCode, 0) << child.out.constData() << child.err.constData();
        EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
    }
}

} // namespace
