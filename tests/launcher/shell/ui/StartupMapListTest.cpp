// Start-up shows the window before the map list is read: the list arrives in a
// shown, usable window, whoever needs it earlier gets it, a refresh meanwhile
// wins, and the window's width does not follow the names listed.
#include "launcher/discovery/MapListLoader.h"
#include "launcher/shell/ui/frmMain.h"
#include "platform/Paths.h"
#include "tests/launcher/shell/ShellFixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <time.h>

using namespace Qt::StringLiterals;

namespace {

class StartupMapListTest : public ShellFixture {
protected:
    QString gameWithMaps(const QString &name, const QStringList &maps)
    {
        const QString game = makeGame(name);
        for (const QString &map : maps)
            QFile(game + u"/base/maps/"_s + map + u".bsp"_s).open(QIODevice::WriteOnly);
        return game;
    }
    static QComboBox *mapBox(frmMain &main) { return main.findChild<QComboBox *>(u"cboMapName"_s); }
    static QStringList items(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Lets the worker end and its list (if still wanted) reach the box.
    static void settle(frmMain &main)
    {
        ASSERT_TRUE(QTest::qWaitFor([&main] { return !main.MapLoader()->reading(); }, 10000));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(StartupMapListTest, TheListArrivesInTheShownWindow)
{
    frmMain main(RunContext::FromCommandLine(
        u"/debug /path:"_s + gameWithMaps(u"SiN"_s, { u"dm2"_s, u"Arena"_s, u"dm1"_s })));
    QComboBox *box = mapBox(main);
    QList<bool> shownWhenFilled;
    QObject::connect(box->model(), &QAbstractItemModel::modelReset, &main, [&] {
        if (box->count() > 0) shownWhenFilled << main.isVisible();
    });
    main.Load();
    ASSERT_FALSE(main.Ended());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(box->isEnabled());
    box->setEditText(u"typed while listing"_s);

    ASSERT_TRUE(QTest::qWaitFor([box] { return box->count() == 3; }, 10000));
    EXPECT_EQ(items(box), (QStringList { u"Arena"_s, u"dm1"_s, u"dm2"_s }));
    EXPECT_EQ(shownWhenFilled, QList<bool> { true });
    EXPECT_EQ(box->currentText(), u"typed while listing"_s);
    // Its log line keeps its place in the start-up.
    const QStringList lines = logLines();
    const qsizetype listing = lines.indexOf(u"Listing maps..."_s);
    ASSERT_GE(listing, 0);
    EXPECT_GT(lines.indexOf(u"Processing full command line..."_s), listing);
    main.ExitWithoutSaving();
}

TEST_F(StartupMapListTest, WhoeverNeedsTheListBeforeItArrivesGetsIt)
{
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + gameWithMaps(u"SiN"_s, { u"dm2"_s, u"dm1"_s })));
    main.Load();
    // No event has run since the window came up.
    EXPECT_EQ(main.mapList(), (QStringList { u"dm1"_s, u"dm2"_s }));
    main.ExitWithoutSaving();
}

TEST_F(StartupMapListTest, ARefreshMeanwhileWinsOverTheStartUpList)
{
    const QString game = gameWithMaps(u"SiN"_s, { u"dm1"_s });
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + game));
    main.Load();
    QFile(game + u"/base/maps/added.bsp"_s).open(QIODevice::WriteOnly);
    main.RefreshLists(); // F5
    EXPECT_EQ(items(mapBox(main)), (QStringList { u"added"_s, u"dm1"_s }));
    settle(main);
    EXPECT_EQ(items(mapBox(main)), (QStringList { u"added"_s, u"dm1"_s }));
    main.ExitWithoutSaving();
}

// The tooltip names the map's file, which a name in another case finds only by
// reading the whole maps folder: that waits for the list, whose reading keeps the
// folder's names, or for the tooltip to be shown.
TEST_F(StartupMapListTest, TheMapsTooltipWaitsForTheList)
{
    const QString game = gameWithMaps(u"SiN"_s, { u"dm1"_s, u"dm2"_s });
    const QByteArray maps = QFile::encodeName(game + u"/base/maps"_s);
    struct timespec times[2] {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, maps.constData(), times, 0), 0);
    platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"DM1"_s);

    frmMain main(RunContext::FromCommandLine(u"/path:"_s + game));
    main.Load();
    ASSERT_FALSE(main.Ended());
    QComboBox *box = mapBox(main);
    EXPECT_EQ(box->currentText(), u"DM1"_s);
    EXPECT_EQ(box->toolTip(), QString());
    // The worker is done, its list not yet in (no event has run).
    QElapsedTimer bound;
    bound.start();
    while (main.MapLoader()->reading() && bound.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int reads = platform::folderReadsForLookups();
    settle(main);
    EXPECT_TRUE(box->toolTip().startsWith(u"'DM1' created on "_s)) << box->toolTip().toStdString();

    // Looked up in the names the worker kept, now and after.
    box->setEditText(u"DM2"_s);
    EXPECT_TRUE(box->toolTip().startsWith(u"'DM2' created on "_s)) << box->toolTip().toStdString();
    EXPECT_EQ(platform::folderReadsForLookups(), reads);
    main.ExitWithoutSaving();
}

TEST_F(StartupMapListTest, TheMapsTooltipShownBeforeTheListIsLookedUpThen)
{
    platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"DM1"_s);
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + gameWithMaps(u"SiN"_s, { u"dm1"_s })));
    main.Load();
    ASSERT_FALSE(main.Ended());
    QComboBox *box = mapBox(main);
    QWidget *edit = box->lineEdit();
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(edit, &hover);
    EXPECT_TRUE(box->toolTip().startsWith(u"'DM1' created on "_s)) << box->toolTip().toStdString();
    main.ExitWithoutSaving();
}

TEST_F(StartupMapListTest, TheWindowIsAsWideWhateverTheMapsAreNamed)
{
    frmMain plain(RunContext::FromCommandLine(u"/path:"_s + gameWithMaps(u"plain"_s, { u"dm1"_s })));
    plain.Load();
    ASSERT_FALSE(plain.Ended());
    plain.mapList();
    const int width = plain.width();
    plain.ExitWithoutSaving();

    frmMain wide(RunContext::FromCommandLine(
        u"/path:"_s + gameWithMaps(u"long"_s, { u"dm1"_s, QString(120, QLatin1Char('w')) })));
    wide.Load();
    ASSERT_FALSE(wide.Ended());
    ASSERT_EQ(wide.mapList().size(), 2);
    EXPECT_EQ(wide.width(), width);
    wide.RefreshLists();
    EXPECT_EQ(wide.sizeHint().width(), width);
    wide.ExitWithoutSaving();
}

} // namespace
