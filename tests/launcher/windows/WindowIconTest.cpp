// The program icon compiled into the launcher and put on every window.
#include "launcher/windows/WindowIcon.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Compares the program icon size by size with the PNG files of the source tree, then checks on
// real dialogs that it is installed, both at once and with a delay. The two installing tests
// change state of the whole application, so each keeps the previous window icon and puts it back
// at the end, and empties the desktop file name.
TEST(WindowIconTest, ProgramIconHoldsEverySizeOfTheInstalledIcon)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        // Drawn from the installed theme's own file, not scaled from another size.
        const QImage theme(
            QStringLiteral(TARVEX_SOURCE_DIR) + u"/data/icons/hicolor/%1x%1/apps/tarvex.png"_s.arg(size));
        ASSERT_FALSE(theme.isNull()) << size;
        // Both sides are brought to one pixel format, because QImage can report images of
        // different formats as unequal even when they show the same picture.
        EXPECT_EQ(
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            theme.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << size;
    }
}

TEST(WindowIconTest, InstallWindowIconGivesEveryNewWindowTheProgramIcon)
{
    const QIcon before = QApplication::windowIcon();
    InstallWindowIcon();
    QDialog dialog;
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.windowIcon().availableSizes(), ProgramIcon().availableSizes());
    EXPECT_EQ(QGuiApplication::desktopFileName(), u"tarvex"_s);
    QApplication::setWindowIcon(before);
    QGuiApplication::setDesktopFileName(QString());
}

TEST(WindowIconTest, TheIconDecodedAwayFromTheWindowReachesItsWindows)
{
    const QIcon before = QApplication::windowIcon();
    // Cleared so that an icon left from before cannot satisfy the wait below. The dialog made next
    // exists before the new icon arrives and has to receive it afterwards.
    QApplication::setWindowIcon(QIcon());
    QDialog shownMeanwhile;
    InstallWindowIconSoon();
    // The desktop file name is already set when the call returns; only the icon is waited for.
    EXPECT_EQ(QGuiApplication::desktopFileName(), u"tarvex"_s);
    const QIcon expected = ProgramIcon();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::windowIcon().availableSizes() == expected.availableSizes(); }, 10000));
    EXPECT_EQ(shownMeanwhile.windowIcon().availableSizes(), expected.availableSizes());
    for (int size : { 16, 256 })
        EXPECT_EQ(QApplication::windowIcon().pixmap(QSize(size, size)).toImage(),
            expected.pixmap(QSize(size, size)).toImage())
            << size;
    QApplication::setWindowIcon(before);
    QGuiApplication::setDesktopFileName(QString());
}
