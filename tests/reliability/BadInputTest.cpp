// Bad input against the real launcher binary: files of 0 bytes and of 100 MB,
// NUL bytes, bytes Windows-1252 leaves undefined, CR without LF, FIFOs, paths of
// 4,000 characters, a read-only game folder, a full disk, the game folder removed
// while the window is open, and the bad input the earlier work named. Every case
// ends on its own (no hang), without a crash or a sanitizer report, and shows
// exactly the messages listed (none where the documented default applies).
#include "LauncherRun.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "tests/support/MissingTool.h"
#include "tests/support/StuckFifo.h"
#include "tests/support/TempEnv.h"
#include "tests/support/Wait.h"
#include "tools/SampleInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Where a case puts its bad input.
struct Place {
    QString game; // the sample installation
    QString settings; // the launcher's settings file
    QString root; // the test's own folder, for files outside the game
    std::vector<std::unique_ptr<testsupport::StuckFifo>> *fifos = nullptr;

    void write(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // 100 MB of NUL bytes, without taking the disk space.
    void sparse(const QString &path) const
    {
        write(path, QByteArray());
        QFile f(path);
        ASSERT_TRUE(f.resize(100LL * 1024 * 1024));
    }
    void fifo(const QString &path) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        fifos->push_back(std::make_unique<testsupport::StuckFifo>(path));
        ASSERT_TRUE(fifos->back()->isValid());
    }
    QString inGame(const QString &relative) const { return game + u"/"_s + relative; }
};

enum class Mode {
    Window, // the window opens, the triggers run, then the desktop asks it to quit
    Hosting, // "/go:now /end": it hosts dm1 and ends by itself
    Ends, // it ends by itself before its window opens
};

struct BadInput {
    std::string name;
    Mode mode;
    std::function<void(const Place &)> prepare;
    QStringList args; // "{game}" and "{root}" are replaced
    QStringList messages; // title + CR LF + text, in order
    QStringList triggers = {};
    // Dialogs of their own (kind "dialog"), by class name, that must have opened.
    QStringList windows = {};
    // After the run; a file that must be as it was before it ("" for none).
    QString unchanged = {};
    // Whether the game was started (hosting cases).
    std::optional<bool> launches = {};
};

void PrintTo(const BadInput &c, std::ostream *os)
{
    *os << c.name;
}

const QString kLong = QString(4000, u'a');

// A literal with NUL bytes inside, all of it.
template <size_t N> QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

QByteArray goldenProfile()
{
    QFile f(QStringLiteral(TARVEX_SOURCE_DIR "/tests/launcher/settings/golden/profile_known_state.tvp"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray crOnly(QByteArray bytes)
{
    return bytes.replace("\r\n", "\r");
}

const QByteArray kD = "\x96";

// What a box shows: its title, a line break, its text with CR LF as line breaks.
QString box(const QString &title, const QString &text)
{
    return title + u"\n"_s + QString(text).replace(u"\r\n"_s, u"\n"_s);
}

class LauncherFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!reliability::LauncherRun::available(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why.toStdString());
        ASSERT_TRUE(tmp.isValid());
        place.root = tmp.path();
        place.game = tmp.path() + u"/SiN"_s;
        place.settings = platform::SettingsStore::filePath(u"Tarvex"_s);
        place.fifos = &fifos;
        ASSERT_TRUE(MakeSampleInstall(place.game));
        // A store that has seen a saving shutdown: no first-run windows.
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s));
    }

    QString expand(QString text) const
    {
        text.replace(u"{game}"_s, place.game);
        text.replace(u"{root}"_s, place.root);
        // Switch values reach the launcher lower-cased.
        text.replace(u"{lowroot}"_s, place.root.toLower());
        text.replace(u"{settings}"_s, place.settings);
        return text;
    }
    QStringList argsFor(Mode mode, const QStringList &extra) const
    {
        QStringList args { u"/debug"_s };
        // A case may name the game folder itself.
        if (!extra.join(QLatin1Char(' ')).contains(u"/path:"_s)) args.prepend(u"/path:"_s + place.game);
        // "/forcerun": with "/debug" the line would only be shown, not run.
        if (mode == Mode::Hosting) {
            args << u"/hostgame"_s << u"/go:now"_s << u"/end"_s << u"/forcerun"_s;
            if (!extra.join(QLatin1Char(' ')).contains(u"/map:"_s)) args << u"/map:dm1"_s;
        }
        for (const QString &a : extra)
            args << expand(a);
        return args;
    }
    // The stand-in game writes what it was started with; it runs detached, so it is waited for.
    bool gameStarted(int ms = 10000) const
    {
        return testsupport::waitUntil(
            [this] { return QFileInfo(place.inGame(u"launches.log"_s)).size() > 0; }, ms);
    }
    static void expectClean(const reliability::LauncherResult &r)
    {
        EXPECT_TRUE(r.trouble().isEmpty()) << r.trouble().toStdString() << "\nmessages:\n"
                                           << reliability::quoted(r.messages());
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(1 << 20) : QByteArray();
    }

    testsupport::TempEnv env;
    QTemporaryDir tmp;
    Place place;
    std::vector<std::unique_ptr<testsupport::StuckFifo>> fifos;
};

class BadInputTest : public LauncherFixture, public ::testing::WithParamInterface<BadInput> { };

TEST_P(BadInputTest, EndsWithTheSystemsMessageOrItsDefault)
{
    const BadInput &c = GetParam();
    if (c.prepare) {
        c.prepare(place);
        if (HasFatalFailure()) return;
    }
    const QString unchanged = expand(c.unchanged);
    const QByteArray before = unchanged.isEmpty() ? QByteArray() : bytesOf(unchanged);
    const qint64 sizeBefore = unchanged.isEmpty() ? 0 : QFileInfo(unchanged).size();
    const bool folderBefore = !unchanged.isEmpty() && QFileInfo(unchanged).isDir();

    reliability::LauncherRun run;
    run.setTriggers(c.triggers);
    ASSERT_TRUE(run.start(argsFor(c.mode, c.args)));
    // The window is up and waits for the user: the desktop asks it to quit.
    const bool idle = c.mode != Mode::Window || run.waitForRecord(u"idle"_s, QString(), 60000);
    if (c.mode == Mode::Window) run.terminate();
    const reliability::LauncherResult r = run.finish(60000);
    EXPECT_TRUE(idle) << "the window never came to wait for the user";
    expectClean(r);
    QStringList expected;
    for (const QString &m : c.messages)
        expected << expand(m);
    EXPECT_EQ(r.messages(), expected);
    if (c.launches) {
        EXPECT_EQ(gameStarted(*c.launches ? 10000 : 0), *c.launches);
    }
    if (qEnvironmentVariableIsSet("TARVEX_BADINPUT_DUMP")) {
        for (const reliability::WatchRecord &rec : r.records)
            printf("  record: %s\n", qPrintable(rec.join(u" | "_s).replace(u"\r\n"_s, u"<CRLF>"_s)));
        printf("  config: %s\n",
            bytesOf(place.inGame(u"base/TarvexServer.cfg"_s)).replace("\r\n", "|").constData());
        printf("  launch: %s\n", bytesOf(place.inGame(u"launches.log"_s)).replace("\n", "|").constData());
    }
    QStringList windows;
    for (const reliability::WatchRecord &rec : r.records) {
        if (rec.value(0) == u"dialog"_s) windows << rec.value(1);
    }
    for (const QString &w : c.windows)
        EXPECT_TRUE(windows.contains(w)) << "the " << w.toStdString() << " window did not open";
    // A FIFO that a reader opened would have held it until a writer came: the
    // helper let it go, and counted. Nor is it replaced by a file.
    for (const auto &fifo : fifos) {
        EXPECT_EQ(fifo->releases(), 0) << "the launcher opened a FIFO and waited for a writer";
        EXPECT_TRUE(fifo->stillAFifo()) << "the launcher wrote a file in a FIFO's place";
    }
    if (!unchanged.isEmpty()) {
        EXPECT_EQ(QFileInfo(unchanged).isDir(), folderBefore) << unchanged.toStdString();
        EXPECT_EQ(QFileInfo(unchanged).size(), sizeBefore) << unchanged.toStdString();
        EXPECT_EQ(bytesOf(unchanged), before) << unchanged.toStdString() << " was written over";
    }
}

// The server config that could not be written, and the system's reason on a line of its own.
QString configNotWritten(const QString &reason)
{
    return box(u"Error Writing Settings File"_s,
        u"Error writing server config file base/TarvexServer.cfg\r\nSome settings may be incorrect\r\n\r\n"_s
            + reason);
}

// The settings file that cannot be read, said at the start; it is not saved over at the end.
QString settingsNotRead(const QString &reason)
{
    return box(u"Settings Not Read"_s,
        u"The settings could not be read from:\r\n{settings}\r\n\r\nReason: "_s + reason
            + u"\r\n\r\nTarvex will not save over this file when it closes, so nothing in it is lost; "
              u"settings "
              u"changed in this run are not kept. Make the file readable again, or move it away to start "
              u"afresh."_s);
}

const QString kTooLarge = u"the file is larger than 16 MiB, far more than it ever holds"_s;

QString addressBookNotRead(const QString &reason)
{
    return box(u"Address Book Not Read"_s,
        u"The address book could not be read from:\r\n{game}/TarvexAddressBook.lst\r\n\r\nReason: "_s + reason
            + u"\r\n\r\nTarvex will not save over this file when it closes, so no entry in it is lost; "
              u"entries added or changed in this run are not kept. Make the file readable again, or move it "
              u"away to start a new book."_s);
}

QString botListNotRead(const QString &reason)
{
    return box(u"TarvexAddin"_s,
        u"The Redemption panel's bot list could not be read from:\r\n{game}/Redemption/botnames.cfg\r\n\r\n"
        u"Reason: "_s
            + reason
            + u"\r\n\r\nThe panel will not save over this file, so no bot in it is lost. Move it away to "
              u"start a new list."_s);
}

const QString kErrorLoading = box(u"Error Loading, Revert To Registry Settings?"_s,
    u"Error loading some settings from file.\r\nDo you want to revert to the settings stored in the registry?"_s);
const QString kNoProfile = box(u"Settings File Does Not Exist"_s,
    u"The Tarvex settings file specified in the command line\r\ndoes not exist ({lowroot}/p.tvp)."_s);

std::vector<BadInput> cases()
{
    std::vector<BadInput> v;
    const QString book = u"TarvexAddressBook.lst"_s;
    const QString bots = u"Redemption/botnames.cfg"_s;
    const QString notePath = u"base/maps/notes/dm1_note.txt"_s;

    // The settings file.
    v.push_back(
        { "SettingsOfNoBytes", Mode::Window, [](const Place &p) { p.write(p.settings, ""); }, {}, {} });
    // Over the bound a file Tarvex reads whole may have: refused unread, and kept.
    v.push_back({ "SettingsOf100MB", Mode::Window, [](const Place &p) { p.sparse(p.settings); }, {},
        { settingsNotRead(kTooLarge) }, {}, {}, u"{settings}"_s });
    v.push_back({ "SettingsWithNulBytes", Mode::Window,
        [](const Place &p) { p.write(p.settings, raw("[Settings]\nFirstRun=0\nMapName=dm\0\x01x\n")); }, {},
        {} });
    v.push_back({ "SettingsWithUndefinedBytes", Mode::Window,
        [](const Place &p) { p.write(p.settings, "[Settings]\nFirstRun=0\nMapName=\x81\x8d\xff\xfe\n"); }, {},
        {} });
    v.push_back({ "SettingsWithCrOnly", Mode::Window,
        [](const Place &p) { p.write(p.settings, "[Settings]\rFirstRun=0\rMapName=dm2\r"); }, {}, {} });
    v.push_back({ "SettingsThatIsAFifo", Mode::Window, [](const Place &p) { p.fifo(p.settings); }, {},
        { settingsNotRead(u"not a regular file"_s) } });
    v.push_back({ "SettingsThatIsAFolder", Mode::Window,
        [](const Place &p) {
            QFile::remove(p.settings);
            QDir().mkpath(p.settings);
        },
        {}, { settingsNotRead(u"Is a directory"_s) }, {}, {}, u"{settings}"_s });
    v.push_back({ "SettingsWithAValueThatIsNoNumber", Mode::Window,
        [](const Place &p) { p.write(p.settings, "[Settings]\nFirstRun=0\nCheckAllErrors=abc\n"); }, {},
        { box(u"Error Loading!"_s, u"Error loading data from regisity"_s) } });

    // The address book: read at start, and not written back when unchanged.
    v.push_back({ "AddressBookOfNoBytes", Mode::Window, [=](const Place &p) { p.write(p.inGame(book), ""); },
        {}, {}, {}, {}, u"{game}/"_s + book });
    v.push_back({ "AddressBookOf100MB", Mode::Window, [=](const Place &p) { p.sparse(p.inGame(book)); }, {},
        { addressBookNotRead(kTooLarge) }, {}, {}, u"{game}/"_s + book });
    v.push_back({ "AddressBookWithNulBytes", Mode::Window,
        [=](const Place &p) { p.write(p.inGame(book), raw(" 2 \r\na\0b\r\n1.2.3.4\r\n\0\r\n\0\0")); }, {}, {},
        {}, {}, u"{game}/"_s + book });
    v.push_back({ "AddressBookWithUndefinedBytes", Mode::Window,
        [=](const Place &p) { p.write(p.inGame(book), " 1 \r\n\x81\x8d\x8f\x90\x9d\r\n\xff\xfe\r\n"); }, {},
        {}, {}, {}, u"{game}/"_s + book });
    v.push_back({ "AddressBookWithCrOnly", Mode::Window,
        [=](const Place &p) { p.write(p.inGame(book), " 2 \ra\r1.2.3.4\rb\r5.6.7.8\r"); }, {}, {}, {}, {},
        u"{game}/"_s + book });
    v.push_back(
        { "AddressBookThatIsAFifo", Mode::Window, [=](const Place &p) { p.fifo(p.inGame(book)); }, {}, {} });
    v.push_back({ "AddressBookThatIsAFolder", Mode::Window,
        [=](const Place &p) { QDir().mkpath(p.inGame(book)); }, {}, {}, {}, {}, u"{game}/"_s + book });
    for (const char *count : { "-5", "100000", "abc" }) {
        const std::string name = std::string("AddressBookCount") + (count[0] == '-' ? "Minus5" : count);
        v.push_back({ name, Mode::Window,
            [=](const Place &p) {
                p.write(p.inGame(book), QByteArray(count) + "\r\nhome\r\n10.0.0.1\r\nwork\r\n10.0.0.2\r\n");
            },
            {}, {}, {}, {}, u"{game}/"_s + book });
    }

    // A profile named on the command line.
    v.push_back({ "ProfileOfNoBytes", Mode::Window, [](const Place &p) { p.write(p.root + u"/p.tvp"_s, ""); },
        { u"/use:{root}/p.tvp"_s }, { kErrorLoading } });
    v.push_back({ "ProfileOf100MB", Mode::Window, [](const Place &p) { p.sparse(p.root + u"/p.tvp"_s); },
        { u"/use:{root}/p.tvp"_s }, { kErrorLoading } });
    v.push_back({ "ProfileWithNulBytes", Mode::Window,
        [](const Place &p) {
            p.write(p.root + u"/p.tvp"_s, goldenProfile().replace("my.cfg", raw("my\0cfg")));
        },
        { u"/use:{root}/p.tvp"_s }, {} });
    v.push_back({ "ProfileWithUndefinedBytes", Mode::Window,
        [](const Place &p) {
            p.write(p.root + u"/p.tvp"_s, goldenProfile().replace("my.cfg", "\x81\x8d\x8f\x90\x9d"));
        },
        { u"/use:{root}/p.tvp"_s }, {} });
    v.push_back({ "ProfileWithCrOnly", Mode::Window,
        [](const Place &p) { p.write(p.root + u"/p.tvp"_s, crOnly(goldenProfile())); },
        { u"/use:{root}/p.tvp"_s }, {} });
    v.push_back({ "ProfileThatIsAFifo", Mode::Window, [](const Place &p) { p.fifo(p.root + u"/p.tvp"_s); },
        { u"/use:{root}/p.tvp"_s }, { kNoProfile } });
    v.push_back(
        { "ProfileThatIsAFolder", Mode::Window, [](const Place &p) { QDir().mkpath(p.root + u"/p.tvp"_s); },
            { u"/use:{root}/p.tvp"_s }, { kNoProfile } });
    v.push_back(
        { "ProfileWithA4000CharacterPath", Mode::Window, nullptr, { u"/use:{root}/"_s + kLong + u".tvp"_s },
            { QString(kNoProfile).replace(u"p.tvp"_s, kLong + u".tvp"_s) } });

    // The game's archives, read for the map list.
    v.push_back({ "ArchiveOfNoBytes", Mode::Window,
        [](const Place &p) { p.write(p.inGame(u"base/pak0.sin"_s), ""); }, {}, {} });
    v.push_back({ "ArchiveOf100MB", Mode::Window,
        [](const Place &p) { p.sparse(p.inGame(u"base/pak0.sin"_s)); }, {}, {} });
    v.push_back({ "ArchiveThatIsAFifo", Mode::Window,
        [](const Place &p) { p.fifo(p.inGame(u"base/pak0.sin"_s)); }, {}, {} });
    v.push_back({ "ArchiveOfNulBytesAndAHugeDirectory", Mode::Window,
        [](const Place &p) {
            p.write(
                p.inGame(u"base/pak0.sin"_s), raw("PACK\x0c\0\0\0\xff\xff\xff\x7f") + QByteArray(500, '\0'));
        },
        {}, {} });

    // A demo in the map box: its head names the map in the tooltip.
    const auto demo = [](const QByteArray &bytes) {
        return [bytes](const Place &p) { p.write(p.inGame(u"base/demos/bad.dm2"_s), bytes); };
    };
    v.push_back({ "DemoOfNoBytes", Mode::Window, demo(""), { u"/map:bad.dm2"_s }, {} });
    v.push_back({ "DemoOf127Bytes", Mode::Window,
        demo(QByteArray("\x01\x02"
                        "dm1\r")
            + QByteArray(121, 'x')),
        { u"/map:bad.dm2"_s }, {} });
    v.push_back({ "DemoWithoutTheMarker", Mode::Window, demo(QByteArray("dm1\r") + QByteArray(124, '\0')),
        { u"/map:bad.dm2"_s }, {} });
    v.push_back({ "DemoWithoutACarriageReturn", Mode::Window,
        demo(QByteArray("\x01\x02"
                        "dm1")
            + QByteArray(123, '\0')),
        { u"/map:bad.dm2"_s }, {} });
    v.push_back({ "DemoOf100MB", Mode::Window,
        [](const Place &p) { p.sparse(p.inGame(u"base/demos/bad.dm2"_s)); }, { u"/map:bad.dm2"_s }, {} });
    v.push_back({ "DemoThatIsAFifo", Mode::Window,
        [](const Place &p) { p.fifo(p.inGame(u"base/demos/bad.dm2"_s)); }, { u"/map:bad.dm2"_s }, {} });

    // The bot list the Redemption panel reads at start; never written over by a run that does not launch.
    v.push_back({ "BotListOfNoBytes", Mode::Window, [=](const Place &p) { p.write(p.inGame(bots), ""); }, {},
        {}, {}, {}, u"{game}/"_s + bots });
    v.push_back({ "BotListOf100MB", Mode::Window, [=](const Place &p) { p.sparse(p.inGame(bots)); }, {},
        { botListNotRead(kTooLarge) }, {}, {}, u"{game}/"_s + bots });
    v.push_back({ "BotListWithNulBytes", Mode::Window,
        [=](const Place &p) { p.write(p.inGame(bots), raw("Bob\0\tpl_jc.def\r\n\0\0\r\n")); }, {}, {}, {}, {},
        u"{game}/"_s + bots });
    v.push_back({ "BotListWithUndefinedBytes", Mode::Window,
        [=](const Place &p) { p.write(p.inGame(bots), "\x81\x8d\tpl_jc.def\tjc_base\t\x90\r\n"); }, {}, {},
        {}, {}, u"{game}/"_s + bots });
    v.push_back(
        { "BotListThatIsAFifo", Mode::Window, [=](const Place &p) { p.fifo(p.inGame(bots)); }, {}, {} });
    v.push_back({ "BotListWithCrOnly", Mode::Window,
        [=](const Place &p) { p.write(p.inGame(bots), "Bob\tpl_jc.def\rAmy\tpl_blade.def\r"); }, {}, {}, {},
        {}, u"{game}/"_s + bots });

    // Map notes, opened from the map popup: the note window and the note manager.
    const QStringList noteWindows { u"mnuMapPopup_EditNote"_s, u"mnuMapPopup_NoteManager"_s };
    const QStringList noteDialogs { u"frmMapNote"_s, u"frmMapNoteMgr"_s };
    const auto noteCase = [&](const std::string &name, const std::function<void(const Place &)> &prepare) {
        v.push_back({ name, Mode::Window, prepare, { u"/map:dm1"_s }, {}, noteWindows, noteDialogs });
    };
    const auto noteBytes = [=](const QByteArray &bytes) {
        return [=](const Place &p) { p.write(p.inGame(notePath), bytes); };
    };
    noteCase("NoteOfNoBytes", noteBytes(""));
    // Not opened in the editor, whose OK would save over it; the manager opens.
    v.push_back({ "NoteOf100MB", Mode::Window, [=](const Place &p) { p.sparse(p.inGame(notePath)); },
        { u"/map:dm1"_s }, { box(u"Tarvex"_s, u"Error loading map note for 'dm1'\r\n\r\n"_s + kTooLarge) },
        noteWindows, { u"frmMapNoteMgr"_s }, u"{game}/"_s + notePath });
    noteCase("NoteOf1MBOfText", noteBytes("Desc:" + kD + QByteArray(1 << 20, 'x') + kD + "\r\n"));
    noteCase("NoteWithNulBytes",
        noteBytes(raw("MapName:\x96"
                      "d\0m1\x96\r\nURL:\x96\0\x96\r\n")));
    noteCase("NoteWithCrOnly",
        noteBytes("MapName:\x96"
                  "dm1\x96\rURL:\x96www.x.org\x96\r"));
    noteCase("NoteWithMissingKeys",
        noteBytes("Rating:\x96"
                  "5\x96\r\n"));
    noteCase("NoteWithAKeyInsideAValue", noteBytes("MapName:\x96URL: x\x96\r\nURL:\x96www.x.org\x96\r\n"));
    noteCase("NoteWithADelimiterInsideAValue",
        noteBytes("MapName:\x96"
                  "a\x96"
                  "b\x96\r\n"));
    noteCase("NoteWithoutDelimiters", noteBytes("MapName: dm1 URL: www.x.org\r\n"));
    noteCase("NoteThatIsAFifo", [=](const Place &p) { p.fifo(p.inGame(notePath)); });

    // Paths and names from the command line.
    // A game folder that is not there: said, then the folder picker; cancelled, the launcher ends.
    v.push_back({ "GameFolderOf4000Characters", Mode::Ends, nullptr, { u"/path:/"_s + kLong },
        { box(u"SiN Directory Does Not Exist"_s,
            u"The SiN directory specified in the command line\r\ndoes not exist. The directory specified is:\r\n/"_s
                + kLong) } });
    // A map the game is told to load: no check asked for, so it is hosted as given.
    v.push_back(
        { "MapOf4000Characters", Mode::Hosting, nullptr, { u"/map:"_s + kLong }, {}, {}, {}, {}, true });
    // A value with a backslash is a map file to copy into "base"; there is none.
    v.push_back({ "MapWithDotDot", Mode::Hosting, nullptr, { u"/map:..\\..\\dm1"_s },
        { box(u"Can't Copy 'dm1'"_s, u"Error copying '..\\..\\dm1'\r\nto '{game}/base/dm1'"_s) }, {}, {}, {},
        false });
    v.push_back({ "MapWithADrive", Mode::Hosting, nullptr, { u"/map:c:dm1"_s },
        { box(u"Not A Valid Map Name!"_s, u"c:dm1 is not a valid map name!"_s) }, {}, {}, {}, false });
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest, ::testing::ValuesIn(cases()), [](const auto &info) { return info.param.name; });

// The launcher inside a mount namespace of its own: script runs first with
// "$1" the game folder, then the launcher's command follows.
QStringList wrapped(const QString &script, const QString &game, const QStringList &launcherArgs)
{
    QStringList args = ::geteuid() == 0 ? QStringList { u"-m"_s } : QStringList { u"-r"_s, u"-m"_s };
    args << u"sh"_s << u"-c"_s << script + u"; shift; exec \"$@\""_s << u"sh"_s << game << u"{launcher}"_s;
    return args + launcherArgs;
}

TEST_F(LauncherFixture, AReadOnlyGameFolderIsToldAndTheLaunchGoesOn)
{
    TARVEX_REQUIRE_TOOL(u"unshare"_s);
    reliability::LauncherRun run;
    // A read-only mount binds root too.
    ASSERT_TRUE(run.startWrapped(u"unshare"_s,
        wrapped(u"mount --bind -o ro \"$1\" \"$1\" || exit 77"_s, place.game, argsFor(Mode::Hosting, {}))));
    const reliability::LauncherResult r = run.finish(60000);
    if (r.exitCode == 77 || r.err.contains("Operation not permitted"))
        TARVEX_MOUNT_REFUSED("a read-only folder", r.err);
    expectClean(r);
    EXPECT_EQ(r.messages(), QStringList { configNotWritten(u"Read-only file system"_s) });
    EXPECT_FALSE(QFileInfo::exists(place.inGame(u"base/TarvexServer.cfg"_s)));
    // The stand-in game cannot write its record into the read-only folder: the debug log says it started.
    EXPECT_TRUE(bytesOf(env.stateHome() + u"/Tarvex/Tarvex.log"_s).contains("...SiN launched"));
}

TEST_F(LauncherFixture, AFullDiskIsToldForTheServerConfigAndTheSettings)
{
    TARVEX_REQUIRE_TOOL(u"unshare"_s);
    // The game folder and the settings (with the stored password) on a small
    // file system, copied there with an old server config, which is then filled.
    const QByteArray oldConfig = "// the last run's config\r\n";
    place.write(place.inGame(u"base/TarvexServer.cfg"_s), oldConfig);
    ASSERT_TRUE(platform::SecretStore::write(u"Tarvex"_s, u"Password"_s, u"kept secret"_s));
    const QString disk = place.root + u"/disk"_s;
    ASSERT_TRUE(QDir().mkpath(disk));
    reliability::LauncherRun run;
    run.setVariable(u"XDG_CONFIG_HOME"_s, disk + u"/config"_s);
    // The small file system lives as long as its namespace: once the launcher has
    // ended, what the disk holds is copied out for the checks.
    const QString after = place.root + u"/after"_s;
    const QString script
        = u"d=$1; out=$4; mount -t tmpfs -o size=8m tmpfs \"$d\" || exit 77; "
          u"cp -a \"$2\" \"$d/SiN\" && cp -a \"$3\" \"$d/config\" || exit 1; "
          u"dd if=/dev/zero of=\"$d/filler\" bs=4k 2>/dev/null; shift 4; \"$@\"; rc=$?; "
          u"mkdir -p \"$out\" && cp -a \"$d/SiN/base/TarvexServer.cfg\" \"$d/config\" \"$out/\"; exit $rc"_s;
    QStringList args = ::geteuid() == 0 ? QStringList { u"-m"_s } : QStringList { u"-r"_s, u"-m"_s };
    args << u"sh"_s << u"-c"_s << script << u"sh"_s << disk << place.game << env.configHome() << after
         << u"{launcher}"_s;
    const QStringList launcherArgs = argsFor(Mode::Hosting, { u"/path:"_s + disk + u"/SiN"_s });
    const QByteArray oldSettings = bytesOf(place.settings);
    const QByteArray oldSecrets = bytesOf(env.configHome() + u"/Tarvex/secrets.ini"_s);
    ASSERT_FALSE(oldSecrets.isEmpty());
    ASSERT_TRUE(run.startWrapped(u"unshare"_s, args + launcherArgs));
    const reliability::LauncherResult r = run.finish(60000);
    if (r.exitCode == 77 || r.err.contains("Operation not permitted"))
        TARVEX_MOUNT_REFUSED("a small file system", r.err);
    expectClean(r);
    const QStringList shown = r.messages();
    // The config at the launch; the settings and the Redemption panel's settings
    // at the end, each told once with the file and the reason.
    const QString full = u"No space left on device"_s;
    EXPECT_EQ(shown,
        (QStringList { configNotWritten(full),
            box(u"Settings Not Saved"_s,
                u"The settings could not be saved to:\r\n"_s + disk
                    + u"/config/Tarvex/Tarvex.ini\r\n\r\nReason: "_s + full
                    + u"\r\n\r\nThe file still holds the settings saved before; the changes of this run were "
                      u"not kept. Make sure you may write to the file and its folder and that the disk has "
                      u"room, "
                      u"so that Tarvex can save its settings the next time."_s),
            box(u"TarvexAddin"_s,
                u"The Redemption panel's settings could not be saved to:\r\n"_s + disk
                    + u"/config/Tarvex/Addin/Redemption.ini\r\n\r\nReason: "_s + full
                    + u"\r\n\r\nThe file still holds the settings saved before. Make sure you may write to "
                      u"the "
                      u"file and its folder and that the disk has room."_s) }));
    // Nothing the disk held was emptied or cut: the config, the settings, the secret.
    EXPECT_EQ(bytesOf(after + u"/TarvexServer.cfg"_s), oldConfig);
    EXPECT_EQ(bytesOf(after + u"/config/Tarvex/Tarvex.ini"_s), oldSettings);
    EXPECT_EQ(bytesOf(after + u"/config/Tarvex/secrets.ini"_s), oldSecrets);
}

TEST_F(LauncherFixture, TheGameFolderRemovedUnderTheOpenWindow)
{
    reliability::LauncherRun run;
    const QString gate = place.root + u"/gone"_s;
    run.setGate(gate);
    run.setTriggers({ u"mnuRefreshAllMaps"_s, u"cmdRun"_s });
    ASSERT_TRUE(run.start(argsFor(Mode::Window, { u"/forcerun"_s, u"/map:dm1"_s })));
    ASSERT_TRUE(run.waitForRecord(u"shown"_s));
    ASSERT_TRUE(QDir(place.game).removeRecursively());
    place.write(gate, "");
    const bool idle = run.waitForRecord(u"idle"_s, QString(), 60000);
    run.terminate();
    const reliability::LauncherResult r = run.finish(60000);
    EXPECT_TRUE(idle);
    expectClean(r);
    // The config cannot be written, the game cannot be started; the window stays.
    EXPECT_EQ(r.messages(),
        (QStringList { configNotWritten(u"No such file or directory"_s),
            box(u"An Unknown Error Ocoured Running SiN!"_s, u"An Unknown Error Ocoured!\r\n"_s) }));
}

TEST_F(LauncherFixture, AGameFolderPathOf4000CharactersHostsAsAnyOther)
{
    QString deep = place.root;
    while (deep.size() < 3900)
        deep += u"/"_s + QString(200, u'd');
    deep = deep.left(3990);
    ASSERT_TRUE(MakeSampleInstall(deep)) << deep.size();
    place.game = deep;
    reliability::LauncherRun run;
    const reliability::LauncherResult r = run.run(argsFor(Mode::Hosting, {}), 60000);
    expectClean(r);
    EXPECT_EQ(r.messages(), QStringList());
    EXPECT_TRUE(gameStarted());
}

// The map box's rename and delete on a read-only maps folder, and a new name
// that would lead out of it: each is told, and the folder stays as it was.
TEST_F(LauncherFixture, MapRenameAndDeleteChangeNothingTheyMayNot)
{
    TARVEX_REQUIRE_TOOL(u"unshare"_s);
    const QString maps = place.inGame(u"base/maps"_s);
    auto listing = [&] {
        QStringList files;
        QDirIterator it(place.game, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    };
    const QStringList before = listing();
    reliability::LauncherRun run;
    run.setTriggers({ u"cmdDeleteMap"_s, u"cmdRenameMap"_s, u"cmdRenameMap"_s });
    run.setAnswers({ u"Yes"_s });
    run.setInputs({ u"dm9"_s, u"..\\..\\evil"_s });
    ASSERT_TRUE(run.startWrapped(u"unshare"_s,
        wrapped(u"mount --bind -o ro \"$1\" \"$1\" || exit 77"_s, maps,
            argsFor(Mode::Window, { u"/map:dm1"_s }))));
    const bool idle = run.waitForRecord(u"idle"_s, QString(), 60000);
    run.terminate();
    const reliability::LauncherResult r = run.finish(60000);
    if (r.exitCode == 77 || r.err.contains("Operation not permitted"))
        TARVEX_MOUNT_REFUSED("a read-only folder", r.err);
    EXPECT_TRUE(idle);
    expectClean(r);
    // The new name with ".." is asked for again; the input box then cancels.
    EXPECT_EQ(r.messages(),
        (QStringList {
            box(u"Confirm Map Deletion"_s, u"Are you sure you want to delete the map \r\n'dm1'?"_s),
            box(u"Tarvex"_s, u"Error deleting map 'dm1'"_s),
            box(u"Unable To Rename Map!"_s,
                u"Unable To Rename Map dm1\r\nPlease ensure that the file is not in use "_s),
            box(u"Rename Map"_s,
                u"A map name can not contain any of the following characters:\r\n      \\ / : ; * \" ? < > | or a space"_s) }));
    EXPECT_EQ(listing(), before);
}

} // namespace
