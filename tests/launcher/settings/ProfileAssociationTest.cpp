// The profile file association: the class's checks, the three verbs, and what the
// desktop makes of the files written (xdg-mime, gio, xdg-open, desktop-file-validate).
#include "launcher/settings/ProfileAssociation.h"

#include "launcher/settings/CAssociate.h"
#include "platform/FileTypeRegistration.h"
#include "platform/Process.h"
#include "shared/TextFunctions.h"
#include "tests/support/TempEnv.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Keeps what it was asked to write.
class RecordingTypes : public platform::FileTypeRegistration {
public:
    bool registerVerb(const platform::FileTypeVerb &verb) override
    {
        verbs.append(verb);
        return true;
    }
    // Notes how many verbs had arrived at the time of the call, so one list shows both the number
    // of publish calls and their place in the order: { 3 } means a single call after the third
    // verb.
    void publish() override { publishedAfter.append(int(verbs.size())); }
    QList<platform::FileTypeVerb> verbs;
    QList<int> publishedAfter;
};

// A file that cannot be opened gives "<missing>" instead of empty bytes, so a failed comparison
// tells an absent file from an empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// Creates the parent folders first, so a test can plant files where the code under test has made
// nothing yet. It returns void because ASSERT_TRUE needs that; a failed open ends this helper but
// not the test that called it.
void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// Walks the tree depth first and gives the absolute paths of files, not of folders. A folder that
// does not exist lists as empty, so comparing with an empty list accepts both "nothing was
// created" and "folders without files".
QStringList filesUnder(const QString &dir)
{
    QStringList found;
    QDir root(dir);
    const auto entries = root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        if (info.isDir())
            found += filesUnder(info.absoluteFilePath());
        else
            found.append(info.absoluteFilePath());
    }
    return found;
}

struct ToolRun {
    // Negative values stand for runs without an exit code of their own: -2 when the program did
    // not start or finish in time, -3 when it crashed. A check for 0 fails on both.
    int exitCode = -1;
    QString out;
};

ToolRun run(const QString &program, const QStringList &args,
    const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    // waitForFinished gives false both for a program that could not be started and for one still
    // running after a minute. The second wait collects the killed process before p is destroyed.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return { -2, QString() };
    }
    // Standard error follows standard output in one text, and trimming removes the final line
    // break, so a query's answer compares directly with the expected name and a silent tool gives
    // an empty string.
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3,
        QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed() };
}

// ---------------------------------------------------------------------------
// CAssociate

struct MissingRow {
    const char *name;
    bool title, className, command, menuItem;
    int number;
    QString description;
};
void PrintTo(const MissingRow &row, std::ostream *os)
{
    *os << row.name;
}

class AssociateChecks : public ::testing::TestWithParam<MissingRow> {
protected:
    testsupport::TempEnv env;
};

// Each row runs against the recorder and then against the real desktop writer, so the test shows
// both that no verb is handed over and that no file appears in the user's data or config folder.
TEST_P(AssociateChecks, RaisesTheFirstMissingPropertyAndWritesNothing)
{
    const MissingRow &row = GetParam();
    RecordingTypes recording;
    platform::DesktopFileTypes desktop(kProfileMimeType, kProfileFileStem, u"Tarvex"_s, ProfileIconSvg());
    for (platform::FileTypeRegistration *writer : { static_cast<platform::FileTypeRegistration *>(&recording),
             static_cast<platform::FileTypeRegistration *>(&desktop) }) {
        CAssociate a(*writer);
        a.Extension = u".tvp"_s;
        a.DefaultIcon = kProfileIconName;
        if (row.title) a.Title = u"Tarvex Profile"_s;
        if (row.className) a.Class = u"Tarvex Profile (.tvp)"_s;
        if (row.command) a.AppCommand = u"\"/opt/t/Tarvex\" /use:\"%1\""_s;
        if (row.menuItem) a.MenuItem = u"open"_s;
        try {
            a.Associate();
            FAIL() << "no error raised";
        } catch (const AssociateError &e) {
            EXPECT_EQ(e.number(), row.number);
            EXPECT_EQ(e.source(), u"Associate Class"_s);
            EXPECT_EQ(e.description(), row.description);
            EXPECT_STREQ(e.what(), row.description.toStdString().c_str());
        }
        // Publishing after the refused call matters for the desktop writer: with no verb accepted,
        // even publish must leave the folders without files.
        writer->publish();
    }
    EXPECT_TRUE(recording.verbs.isEmpty());
    EXPECT_EQ(filesUnder(env.dataHome()), QStringList());
    EXPECT_EQ(filesUnder(env.configHome()), QStringList());
}

// The rows also fix the order of the checks. nothing_set lacks all four properties but reports
// 922, so the title is tested first; class_missing lacks the command and the menu item too but
// reports 926; command_missing reports 930, ahead of the 932 for the menu item.
INSTANTIATE_TEST_SUITE_P(Properties, AssociateChecks,
    ::testing::Values(MissingRow { "nothing_set", false, false, false, false, 922,
                          u"Associate Class - Application title not specified"_s },
        MissingRow { "only_title_missing", false, true, true, true, 922,
            u"Associate Class - Application title not specified"_s },
        MissingRow { "class_missing", true, false, false, false, 926,
            u"Associate Class - Application Class name not specified"_s },
        MissingRow { "command_missing", true, true, false, false, 930,
            u"Associate Class - Command line of the program not specified"_s },
        MissingRow { "menu_item_missing", true, true, true, false, 932,
            u"Associate Class - Menu Item of program not specified"_s }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CAssociate, KeepsItsPropertiesBetweenCallsAndChecksNeitherExtensionNorIcon)
{
    RecordingTypes writer;
    CAssociate a(writer);
    a.Title = u"T"_s;
    a.Class = u"C"_s;
    a.AppCommand = u"x %1"_s;
    a.MenuItem = u"open"_s;
    ASSERT_NO_THROW(a.Associate());
    // Just the command and the menu item change here; title and class must still hold "T" and "C"
    // from the first call, as the second recorded verb shows.
    a.AppCommand = u"y %1"_s;
    a.MenuItem = u"Start"_s;
    ASSERT_NO_THROW(a.Associate());
    ASSERT_EQ(writer.verbs.size(), 2);
    EXPECT_EQ(writer.verbs.at(1).title, u"T"_s);
    EXPECT_EQ(writer.verbs.at(1).className, u"C"_s);
    EXPECT_EQ(writer.verbs.at(1).extension, QString());
    EXPECT_EQ(writer.verbs.at(1).icon, QString());
    EXPECT_EQ(writer.verbs.at(1).command, u"y %1"_s);
    EXPECT_EQ(writer.verbs.at(1).verb, u"Start"_s);
}

// ---------------------------------------------------------------------------
// RegisterProfileAssociation

TEST(RegisterProfileAssociation, RegistersTheThreeVerbsForTheExecutableThenPublishesOnce)
{
    RecordingTypes writer;
    RegisterProfileAssociation(writer, u"/opt/my games/Tarvex"_s);
    ASSERT_EQ(writer.verbs.size(), 3);
    const QString e = u"\"/opt/my games/Tarvex\""_s;
    const QStringList verbs { u"open"_s, u"Start"_s, u"Start on map..."_s };
    const QStringList commands { e + u" /use:\"%1\""_s, e + u" /use:\"%1\" /go:now /end /nomap /dontsave"_s,
        e + u" /use:\"%1\" /go:now /end /nomap /dontsave /map:?"_s };
    for (int i = 0; i < 3; ++i) {
        const platform::FileTypeVerb &v = writer.verbs.at(i);
        EXPECT_EQ(v.title, u"Tarvex Profile"_s);
        EXPECT_EQ(v.className, u"Tarvex Profile (.tvp)"_s);
        EXPECT_EQ(v.extension, u".tvp"_s);
        EXPECT_EQ(v.icon, u"application-x-tarvex-profile"_s);
        EXPECT_EQ(v.verb, verbs.at(i));
        EXPECT_EQ(v.command, commands.at(i));
    }
    EXPECT_EQ(writer.publishedAfter, QList<int> { 3 });
}

// Under the Windows rules a backslash is special just before a double quote, so "/tail\" has to be
// written with two backslashes ahead of the closing quote, or that quote would become part of the
// path. The quotes inside /use:"%1" vanish on reading, which is why /use:%1 is expected.
TEST(RegisterProfileAssociation, QuotesAnyExecutablePathSoTheWindowsRulesReadItBack)
{
    for (const QString &exe : { u"/a b/Tarvex"_s, u"/we\"ird/Tar vex"_s, u"/tail\\"_s, u"/x\\\"y/T"_s }) {
        const QStringList args = platform::splitWindowsCommandLine(ProfileVerbCommand(exe, u" /end"_s));
        EXPECT_EQ(args, (QStringList { exe, u"/use:%1"_s, u"/end"_s })) << exe.toStdString();
    }
}

// ---------------------------------------------------------------------------
// The freedesktop files

struct ExecRow {
    const char *name;
    QString command;
    QString exec;
};
void PrintTo(const ExecRow &row, std::ostream *os)
{
    *os << row.name;
}

class DesktopExec : public ::testing::TestWithParam<ExecRow> { };

TEST_P(DesktopExec, QuotesAsTheDesktopEntryRulesAsk)
{
    EXPECT_EQ(platform::DesktopFileTypes::desktopExec(GetParam().command), GetParam().exec);
}

// The program gets quotes even when nothing in it needs them, other arguments when they hold a
// reserved character such as "?". In the third row the single backslash in "z\w" becomes two by
// quoting and four in the key file. In the last row "%1" inside the program path is plain text and
// turns into "%%1", while the one after /use: becomes %f.
INSTANTIATE_TEST_SUITE_P(Commands, DesktopExec,
    ::testing::Values(ExecRow { "program_always_quoted", u"\"/usr/bin/Tarvex\" /use:\"%1\""_s,
                          u"\"/usr/bin/Tarvex\" /use:%f"_s },
        ExecRow { "reserved_character_quotes_the_argument", u"\"/t\" /use:\"%1\" /end /map:?"_s,
            u"\"/t\" /use:%f /end \"/map:?\""_s },
        // Inside quotes " ` $ \ take a backslash, then every backslash is doubled for the key file.
        ExecRow { "specials_in_the_program", u"\"/a b/$x`y\\\"z\\w\" /use:\"%1\""_s,
            u"\"/a b/\\\\$x\\\\`y\\\\\"z\\\\\\\\w\" /use:%f"_s },
        ExecRow { "literal_percent", u"\"/100%1/T\" /use:\"%1\" 50%"_s, u"\"/100%%1/T\" /use:%f 50%%"_s }),
    [](const auto &info) { return std::string(info.param.name); });

// The verb is lower-cased and its spaces become hyphens, while the trailing dots leave nothing
// behind: "Start on map..." ends as "start-on-map". Three different names keep the verbs' entries
// from overwriting one another.
TEST(DesktopFileName, FollowsTheVerb)
{
    using platform::DesktopFileTypes;
    EXPECT_EQ(
        DesktopFileTypes::desktopFileName(u"tarvex-profile"_s, u"open"_s), u"tarvex-profile-open.desktop"_s);
    EXPECT_EQ(DesktopFileTypes::desktopFileName(u"tarvex-profile"_s, u"Start"_s),
        u"tarvex-profile-start.desktop"_s);
    EXPECT_EQ(DesktopFileTypes::desktopFileName(u"tarvex-profile"_s, u"Start on map..."_s),
        u"tarvex-profile-start-on-map.desktop"_s);
}

// A temporary desktop: per-user folders, no system entries but the standard MIME
// database, and a stand-in launcher that records the arguments it got.
class DesktopRegistration : public ::testing::Test {
protected:
    // The environment has to be in place before a test creates a writer or starts a tool, as child
    // processes take theirs from this one. If an ASSERT fails here, gtest does not run the test
    // body.
    void SetUp() override
    {
        ASSERT_TRUE(env.isValid());
        systemData = env.root() + u"/system"_s;
        QDir().mkpath(systemData);
        // systemData comes ahead of /usr/share and starts out empty, so a test can plant a file
        // there as if the system had installed it.
        env.set("XDG_DATA_DIRS", QFile::encodeName(systemData + u":/usr/share"_s));
        env.set("XDG_CURRENT_DESKTOP", std::nullopt);
        env.set("DISPLAY", std::nullopt);
        env.set("WAYLAND_DISPLAY", std::nullopt);
        // The space in the folder name makes the tests that use this path depend on correct
        // quoting in the Exec line.
        exe = env.root() + u"/my bin/Tarvex"_s;
        writeStub(exe);
    }
    static void writeStub(const QString &path)
    {
        // The arguments go to a ".tmp" file that is then renamed. Renaming within a folder happens
        // in one step, so recorded() cannot find a half-written ".args" file.
        writeFile(path,
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.tmp\"\n"
            "mv \"$0.tmp\" \"$0.args\"\n",
            true);
    }
    void registerFor(const QString &executable)
    {
        platform::DesktopFileTypes writer(kProfileMimeType, kProfileFileStem, u"Tarvex"_s, ProfileIconSvg());
        RegisterProfileAssociation(writer, executable);
    }
    QString apps(const QString &name) const { return env.dataHome() + u"/applications/"_s + name; }
    // What the stand-in got, waiting a bounded while for the desktop to start it.
    static QStringList recorded(const QString &stub)
    {
        QFile out(stub + u".args"_s);
        // When the wait runs out, the open below fails and the list holds "<not started>", which
        // makes the caller's comparison fail with a readable message.
        testsupport::waitUntil([&out] { return out.exists(); }, 20000);
        if (!out.open(QIODevice::ReadOnly)) return { u"<not started>"_s };
        const QStringList got = QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Without removing the record, the next call would return at once with the arguments of
        // the previous start.
        out.remove();
        return got;
    }
    static QString tool(const char *name)
    {
        return QStandardPaths::findExecutable(QString::fromLatin1(name));
    }
    QString profile(const QString &name)
    {
        const QString path = env.root() + u"/profiles/"_s + name;
        writeFile(path, "0,0,\"\",\"\",\"D:\",\"dm1\",\"8\",\"0\",\"0\",\"\",0,0,1,1,#FALSE#\r\n");
        return path;
    }

    testsupport::TempEnv env;
    QString systemData;
    QString exe;
};

TEST_F(DesktopRegistration, WritesTheTypeTheThreeEntriesAndTheDefault)
{
    registerFor(exe);
    const QString e = u"\"" + exe + u"\""_s;
    EXPECT_EQ(readFile(env.dataHome() + u"/mime/packages/tarvex-profile.xml"_s),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                   "  <mime-type type=\"application/x-tarvex-profile\">\n"
                   "    <comment>Tarvex Profile</comment>\n"
                   "    <icon name=\"application-x-tarvex-profile\"/>\n"
                   "    <glob pattern=\"*.tvp\"/>\n"
                   "  </mime-type>\n"
                   "</mime-info>\n"));
    const auto entry = [&](const QString &name, const QString &exec) {
        return (u"[Desktop Entry]\nType=Application\nName="_s + name + u"\nExec="_s + exec
            + u"\nIcon=application-x-tarvex-profile\nMimeType=application/x-tarvex-profile;\n"
              u"NoDisplay=true\nTerminal=false\n"_s)
            .toUtf8();
    };
    EXPECT_EQ(readFile(apps(u"tarvex-profile-open.desktop"_s)), entry(u"Tarvex"_s, e + u" /use:%f"_s));
    EXPECT_EQ(readFile(apps(u"tarvex-profile-start.desktop"_s)),
        entry(u"Tarvex - Start"_s, e + u" /use:%f /go:now /end /nomap /dontsave"_s));
    EXPECT_EQ(readFile(apps(u"tarvex-profile-start-on-map.desktop"_s)),
        entry(u"Tarvex - Start on map..."_s, e + u" /use:%f /go:now /end /nomap /dontsave \"/map:?\""_s));
    EXPECT_EQ(readFile(env.configHome() + u"/mimeapps.list"_s),
        QByteArray("[Default Applications]\n"
                   "application/x-tarvex-profile=tarvex-profile-open.desktop\n"
                   "\n"
                   "[Added Associations]\n"
                   "application/x-tarvex-profile=tarvex-profile-open.desktop;tarvex-profile-start.desktop;"
                   "tarvex-profile-start-on-map.desktop;\n"));
    EXPECT_EQ(
        readFile(env.dataHome() + u"/icons/hicolor/scalable/mimetypes/application-x-tarvex-profile.svg"_s),
        ProfileIconSvg().toUtf8());

    // Kept for last since GTEST_SKIP leaves the test here: the comparisons above have run even on
    // a machine without the tool.
    if (tool("desktop-file-validate").isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    for (const QString &name : { u"tarvex-profile-open.desktop"_s, u"tarvex-profile-start.desktop"_s,
             u"tarvex-profile-start-on-map.desktop"_s }) {
        const ToolRun r = run(tool("desktop-file-validate"), { apps(name) });
        EXPECT_EQ(r.exitCode, 0) << name.toStdString() << ": " << r.out.toStdString();
        // The tool can print warnings and still exit with 0, so its output must be empty too.
        EXPECT_EQ(r.out, QString()) << name.toStdString();
    }
}

TEST_F(DesktopRegistration, InTheBackgroundItIsDoneOnceWaitedFor)
{
    BackgroundProfileAssociation background;
    // The work is under way from the constructor on, so none of the files may be read before this
    // returns.
    background.wait();
    // The running program's own path, as start-up registers it; the database tool ran too.
    const QByteArray open = readFile(apps(u"tarvex-profile-open.desktop"_s));
    const QByteArray exec = "Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" /use:%f\n";
    EXPECT_TRUE(open.contains(exec)) << open.constData();
    EXPECT_TRUE(readFile(env.configHome() + u"/mimeapps.list"_s).contains("tarvex-profile-open.desktop"));
    if (!tool("update-mime-database").isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(env.dataHome() + u"/mime/mime.cache"_s));
    }
}

TEST_F(DesktopRegistration, TheDesktopKnowsTheTypeAndItsDefault)
{
    if (tool("xdg-mime").isEmpty() || tool("update-mime-database").isEmpty())
        GTEST_SKIP() << "xdg-utils or shared-mime-info is not installed";
    registerFor(exe);
    EXPECT_TRUE(QFileInfo::exists(env.dataHome() + u"/mime/mime.cache"_s)) << "update-mime-database ran";
    EXPECT_EQ(run(tool("xdg-mime"), { u"query"_s, u"default"_s, kProfileMimeType }).out,
        u"tarvex-profile-open.desktop"_s);
    EXPECT_EQ(
        run(tool("xdg-mime"), { u"query"_s, u"filetype"_s, profile(u"x.tvp"_s) }).out, kProfileMimeType);
}

TEST_F(DesktopRegistration, OpeningAProfileStartsTheLauncherWithIt)
{
    if (tool("gio").isEmpty()) GTEST_SKIP() << "gio is not installed";
    registerFor(exe);
    const QString file = profile(u"my deathmatch.tvp"_s);
    const ToolRun opened = run(tool("gio"), { u"open"_s, file });
    ASSERT_EQ(opened.exitCode, 0) << opened.out.toStdString();
    const QStringList got = recorded(exe);
    EXPECT_EQ(got, QStringList { u"[/use:"_s + file + u"]"_s });
    // The launcher rebuilds its command line from these arguments and reads "/use:" back whole.
    QStringList args;
    for (const QString &arg : got)
        args.append(arg.mid(1, arg.size() - 2));
    EXPECT_EQ(ValueAfterKey(u"/use:"_s, platform::commandLineText(args), true), file);

    // xdg-open in a desktop session hands the file to the same machinery.
    if (!tool("xdg-open").isEmpty()) {
        QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
        session.insert(u"XDG_CURRENT_DESKTOP"_s, u"GNOME"_s);
        const ToolRun r = run(tool("xdg-open"), { file }, session);
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_EQ(recorded(exe), QStringList { u"[/use:"_s + file + u"]"_s });
    }

    // The menu's "Start on map..." entry.
    const ToolRun started
        = run(tool("gio"), { u"launch"_s, apps(u"tarvex-profile-start-on-map.desktop"_s), file });
    ASSERT_EQ(started.exitCode, 0) << started.out.toStdString();
    EXPECT_EQ(recorded(exe),
        (QStringList { u"[/use:"_s + file + u"]"_s, u"[/go:now]"_s, u"[/end]"_s, u"[/nomap]"_s,
            u"[/dontsave]"_s, u"[/map:?]"_s }));
}

TEST_F(DesktopRegistration, AnExecutablePathWithShellCharactersStillStartsExactly)
{
    if (tool("gio").isEmpty()) GTEST_SKIP() << "gio is not installed";
    const QString odd = env.root() + u"/it's $HOME `x` \"q\" \\b/Tarvex"_s;
    writeStub(odd);
    registerFor(odd);
    const QString file = profile(u"a;b.tvp"_s);
    const ToolRun opened = run(tool("gio"), { u"open"_s, file });
    ASSERT_EQ(opened.exitCode, 0) << opened.out.toStdString();
    EXPECT_EQ(recorded(odd), QStringList { u"[/use:"_s + file + u"]"_s });
    if (!tool("desktop-file-validate").isEmpty()) {
        EXPECT_EQ(
            run(tool("desktop-file-validate"), { apps(u"tarvex-profile-open.desktop"_s) }).out, QString());
    }
}

TEST_F(DesktopRegistration, MovingTheExecutableUpdatesEveryEntryAndAddsNothing)
{
    registerFor(exe);
    const QByteArray mimeApps = readFile(env.configHome() + u"/mimeapps.list"_s);
    const QString moved = env.root() + u"/elsewhere/Tarvex"_s;
    // No file needs to exist at the new path, since registering writes the path as text and this
    // test starts nothing.
    registerFor(moved);
    for (const QString &name : { u"tarvex-profile-open.desktop"_s, u"tarvex-profile-start.desktop"_s,
             u"tarvex-profile-start-on-map.desktop"_s }) {
        const QByteArray entry = readFile(apps(name));
        const QByteArray exec = QByteArray("Exec=\"") + moved.toUtf8() + QByteArray("\" /use:%f");
        EXPECT_TRUE(entry.contains(exec)) << entry.constData();
        EXPECT_FALSE(entry.contains(exe.toUtf8())) << entry.constData();
    }
    // The list names the desktop files, not the executable, so a move must leave it as it was,
    // without a second copy of the names.
    EXPECT_EQ(readFile(env.configHome() + u"/mimeapps.list"_s), mimeApps);
    EXPECT_EQ(QDir(env.dataHome() + u"/applications"_s).entryList({ u"*.desktop"_s }).size(), 3);

    // The same executable again: nothing to rewrite.
    platform::DesktopFileTypes again(kProfileMimeType, kProfileFileStem, u"Tarvex"_s, ProfileIconSvg());
    // These values have to equal what RegisterProfileAssociation passed for the same verbs; one
    // different character would mean a rewrite. The calls go through CAssociate directly because
    // registerFor keeps its writer to itself, and changed() could not be asked.
    for (const QString &verb : { u"open"_s, u"Start"_s }) {
        CAssociate a(again);
        a.Title = u"Tarvex Profile"_s;
        a.Class = u"Tarvex Profile (.tvp)"_s;
        a.Extension = u".tvp"_s;
        a.DefaultIcon = kProfileIconName;
        a.MenuItem = verb;
        a.AppCommand
            = ProfileVerbCommand(moved, verb == u"open"_s ? QString() : u" /go:now /end /nomap /dontsave"_s);
        a.Associate();
    }
    EXPECT_FALSE(again.changed());
}

TEST_F(DesktopRegistration, KeepsWhatElseTheUsersMimeAppsListSays)
{
    writeFile(env.configHome() + u"/mimeapps.list"_s,
        "# mine\n"
        "[Added Associations]\n"
        "text/plain=gedit.desktop;\n"
        "application/x-tarvex-profile=org.gnome.TextEditor.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "application/x-tarvex-profile=org.gnome.TextEditor.desktop\n"
        "image/png=eog.desktop\n"
        "\n"
        "[Removed Associations]\n"
        "text/html=lynx.desktop;\n");
    // The default is replaced where it stands, while the user's own choice stays first among the
    // added associations and the three entries go behind it. The comment, the other types and the
    // order of the sections stay; a new file would begin with the default section instead.
    registerFor(exe);
    EXPECT_EQ(readFile(env.configHome() + u"/mimeapps.list"_s),
        QByteArray("# mine\n"
                   "[Added Associations]\n"
                   "text/plain=gedit.desktop;\n"
                   "application/x-tarvex-profile=org.gnome.TextEditor.desktop;tarvex-profile-open.desktop;"
                   "tarvex-profile-start.desktop;tarvex-profile-start-on-map.desktop;\n"
                   "\n"
                   "[Default Applications]\n"
                   "application/x-tarvex-profile=tarvex-profile-open.desktop\n"
                   "image/png=eog.desktop\n"
                   "\n"
                   "[Removed Associations]\n"
                   "text/html=lynx.desktop;\n"));
}

TEST_F(DesktopRegistration, DrawsNoIconWhenTheSystemHasOne)
{
    // A PNG under 48x48 differs in folder and format from the scalable SVG that would be drawn, so
    // the search for an existing icon has to go by its name.
    writeFile(systemData + u"/icons/hicolor/48x48/mimetypes/application-x-tarvex-profile.png"_s, "png");
    registerFor(exe);
    EXPECT_FALSE(QFileInfo::exists(env.dataHome() + u"/icons"_s));
    EXPECT_TRUE(QFileInfo::exists(apps(u"tarvex-profile-open.desktop"_s)));
}

TEST_F(DesktopRegistration, AnUnwritableDesktopIsIgnored)
{
    // A file where the folder should be: nothing can be written, and nothing is raised.
    writeFile(env.dataHome() + u"/applications"_s, "not a folder");
    EXPECT_NO_FATAL_FAILURE(registerFor(exe));
    EXPECT_TRUE(QFileInfo(env.dataHome() + u"/applications"_s).isFile());
    // The blocked folder stops just what belongs in it; the type's own file is still written.
    EXPECT_TRUE(QFileInfo::exists(env.dataHome() + u"/mime/packages/tarvex-profile.xml"_s));
}

} // namespace
