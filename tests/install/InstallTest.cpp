// The installed tree of this build: its files, what the desktop's own tools say
// of them, and the installed program running with its add-in.
#include "Version.h"
#include "tests/support/TempEnv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Installs this build into a temporary folder with cmake --install and examines the result as a
// user's desktop would meet it. The fixture keeps the folder and the outcome of the install in
// static members, so the tests of a suite share one tree, which they read but do not change. The
// tests compare the list of files, read the desktop, metainfo, MIME, icon and manual files, partly
// with the desktop's own tools, and start the installed program. All outside programs but the last
// go through run(), whose result must be checked for finished before its exit code means anything.
const QString kPrefix = u"/usr"_s;
// Used for the expected file list as well as the drawing test, so a new size needs both of its PNG
// files installed.
const QList<int> kIconSizes = { 16, 32, 48, 64, 128, 256 };

// The defaults describe a program that never started. finished is also false after a timeout, and
// exitCode stays -1 for a crash, so neither can be mistaken for success.
struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
    QString all() const { return out + err; }
};

// Blocks until the program ends or waitMs runs out, two minutes unless the caller says otherwise.
ToolRun run(const QString &program, const QStringList &args,
    const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), int waitMs = 120000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    ToolRun r;
    if (!p.waitForStarted()) {
        // The reason goes into err, where the tests' failure messages print it.
        r.err = p.errorString();
        return r;
    }
    r.finished = p.waitForFinished(waitMs);
    if (!r.finished) {
        p.kill();
        // Waits again after the kill so that the process is gone before its output is read and p
        // is destroyed. It then counts as crashed, which gives exit code -1.
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Only the exact text "true" counts; CI=1 or an unset variable is treated as a developer's
// machine, where a missing tool skips the test.
bool OnCi()
{
    return qEnvironmentVariable("CI") == u"true"_s;
}

// The desktop tools are not needed to build or run Tarvex, so a developer without
// them skips these checks; CI must have them (scripts/setup installs them).
// NOLINTBEGIN(bugprone-macro-parentheses): var is the name being declared.
#define REQUIRE_TOOL(var, name, package)                                                                     \
    const QString var = QStandardPaths::findExecutable(QStringLiteral(name));                                \
    if (var.isEmpty()) {                                                                                     \
        if (OnCi()) FAIL() << name " is missing: install the package " package " (scripts/setup does)";      \
        GTEST_SKIP() << name " is missing (package " package "; scripts/setup installs it)";                 \
    }
// NOLINTEND(bugprone-macro-parentheses)

QString readText(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty. A check that some text is absent therefore
    // passes for a missing file and needs another check that the file exists.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// One install of this build into a temporary DESTDIR per test program.
class InstallTest : public ::testing::Test {
protected:
    // googletest calls this before the first test of a suite. DesktopEntryTest inherits it and is
    // a suite of its own, so it gets its own install. A failure is only noted here and reported by
    // SetUp().
    static void SetUpTestSuite()
    {
        dest_ = std::make_unique<QTemporaryDir>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // cmake puts DESTDIR in front of the prefix: the files land in <temporary folder>/usr
        // while the install itself still believes in /usr. This needs no rights on the real /usr.
        env.insert(u"DESTDIR"_s, dest_->path());
        const ToolRun r = run(QStringLiteral(TARVEX_CMAKE_COMMAND),
            { u"--install"_s, QStringLiteral(TARVEX_BUILD_DIR), u"--prefix"_s, kPrefix }, env);
        installOutput_ = r.all();
        installed_ = r.finished && r.exitCode == 0;
    }
    // Destroying the QTemporaryDir deletes the installed tree.
    static void TearDownTestSuite() { dest_.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so a broken install shows
        // cmake's output instead of many missing files.
        ASSERT_TRUE(installed_) << "cmake --install failed:\n" << installOutput_.toStdString();
    }

    // A path inside the installed prefix, e.g. "bin/Tarvex".
    static QString at(const QString &relative) { return dest_->path() + kPrefix + u"/"_s + relative; }

    static inline std::unique_ptr<QTemporaryDir> dest_;
    static inline bool installed_ = false;
    static inline QString installOutput_;
};

// Paths relative to the prefix: 12 fixed files and two PNG files for each of the six sizes, 24 in
// all. A file added to the install rules has to be added here too.
QStringList ExpectedFiles()
{
    QStringList files = { u"bin/Tarvex"_s, u"lib/tarvex/libTarvexAddin.so"_s, u"share/doc/tarvex/README.md"_s,
        u"share/man/man6/tarvex.6"_s, u"share/mime/packages/tarvex-profile.xml"_s,
        u"share/metainfo/tarvex.metainfo.xml"_s, u"share/applications/tarvex.desktop"_s,
        u"share/applications/tarvex-profile-open.desktop"_s,
        u"share/applications/tarvex-profile-start.desktop"_s,
        u"share/applications/tarvex-profile-start-on-map.desktop"_s,
        u"share/icons/hicolor/scalable/apps/tarvex.svg"_s,
        u"share/icons/hicolor/scalable/mimetypes/application-x-tarvex-profile.svg"_s };
    for (int size : kIconSizes) {
        const QString dir = u"share/icons/hicolor/%1x%1/"_s.arg(size);
        files << dir + u"apps/tarvex.png"_s << dir + u"mimetypes/application-x-tarvex-profile.png"_s;
    }
    return files;
}

// Exactly these files: a test program, a tool or a build file in the tree would be shipped to users.
TEST_F(InstallTest, InstallsExactlyTheProgramItsAddinAndTheDesktopFiles)
{
    QSet<QString> found;
    // The closing slash belongs to the root so that mid() leaves "bin/Tarvex" and not
    // "/bin/Tarvex", the form ExpectedFiles() uses.
    const QString root = dest_->path() + kPrefix + u"/"_s;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(it.next().mid(root.size()));
    const QStringList expected = ExpectedFiles();
    const QSet<QString> wanted(expected.begin(), expected.end());
    // Both differences are reported file by file with ADD_FAILURE, which does not stop the test,
    // so one run shows everything that is missing or too many.
    for (const QString &f : wanted - found)
        ADD_FAILURE() << "not installed: " << f.toStdString();
    for (const QString &f : found - wanted)
        ADD_FAILURE() << "installed but not expected: " << f.toStdString();
    EXPECT_TRUE(QFileInfo(at(u"bin/Tarvex"_s)).isExecutable());
    // DESTDIR stays out of the files: they are read from the real prefix later.
    for (const QString &f : expected) {
        // Images, the program and the library are left out because they are not text.
        if (!f.endsWith(u".png"_s) && !f.startsWith(u"bin/"_s) && !f.startsWith(u"lib/"_s)) {
            EXPECT_FALSE(readText(at(f)).contains(dest_->path())) << f.toStdString();
        }
    }
}

TEST_F(InstallTest, InstalledProgramPrintsItsVersionWithoutADisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display named and no platform plugin chosen, an ordinary X11 start would abort, so
    // the version has to be printed without one.
    env.remove(u"DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    const ToolRun r = run(at(u"bin/Tarvex"_s), { u"--version"_s }, env, 30000);
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0);
    // The whole standard output is compared, so an extra line before or after the version fails.
    EXPECT_EQ(r.out, u"Tarvex " TARVEX_VERSION_TEXT "\n"_s);
}

// The [Desktop Entry] group as key -> value.
QMap<QString, QString> DesktopEntry(const QString &path)
{
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString &line : readText(path).split(u'\n')) {
        if (line.startsWith(u'[')) {
            // Any other group header switches the collecting off again, so a key such as Name or
            // Exec in a later group cannot replace the one of the main entry.
            inGroup = line == u"[Desktop Entry]"_s;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Splits at the first '=', which leaves further ones in the value. eq > 0 drops empty
        // lines and lines with no key.
        if (inGroup && eq > 0) keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

// One desktop file and the values it must hold. profileVerb marks the entries offered for a
// profile file, as opposed to the program's own menu entry.
struct EntryCase {
    const char *file;
    const char *name;
    const char *exec;
    bool profileVerb;
};

void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << c.file;
}

class DesktopEntryTest : public InstallTest, public ::testing::WithParamInterface<EntryCase> { };

// %f stands alone after "/use:": in quotes the desktop's launcher would hand the
// program the path with its own quoting characters still around it.
const EntryCase kEntries[] = {
    { "tarvex.desktop", "Tarvex", "/usr/bin/Tarvex", false },
    { "tarvex-profile-open.desktop", "Tarvex", "/usr/bin/Tarvex /use:%f", true },
    { "tarvex-profile-start.desktop", "Start", "/usr/bin/Tarvex /use:%f /go:now /end /nomap /dontsave",
        true },
    { "tarvex-profile-start-on-map.desktop", "Start on map...",
        "/usr/bin/Tarvex /use:%f /go:now /end /nomap /dontsave \"/map:?\"", true },
};

TEST_P(DesktopEntryTest, IsValidAndStartsTheInstalledProgram)
{
    const EntryCase &c = GetParam();
    const QString path = at(u"share/applications/"_s + QString::fromLatin1(c.file));
    const QMap<QString, QString> keys = DesktopEntry(path);
    EXPECT_EQ(keys.value(u"Type"_s), u"Application"_s);
    EXPECT_EQ(keys.value(u"Name"_s), QString::fromUtf8(c.name));
    EXPECT_EQ(keys.value(u"Exec"_s), QString::fromUtf8(c.exec));
    // The verbs are hidden from the menus and tied to the profile type. The main entry is the
    // reverse: it sits in the Game category and claims no type.
    if (c.profileVerb) {
        EXPECT_EQ(keys.value(u"NoDisplay"_s), u"true"_s);
        EXPECT_EQ(keys.value(u"MimeType"_s), u"application/x-tarvex-profile;"_s);
        EXPECT_FALSE(keys.contains(u"Categories"_s));
    } else {
        EXPECT_FALSE(keys.contains(u"NoDisplay"_s));
        EXPECT_FALSE(keys.contains(u"MimeType"_s));
        EXPECT_EQ(keys.value(u"Categories"_s), u"Game;"_s);
    }
    // Icon holds a bare theme name without folder or extension, so the file it leads to is put
    // together here.
    const QString icon = keys.value(u"Icon"_s);
    EXPECT_TRUE(QFileInfo::exists(at(u"share/icons/hicolor/scalable/apps/"_s + icon + u".svg"_s)))
        << icon.toStdString();

    // Placed after the checks that need no tool, so those run on every machine. The macro returns
    // from the test when the tool is missing, and nothing below it is reached then.
    REQUIRE_TOOL(validator, "desktop-file-validate", "desktop-file-utils");
    const ToolRun r = run(validator, { path });
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.all().toStdString();
    // Hints are advice; an error or a warning is a fault of the file.
    EXPECT_FALSE(r.all().contains(u"error:"_s) || r.all().contains(u"warning:"_s)) << r.all().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, DesktopEntryTest, ::testing::ValuesIn(kEntries));

TEST_F(InstallTest, MetainfoIsValidAndDescribesTheInstalledProgram)
{
    const QString path = at(u"share/metainfo/tarvex.metainfo.xml"_s);
    QXmlStreamReader xml(readText(path));
    QMap<QString, QString> texts;
    QString releaseVersion;
    QSize shotSize;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QString name = xml.name().toString();
        // Each release element overwrites the one before, so the version compared below is that of
        // the last release in the file. The image size is kept in the same way.
        if (name == u"release"_s) releaseVersion = xml.attributes().value(u"version"_s).toString();
        if (name == u"image"_s)
            shotSize = QSize(
                xml.attributes().value(u"width"_s).toInt(), xml.attributes().value(u"height"_s).toInt());
        // readElementText() reads on to the element's end tag and sets an error if it meets a
        // child element, which the hasError() check then reports.
        if (name == u"id"_s || name == u"launchable"_s || name == u"mediatype"_s || name == u"binary"_s)
            texts.insert(name, xml.readElementText());
    }
    // atEnd() is also true after a parse error, so leaving the loop does not yet mean that the
    // whole file was read.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts.value(u"launchable"_s), u"tarvex.desktop"_s);
    EXPECT_EQ(texts.value(u"binary"_s), u"Tarvex"_s);
    EXPECT_EQ(texts.value(u"mediatype"_s), u"application/x-tarvex-profile"_s);
    EXPECT_EQ(releaseVersion, QStringLiteral(TARVEX_VERSION_TEXT));
    // The screenshot is not part of the installed tree, so its real size is taken from the source
    // folder. Missing width or height attributes read as 0 and fail the comparison.
    const QImage shot(QStringLiteral(TARVEX_SOURCE_DIR) + u"/data/screenshots/main-window.png"_s);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shotSize, shot.size());

    REQUIRE_TOOL(appstreamcli, "appstreamcli", "appstream");
    // --no-net keeps appstreamcli off the network, so the result does not hang on a server being
    // reachable.
    const ToolRun r = run(appstreamcli, { u"validate"_s, u"--no-net"_s, path });
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.all().toStdString();
    // MultilineOption lets ^ match at the start of each output line; without it only the very
    // first line would be searched for E: or W:.
    EXPECT_FALSE(r.all().contains(QRegularExpression(u"^[EW]:"_s, QRegularExpression::MultilineOption)))
        << r.all().toStdString();
}

TEST_F(InstallTest, ProfileTypeIsWellFormedAndClaimsTvpFiles)
{
    const QString package = at(u"share/mime/packages/tarvex-profile.xml"_s);
    REQUIRE_TOOL(xmllint, "xmllint", "libxml2-utils");
    const ToolRun lint = run(xmllint, { u"--noout"_s, package });
    ASSERT_TRUE(lint.finished);
    EXPECT_EQ(lint.exitCode, 0) << lint.all().toStdString();
    // With --noout, xmllint prints nothing for a well-formed file, so any output is a complaint.
    EXPECT_TRUE(lint.all().isEmpty()) << lint.all().toStdString();

    // The database built from the package alone shows what the desktop will make of it.
    REQUIRE_TOOL(updater, "update-mime-database", "shared-mime-info");
    // update-mime-database writes its results beside the packages folder, so it works on a copy
    // and the installed tree stays as it was.
    QTemporaryDir data;
    const QString mime = data.path() + u"/mime"_s;
    ASSERT_TRUE(QDir().mkpath(mime + u"/packages"_s));
    ASSERT_TRUE(QFile::copy(package, mime + u"/packages/tarvex-profile.xml"_s));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tool complains about a folder outside the data search path, and any text on standard
    // error fails the test below.
    env.insert(u"XDG_DATA_DIRS"_s, data.path());
    const ToolRun update = run(updater, { mime }, env);
    ASSERT_TRUE(update.finished);
    EXPECT_EQ(update.exitCode, 0) << update.all().toStdString();
    EXPECT_TRUE(update.err.isEmpty()) << update.err.toStdString();
    // A globs2 line reads weight:type:pattern. Starting the search at the first colon leaves the
    // weight open.
    EXPECT_TRUE(readText(mime + u"/globs2"_s).contains(u":application/x-tarvex-profile:*.tvp\n"_s))
        << readText(mime + u"/globs2"_s).toStdString();
    // The whole file can be compared because this package is the only one in the database.
    EXPECT_EQ(readText(mime + u"/icons"_s), u"application/x-tarvex-profile:application-x-tarvex-profile\n"_s);
    EXPECT_EQ(readText(mime + u"/subclasses"_s), u"application/x-tarvex-profile text/plain\n"_s);
}

TEST_F(InstallTest, EveryIconIsDrawnAtTheSizeOfItsFolder)
{
    for (int size : kIconSizes) {
        for (const QString &icon :
            { u"apps/tarvex.png"_s, u"mimetypes/application-x-tarvex-profile.png"_s }) {
            // arg() fills both places of %1, so 16 gives the folder 16x16.
            const QString path = at(u"share/icons/hicolor/%1x%1/"_s.arg(size) + icon);
            const QImage image(path);
            // A missing or unreadable file gives a null image; stopping here names its path before
            // the size is looked at.
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_EQ(image.size(), QSize(size, size)) << path.toStdString();
            EXPECT_TRUE(image.hasAlphaChannel()) << path.toStdString();
        }
    }
}

// The switch names of the README's table: "/path:folder" -> "/path:", "/go:wait n" -> "/go:wait".
QStringList ReadmeSwitches()
{
    QStringList switches;
    static const QRegularExpression cell(u"`([^`]+)`"_s);
    bool inTable = false;
    for (const QString &line : readText(QStringLiteral(TARVEX_SOURCE_DIR) + u"/README.md"_s).split(u'\n')) {
        // Every second-level heading decides anew, so the table ends for this reader at the next
        // "## " line. A "### " heading inside the section does not match and changes nothing.
        if (line.startsWith(u"## "_s)) inTable = line == u"## Switches"_s;
        if (!inTable || !line.startsWith(u"| `"_s)) continue;
        // The row begins with '|', so part 0 is the empty text before it and part 1 is the first
        // cell.
        const QString first = line.section(u'|', 1, 1);
        for (const QRegularExpressionMatch &m : cell.globalMatch(first)) {
            QString s = m.captured(1).section(u' ', 0, 0);
            // A switch is cut after its colon only when a free value follows. Fixed endings are
            // part of the name: /go:now and /map:? stay whole, as does a switch ending in :no.
            if (s.contains(u':') && !s.endsWith(u":no"_s) && !s.startsWith(u"/go:"_s) && !s.endsWith(u":?"_s))
                s = s.left(s.indexOf(u':') + 1);
            switches << s;
        }
    }
    return switches;
}

TEST_F(InstallTest, ManualPageRendersCleanlyAndListsEverySwitchOfTheReadme)
{
    const QStringList switches = ReadmeSwitches();
    // Keeps the loop at the end from passing with nothing to check, as it would if the README's
    // heading or table changed its form and few or no switches were found.
    ASSERT_GE(switches.size(), 20) << switches.join(u' ').toStdString();
    REQUIRE_TOOL(groff, "groff", "groff-base");
    const QString page = at(u"share/man/man6/tarvex.6"_s);
    QFile source(page);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The title with the version is expected on the page's second line; value(1) gives an empty
    // text if there is none, which fails the next check.
    const QByteArray title = source.readAll().split('\n').value(1);
    EXPECT_TRUE(title.contains("\"Tarvex " TARVEX_VERSION_TEXT "\""))
        << title.constData() << ": not the project's version";
    // -ww turns on all of groff's warnings and -z suppresses the formatted page, so whatever is
    // printed is a complaint.
    const ToolRun warnings = run(groff, { u"-man"_s, u"-ww"_s, u"-z"_s, page });
    ASSERT_TRUE(warnings.finished);
    EXPECT_EQ(warnings.exitCode, 0);
    EXPECT_TRUE(warnings.all().isEmpty()) << warnings.all().toStdString();
    // Wide lines and no hyphenation, so no switch is broken across lines.
    const ToolRun text
        = run(groff, { u"-man"_s, u"-Tascii"_s, u"-P-cbou"_s, u"-rLL=300n"_s, u"-rHY=0"_s, page });
    ASSERT_TRUE(text.finished);
    // Keeps the text after the first SWITCHES and before the next PROFILES, so a switch mentioned
    // elsewhere on the page does not count. The two sections must stay in this order.
    const QString rendered = text.out.section(u"SWITCHES"_s, 1).section(u"PROFILES"_s, 0, 0);
    for (const QString &s : switches)
        EXPECT_TRUE(rendered.contains(s)) << s.toStdString() << " is not in the manual page's SWITCHES";
}

// The installed program finds its add-in in lib/tarvex beside bin, not in the build folder.
TEST_F(InstallTest, InstalledProgramStartsOffscreenWithTheAddinFromLibTarvex)
{
    // Made before the environment is copied for the program, whose log is later read from this
    // object's state folder.
    testsupport::TempEnv home;
    ASSERT_TRUE(home.isValid());
    QTemporaryDir games;
    const QString game = games.path() + u"/SiN"_s;
    ASSERT_TRUE(QDir().mkpath(game + u"/base/maps"_s));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(games.path());
    p.start(at(u"bin/Tarvex"_s), { u"/debug"_s, u"/path:"_s + game, u"/dontsave"_s });
    ASSERT_TRUE(p.waitForStarted());

    // Without the add-in start-up stops at a message box that nobody answers here.
    const QString log = home.stateHome() + u"/Tarvex/Tarvex.log"_s;
    const QString addin = at(u"lib/tarvex/libTarvexAddin.so"_s);
    // On Linux this file lists what is mapped into the process, including the full path of every
    // loaded library.
    const QString maps = u"/proc/%1/maps"_s.arg(p.processId());
    QString mapped;
    bool shown = false;
    QDeadlineTimer deadline(30000);
    // Ends at the window's log line, after 30 seconds, or as soon as the program has stopped by
    // itself.
    while (!deadline.hasExpired() && p.state() != QProcess::NotRunning) {
        shown = readText(log).contains(u"Displaying main Tarvex window"_s);
        if (shown) {
            // Has to be read while the program is still running, since the entry in /proc goes
            // away with the process.
            mapped = readText(maps);
            break;
        }
        // Serves as the pause between two looks at the log and also lets QProcess notice an early
        // exit, which updates state().
        p.waitForFinished(50);
    }
    // SIGTERM asks the program to close, and the test expects a normal exit with code 0 in answer.
    // The state is checked first because processId() is 0 for a stopped process, and kill(0, ...)
    // would signal the test's own process group.
    if (p.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const bool closed = p.waitForFinished(30000);
    if (!closed) p.kill();
    const std::string err = QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
    // The fatal checks wait until the program has been ended, so a failure does not leave it
    // running.
    ASSERT_TRUE(shown) << "the installed Tarvex did not show its window: is " << addin.toStdString()
                       << " among ModControlHost::LibraryCandidates (applicationDirPath()/"
                       << TARVEX_ADDIN_DIR_FROM_BIN << ")?\n"
                       << err << "\nlog:\n"
                       << readText(log).toStdString();
    // The full path inside the temporary tree is looked for, so an add-in loaded from the build
    // folder would not pass.
    EXPECT_TRUE(mapped.contains(addin)) << "the add-in was not loaded from " << addin.toStdString();
    ASSERT_TRUE(closed);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << err;
}

} // namespace
