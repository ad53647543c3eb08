// The Redemption panel and its files: the settings in one write, a bot list that is no file.
#include "AddinTestSupport.h"
#include "addin/ReDeMpTiOn.h"
#include "addin/TarvexNumberBox.h"
#include "platform/SettingsStore.h"
#include "tests/support/StuckFifo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::SettingsStore;

namespace {

class RedemptionStore : public addintest::GameFolderTest {
protected:
    QStringList bots() const
    {
        QStringList out;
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
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return -1;
    ::inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_CREATE);
    act();
    int made = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            if (event->len > 0 && lockName == event->name) ++made;
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(fd);
    return made;
}

TEST_F(RedemptionStore, ThePanelIsStoredInOneWrite)
{
    const QString file = SettingsStore::filePath(u"Tarvex\\Addin\\Redemption"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    panel.findChild<QSlider *>(u"slBotSkill"_s)->setValue(8);
    panel.findChild<QCheckBox *>(u"chkArena"_s)->setChecked(true);
    const int writes = countLockFilesMadeDuring(
        QFileInfo(file).absolutePath(), "Redemption.ini.lock", [&] { panel.SaveData(); });
    EXPECT_EQ(writes, 1);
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
    panel.AddBot(u"Keep\tpl_jc.def\tjc"_s);
    testsupport::StuckFifo fifo(gamePath(u"Redemption/botnames.cfg"_s));
    ASSERT_TRUE(fifo.isValid());
    panel.LoadData();
    EXPECT_EQ(fifo.releases(), 0) << "the FIFO was opened";
    EXPECT_EQ(bots(), QStringList { u"Keep\tpl_jc.def\tjc"_s });
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(RedemptionStore, ABotListThatIsAFolderLeavesTheListAsItIs)
{
    makeFolder(u"Redemption/botnames.cfg"_s);
    panel.AddBot(u"Keep\tpl_jc.def\tjc"_s);
    panel.LoadData();
    EXPECT_EQ(bots(), QStringList { u"Keep\tpl_jc.def\tjc"_s });
}

} // namespace
