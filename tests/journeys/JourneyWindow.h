// The real main window with the real add-in on a sample installation, driven the
// way a user drives it: clicks and keys go through the window system (so popups,
// shortcuts and modal windows take them as they would), message boxes are answered
// through the dialogs seam, and what the stand-in game received is read back.
#pragma once

#include "launcher/shell/ui/frmMain.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class QWidget;

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace journey {

class JourneyWindow {
public:
    JourneyWindow();
    ~JourneyWindow();
    JourneyWindow(const JourneyWindow &) = delete;
    JourneyWindow &operator=(const JourneyWindow &) = delete;

    // ---- before the start
    QString game() const { return game_; }
    QString inGame(const QString &relative) const { return game_ + u'/' + relative; }
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray fileBytes(const QString &relative) const;
    // The launcher's own settings store (application "Tarvex").
    static void setSetting(const QString &section, const QString &key, const QString &value);
    static QString setting(const QString &application, const QString &section, const QString &key);
    testsupport::FakeDialogs &dialogs() { return dialogs_; }
    testsupport::TempEnv &env() { return env_; }

    // ---- the program
    // Starts the launcher as from a command line holding switches (the whole start-up,
    // the add-in loaded from the build); with a window, returns once it is up and active.
    void start(const QStringList &switches = {});
    frmMain &main() const { return *main_; }
    bool ended() const { return main_ && main_->Ended(); }

    // A control of the main window by its object name (the test fails when there is none).
    template <typename T> T *control(const QString &name) const
    {
        T *c = main_ ? main_->findChild<T *>(name) : nullptr;
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    template <typename T> static T *child(const QWidget *parent, const QString &name)
    {
        T *c = parent ? parent->findChild<T *>(name) : nullptr;
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    // ---- the user
    // A click through the window system at the middle of target (or at a point of it).
    static void click(QWidget *target, Qt::MouseButton button = Qt::LeftButton);
    static void clickAt(QWidget *target, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton);
    static void doubleClickAt(QWidget *target, const QPoint &pos);
    // Keys to whatever has the keyboard now (an open popup, a dialog, the window).
    static void type(const QString &text);
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click into a text box, everything in it selected, then the text typed over it.
    static void typeInto(QWidget *box, const QString &text);
    // A click on the tab captioned caption of the window's tab strip.
    void clickTab(const QString &caption) const;

    // Runs open (which blocks while a modal window of type T is up); use is given
    // that window once it shows and must close it. The test fails when it never shows.
    template <typename T>
    static void modal(const std::function<void()> &open, const std::function<void(T *)> &use)
    {
        whenUp([] { return static_cast<QWidget *>(qobject_cast<T *>(QApplication::activeModalWidget())); },
            open, [&](QWidget *w) { use(static_cast<T *>(w)); }, T::staticMetaObject.className());
    }
    // The same for a popup menu (one opened with exec blocks open).
    static void popup(const std::function<void()> &open, const std::function<void(QMenu *)> &use);
    // The menu the right button opens on target; the button is let go over the menu
    // before use goes on, as a hand does.
    static void rightButtonMenu(QWidget *target, const std::function<void(QMenu *)> &use);

    // ---- what came out
    // The launches of the stand-in game so far, each its arguments in order; waits
    // (bounded) until at least count are recorded.
    QList<QStringList> launches(int count = 1) const;
    bool launched() const;

private:
    static void whenUp(const std::function<QWidget *()> &find, const std::function<void()> &open,
        const std::function<void(QWidget *)> &use, const char *what);

    testsupport::TempEnv env_;
    QTemporaryDir tmp_;
    QString game_;
    testsupport::CurrentDirGuard cwd_;
    testsupport::FakeDialogs dialogs_;
    std::unique_ptr<frmMain> main_;
};

} // namespace journey
