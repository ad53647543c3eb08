// The window comes up at the size it keeps and is painted once: resized once
// shown, or with layout requests left for after its first paint, it would be
// painted twice before it could answer.
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/shell/ShellFixture.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

[[maybe_unused]] static void PrintTo(const QSize &size, std::ostream *os)
{
    *os << size.width() << 'x' << size.height();
}

namespace {

// The window's size when it is shown and every resize after that.
class SizeWatch : public QObject {
public:
    explicit SizeWatch(QWidget *window)
        : window_(window)
    {
        window->installEventFilter(this);
    }
    QSize atShow;
    QList<QSize> resizedTo;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show && !atShow.isValid())
            atShow = window_->size();
        if (watched == window_ && event->type() == QEvent::Resize && atShow.isValid())
            resizedTo << window_->size();
        return false;
    }

private:
    QWidget *window_;
};

// Paint events a widget receives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget)
        : widget_(widget)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint) ++count;
        return false;
    }

private:
    QWidget *widget_;
};

class StartupGeometryTest : public ShellFixture {
protected:
    // A game whose mods include one with a long name, which widens the mod box
    // the first time it is shown.
    QString gameWithMods(const QString &longMod)
    {
        const QString game = makeGame(u"SiN"_s);
        for (const QString &mod : { u"ctf"_s, longMod })
            QDir().mkpath(game + u"/"_s + mod + u"/maps"_s);
        return game;
    }
};

TEST_F(StartupGeometryTest, TheWindowIsShownAtTheSizeItKeeps)
{
    const QString longMod = u"A_Mod_With_A_Rather_Long_Folder_Name"_s;
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + gameWithMods(longMod)));
    SizeWatch watch(&main);
    main.Load();
    ASSERT_FALSE(main.Ended());
    ASSERT_TRUE(main.isVisible());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(testsupport::runPendingEvents());

    EXPECT_EQ(watch.atShow, main.size());
    EXPECT_TRUE(watch.resizedTo.isEmpty()) << watch.resizedTo.size() << " resizes after the show";
    EXPECT_EQ(main.size(), main.sizeHint());
    // The mod box still fits the longest name listed, as when it measured itself on showing.
    auto *box = main.findChild<QComboBox *>(u"cboMODName"_s);
    ASSERT_GE(box->findText(longMod), 0);
    EXPECT_GE(box->width(), box->fontMetrics().boundingRect(longMod).width());
    main.ExitWithoutSaving();
}

TEST_F(StartupGeometryTest, TheTabStripIsPaintedOnceAsTheWindowComesUp)
{
    frmMain main(RunContext::FromCommandLine(u"/path:"_s + gameWithMods(u"Redemption"_s)));
    auto *tabs = main.findChild<QWidget *>(u"tabGameType"_s);
    PaintCount paints(tabs);
    main.Load();
    ASSERT_FALSE(main.Ended());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(testsupport::runPendingEvents());
    EXPECT_EQ(paints.count, 1);
    main.ExitWithoutSaving();
}

} // namespace
