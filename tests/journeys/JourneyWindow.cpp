// The real main window with the real add-in, driven the way a user drives it.
#include "tests/journeys/JourneyWindow.h"

#include "launcher/modcontrol/ModControlHost.h"
#include "platform/Process.h"
#include "platform/SettingsStore.h"
#include "shared/DebugLog.h"
#include "tools/SampleInstall.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace journey {

namespace {

constexpr int kLimitMs = 15000;

// The window of the run under way, which takes the keys when nothing is in front of it.
QPointer<QWidget> g_mainWindow;

// A dialog that closes gives the activation back to the window under it, as the
// window manager of a desktop does (the offscreen platform does not).
void reactivateMainWindow()
{
    if (g_mainWindow && g_mainWindow->isVisible() && !QApplication::activeModalWidget()
        && !QApplication::activePopupWidget() && QApplication::activeWindow() != g_mainWindow)
        QApplication::setActiveWindow(g_mainWindow);
}

// Where keys go: an open popup, else the dialog in front, else the main window.
QWindow *keyWindow()
{
    reactivateMainWindow();
    QWidget *w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w) w = g_mainWindow;
    return w ? w->window()->windowHandle() : nullptr;
}

} // namespace

JourneyWindow::JourneyWindow()
{
    EXPECT_TRUE(tmp_.isValid());
    game_ = tmp_.path() + u"/SiN"_s;
    QString error;
    EXPECT_TRUE(MakeSampleInstall(game_, &error)) << error.toStdString();
    // A store that has seen a saving shutdown: no welcome window.
    setSetting(u"Settings"_s, u"FirstRun"_s, u"0"_s);
}

JourneyWindow::~JourneyWindow()
{
    if (main_ && !main_->Ended()) main_->ExitWithoutSaving();
    main_.reset();
}

void JourneyWindow::writeFile(const QString &relative, const QByteArray &bytes) const
{
    QFile f(inGame(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative.toStdString();
    f.write(bytes);
}

QByteArray JourneyWindow::fileBytes(const QString &relative) const
{
    QFile f(inGame(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void JourneyWindow::setSetting(const QString &section, const QString &key, const QString &value)
{
    platform::SettingsStore::set(u"Tarvex"_s, section, key, value);
}

QString JourneyWindow::setting(const QString &application, const QString &section, const QString &key)
{
    return platform::SettingsStore::get(application, section, key, u"(none)"_s);
}

void JourneyWindow::start(const QStringList &switches)
{
    // A second start is the next run of the program: the first one has ended.
    if (main_) {
        ASSERT_TRUE(main_->Ended()) << "the previous run is still going";
        main_.reset();
    }
    QDir::setCurrent(game_);
    main_ = std::make_unique<frmMain>(RunContext::FromArguments(switches));
    g_mainWindow = main_.get();
    main_->setModControlLibraries(QStringList { QStringLiteral(TARVEX_BIN_DIR "/libTarvexAddin.so") });
    main_->Load();
    if (main_->Ended() || !main_->isVisible()) return;
    QApplication::setActiveWindow(main_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    // The map list is read while the window comes up; the user sees it filled.
    (void)main_->mapList();
    ASSERT_NE(main_->modControl()->Control(), nullptr) << "the add-in is attached";
}

void JourneyWindow::clickAt(QWidget *target, const QPoint &pos, Qt::MouseButton button)
{
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->isVisible()) << target->objectName().toStdString();
    reactivateMainWindow();
    QWidget *top = target->window();
    QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, target->mapTo(top, pos));
}

void JourneyWindow::click(QWidget *target, Qt::MouseButton button)
{
    ASSERT_NE(target, nullptr);
    clickAt(target, target->rect().center(), button);
}

void JourneyWindow::doubleClickAt(QWidget *target, const QPoint &pos)
{
    ASSERT_NE(target, nullptr);
    reactivateMainWindow();
    QWidget *top = target->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(top, pos));
}

void JourneyWindow::type(const QString &text)
{
    for (const QChar c : text) {
        QWindow *window = keyWindow();
        ASSERT_NE(window, nullptr) << "nothing takes the keys";
        QTest::keyClick(window, c.toLatin1());
    }
}

void JourneyWindow::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow *window = keyWindow();
    ASSERT_NE(window, nullptr) << "nothing takes the keys";
    QTest::keyClick(window, key, modifiers);
}

void JourneyWindow::typeInto(QWidget *box, const QString &text)
{
    click(box);
    press(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

void JourneyWindow::clickTab(const QString &caption) const
{
    QTabBar *bar = control<QTabWidget>(u"tabGameType"_s)->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == caption) {
            clickAt(bar, bar->tabRect(i).center());
            return;
        }
    }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

void JourneyWindow::popup(const std::function<void()> &open, const std::function<void(QMenu *)> &use)
{
    whenUp([] { return static_cast<QWidget *>(qobject_cast<QMenu *>(QApplication::activePopupWidget())); },
        open, [&](QWidget *w) { use(static_cast<QMenu *>(w)); }, "menu");
}

void JourneyWindow::rightButtonMenu(QWidget *target, const std::function<void(QMenu *)> &use)
{
    ASSERT_NE(target, nullptr);
    reactivateMainWindow();
    QWidget *top = target->window();
    const QPoint at = target->mapTo(top, target->rect().center());
    popup([&] { QTest::mousePress(top->windowHandle(), Qt::RightButton, Qt::NoModifier, at); },
        [&](QMenu *menu) {
            QTest::mouseRelease(top->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
            use(menu);
        });
}

void JourneyWindow::whenUp(const std::function<QWidget *()> &find, const std::function<void()> &open,
    const std::function<void(QWidget *)> &use, const char *what)
{
    bool seen = false;
    const QDeadlineTimer deadline(kLimitMs);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget *w = find(); w && w->isVisible()) {
            // A user types into a dialog once it has come up and taken the focus.
            if (!qobject_cast<QMenu *>(w) && !w->isActiveWindow()) {
                QApplication::setActiveWindow(w);
                return;
            }
            timer.stop();
            seen = true;
            const QPointer<QWidget> shown(w);
            use(w);
            if (shown && shown->isVisible() && find() == shown) {
                ADD_FAILURE() << what << " was left open";
                shown->close();
            }
            return;
        }
        if (!deadline.hasExpired()) return;
        timer.stop();
        // Whatever holds the journey up is closed, so that it fails instead of hanging.
        if (QWidget *m = QApplication::activePopupWidget()) m->close();
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) d->reject();
    });
    timer.start(5);
    open();
    // An open that does not block (a menu shown with popup()) waits here.
    if (!seen) (void)QTest::qWaitFor([&] { return seen || deadline.hasExpired(); }, kLimitMs);
    timer.stop();
    reactivateMainWindow();
    EXPECT_TRUE(seen) << what << " never showed";
}

QList<QStringList> JourneyWindow::launches(int count) const
{
    const auto recorded = [&] { return fileBytes(u"launches.log"_s).count("--\n"); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorded() >= count; }, kLimitMs))
        << "the game was started " << recorded() << " times, not " << count;
    QList<QByteArray> lines = fileBytes(u"launches.log"_s).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QList<QStringList> out;
    QStringList current;
    for (const QByteArray &line : std::as_const(lines)) {
        if (line == "--") {
            out.append(current);
            current.clear();
        } else {
            current.append(QString::fromUtf8(line));
        }
    }
    return out;
}

bool JourneyWindow::launched() const
{
    return QFile::exists(inGame(u"launches.log"_s));
}

} // namespace journey
