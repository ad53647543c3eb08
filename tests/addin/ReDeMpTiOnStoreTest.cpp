// The Redemption panel and its files: the settings in one write, a bot list that is no file.
#include "AddinTestSupport.h"
#include "addin/ReDeMpTiOn.h"
#include "addin/TarvexNumberBox.h"
#include "platform/SettingsStore.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/StuckFifo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QSlider>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::SettingsStore;

namespace {

// The base class is built before panel, so the temporary folders and the current folder are
// already in place when the panel's constructor runs.
class RedemptionStore : public addintest::GameFolderTest {
protected:
    QStringList bots() const
    {
        QStringList out;
        // The list is looked up by its object name and used without a null check, so renaming the
        // widget in the panel would crash these tests instead of failing them.
        auto *list = panel.findChild<QListWidget *>(u"lstBots"_s);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    ReDeMpTiOn panel;
};

// Every write of a settings file takes its lock file once: one lock made, one write.
int countLockFilesMadeDuring(
    const QString &folder, const QByteArray &lockName, const std::function<void()> &act)
{
    // IN_NONBLOCK ends the reading loop below: once the queue is empty, read() returns -1 instead
    // of waiting for more events. If no descriptor can be had, the -1 returned here also fails a
    // comparison with 1.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return -1;
    ::inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_CREATE);
    // inotify reports only what happens after the watch is added, so act must not run any earlier.
    act();
    int made = 0;
    // The events are read in place through a cast pointer, so the buffer needs the alignment of
    // inotify_event.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            // len is 0 for an event without a name. Otherwise the name is ended and padded with
            // null bytes, and the comparison stops at the first of them.
            if (event->len > 0 && lockName == event->name) ++made;
            // Events vary in size: len covers the name with its padding, so it has to be added to
            // reach the next one.
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(fd);
    return made;
}

TEST_F(RedemptionStore, ThePanelIsStoredInOneWrite)
{
    const QString file = SettingsStore::filePath(u"Tarvex\\Addin\\Redemption"_s);
    // The folder must exist before the count starts, as inotify cannot watch a missing one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    panel.findChild<QSlider *>(u"slBotSkill"_s)->setValue(8);
    panel.findChild<QCheckBox *>(u"chkArena"_s)->setChecked(true);
    const int writes = countLockFilesMadeDuring(
        QFileInfo(file).absolutePath(), "Redemption.ini.lock", [&] { panel.SaveData(); });
    // Storing the six settings one by one would make the lock file several times and raise this
    // count.
    EXPECT_EQ(writes, 1);
    // One write proves little if it leaves something out, so all six keys are read back from the
    // store.
    for (const auto &[key, value] :
        { std::pair { u"ModDir"_s, u"Redemption"_s }, std::pair { u"Use Mod"_s, u"1"_s },
            std::pair { u"Skill"_s, u"8"_s }, std::pair { u"NumBots"_s, u"4"_s },
            std::pair { u"AutoSkill"_s, u"0"_s }, std::pair { u"Arena"_s, u"1"_s } })
        EXPECT_EQ(SettingsStore::get(u"Tarvex\\Addin\\Redemption"_s, u"Settings"_s, key).toStdString(),
            value.toStdString())
            << key.toStdString();
}

TEST_F(RedemptionStore, ABotListThatIsAFifoIsNeverOpened)
{
    makeFolder(u"Redemption"_s);
    // The list gets an entry before loading, so that a load which cleared it would be noticed.
    panel.AddBot(u"Keep\tpl_jc.def\tjc"_s);
    // Opening a FIFO normally blocks until its other end is opened too, so a panel that opened
    // this one could hang at startup.
    testsupport::StuckFifo fifo(gamePath(u"Redemption/botnames.cfg"_s));
    ASSERT_TRUE(fifo.isValid());
    panel.LoadData();
    EXPECT_EQ(fifo.releases(), 0) << "the FIFO was opened";
    EXPECT_EQ(bots(), QStringList { u"Keep\tpl_jc.def\tjc"_s });
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(RedemptionStore, ABotListThatIsAFolderLeavesTheListAsItIs)
{
    // mkpath makes every part of the path a folder, the last one included, so a directory lies
    // where the bot file should be.
    makeFolder(u"Redemption/botnames.cfg"_s);
    panel.AddBot(u"Keep\tpl_jc.def\tjc"_s);
    panel.LoadData();
    EXPECT_EQ(bots(), QStringList { u"Keep\tpl_jc.def\tjc"_s });
}

// A bot file the panel never read holds bots it does not know: a launch of the
// mod leaves it as it is, and edits of the list that cannot reach it are told.
const QByteArray kBots = "Bob\tpl_jc.def\tjc_base\t3\r\nAmy\tpl_blade.def\tblade_base\t-1\r\nZed\r\n";

struct UnreadBotFile {
    // Also used as the test's name suffix, so it may hold only letters, digits and underscores.
    const char *name;
    // Makes what lies at the bot file's path; a FIFO is held for the test's length.
    std::function<void(const QString &path, std::unique_ptr<testsupport::StuckFifo> &fifo)> make;
    // Checks that it is still what was made.
    std::function<void(const QString &path, const testsupport::StuckFifo *fifo)> stays;
    bool loadRuns = true; // false: the launcher's settings load stopped before LoadData
};

void PrintTo(const UnreadBotFile &c, std::ostream *os)
{
    *os << c.name;
}

// RedemptionStore already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnreadBotFileTest : public RedemptionStore, public ::testing::WithParamInterface<UnreadBotFile> { };

TEST_P(UnreadBotFileTest, IsNeverEmptiedByALaunch)
{
    // Permission bits do not hold back root, so the write-only case means something only when run
    // as an ordinary user.
    TARVEX_RUN_UNPRIVILEGED();
    makeFolder(u"Redemption"_s);
    const QString path = gamePath(u"Redemption/botnames.cfg"_s);
    std::unique_ptr<testsupport::StuckFifo> fifo;
    GetParam().make(path, fifo);
    if (GetParam().loadRuns) panel.LoadData();
    EXPECT_TRUE(bots().isEmpty());

    // The list is empty and unedited here, so neither a launch nor a save has anything to say
    // about the bot file.
    panel.StartGame();
    panel.SaveData();
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // From here on the list holds an edit that cannot reach the file, and the next launch must
    // report it.
    panel.AddBot(u"Amy\tpl_blade.def"_s);
    dialogs.answer(platform::Answer::OK);
    panel.StartGame();
    // The count covers the whole test, so it also shows that the error is told once. It is fatal
    // because calls()[0] is read next.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Error writing 'botnames.cfg'"_s);
    // Checked last, so it covers both launches and the save. The pointer is null in every case but
    // the FIFO one.
    GetParam().stays(path, fifo.get());
}

void writeBots(const QString &path, std::unique_ptr<testsupport::StuckFifo> &)
{
    addintest::WriteBytes(path, kBots);
}

void holdsTheBots(const QString &path, const testsupport::StuckFifo *)
{
    // The write-only case took away the right to read; without this, ReadBytes would return its
    // "<missing>" text instead of the contents.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(addintest::ReadBytes(path), kBots);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadBotFileTest,
    ::testing::Values(UnreadBotFile { "NoLoadRan", writeBots, holdsTheBots, false },
        UnreadBotFile { "WriteOnly",
            [](const QString &p, std::unique_ptr<testsupport::StuckFifo> &fifo) {
                writeBots(p, fifo);
                // The permissions change only after the contents are written. The panel could then
                // still overwrite the file but not read it, which is how unseen bots would be
                // lost.
                QFile::setPermissions(p, QFile::WriteOwner);
            },
            holdsTheBots },
        UnreadBotFile { "LinkLoop",
            [](const QString &p, std::unique_ptr<testsupport::StuckFifo> &) {
                // The two links point at each other, so following either never reaches a file and
                // opening fails. The targets are relative and are resolved in the links' own
                // folder.
                const QString other = QFileInfo(p).absolutePath() + u"/loop.cfg"_s;
                ASSERT_EQ(::symlink("loop.cfg", QFile::encodeName(p).constData()), 0);
                ASSERT_EQ(::symlink("botnames.cfg", QFile::encodeName(other).constData()), 0);
            },
            [](const QString &p, const testsupport::StuckFifo *) {
                char target[64] = {};
                // readlink gives the length, 8 for "loop.cfg", and adds no closing null. The
                // zeroed buffer with one byte held back supplies it for the string comparison
                // below.
                EXPECT_EQ(::readlink(QFile::encodeName(p).constData(), target, sizeof target - 1), 8);
                EXPECT_STREQ(target, "loop.cfg");
            } },
        UnreadBotFile { "Fifo",
            [](const QString &p, std::unique_ptr<testsupport::StuckFifo> &fifo) {
                // The test body owns the FIFO through this reference, so it outlives the lambda
                // and is still there for the final check.
                fifo = std::make_unique<testsupport::StuckFifo>(p);
                ASSERT_TRUE(fifo->isValid());
            },
            [](const QString &, const testsupport::StuckFifo *fifo) {
                // Stops this check before the pointer is used if the FIFO was never made.
                ASSERT_NE(fifo, nullptr);
                EXPECT_EQ(fifo->releases(), 0) << "the FIFO was opened";
                EXPECT_TRUE(fifo->stillAFifo());
            } }),
    [](const auto &info) { return std::string(info.param.name); });

// The panel's own settings file: unreadable, it is said once and not written
// over; a save that fails is told with the file and the reason.
TEST_F(RedemptionStore, ASettingsFileThatCannotBeReadIsToldOnceAndKept)
{
    const QString file = SettingsStore::filePath(u"Tarvex\\Addin\\Redemption"_s);
    // Makes a directory at the settings file's own path, so reading it fails with the reason
    // quoted below.
    ASSERT_TRUE(QDir().mkpath(file));
    dialogs.answer(platform::Answer::OK);
    panel.LoadData();
    // The second load meets the same unreadable file and must stay silent; the count of one dialog
    // below covers both loads and the save.
    panel.LoadData();
    // Changes a setting, so the save that follows would have something new to write if it were not
    // held back.
    panel.findChild<QSlider *>(u"slBotSkill"_s)->setValue(9);
    panel.SaveData();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"The Redemption panel's settings could not be read from:\r\n"_s + file
            + u"\r\n\r\nReason: Is a directory\r\n\r\nThe panel keeps its own defaults and will not save "
              u"over this file, so nothing in it is lost. Make the file readable again, or move it away to "
              u"start afresh."_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"TarvexAddin"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(QFileInfo(file).isDir());
}

TEST_F(RedemptionStore, ASaveThatFailsIsTold)
{
    // Loading comes first, while nothing blocks the path, so the panel does not count the file as
    // unreadable. The directory made afterwards then makes the save itself fail, instead of the
    // save being held back as in the test above.
    panel.LoadData();
    const QString file = SettingsStore::filePath(u"Tarvex\\Addin\\Redemption"_s);
    ASSERT_TRUE(QDir().mkpath(file));
    dialogs.answer(platform::Answer::OK);
    panel.SaveData();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"The Redemption panel's settings could not be saved to:\r\n"_s + file
            + u"\r\n\r\nReason: Is a directory\r\n\r\nThe file still holds the settings saved before. "
              u"Make sure you may write to the file and its folder and that the disk has room."_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Error);
}

} // namespace
