// The about and welcome windows (their texts, links and failures) and the order of
// a first start: welcome window, options dialog, then the main window.
#include "launcher/core/Options.h"
#include "launcher/windows/frmAbout.h"
#include "launcher/windows/frmWelcome.h"
#include "shared/DebugLog.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Checks the two information windows and the first start from the outside: the tests build the
// real windows, find widgets by object name and compare texts, links and message boxes. Links
// routes URL opening to a UrlCatcher, so an activated link ends in a list instead of a browser,
// and FakeDialogs takes the boxes raised when opening fails. InfoWindows runs each of its tests
// for both Which values through make(). FirstStart calls RunFirstStart() with a Watcher on the
// application, which records the windows shown and answers each dialog from the event loop,
// because the call does not return while a dialog is open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices invokes this by name through the meta-object system, so it has to stay a
    // slot with a single QUrl parameter, and its name has to match the string in catchUrls().
    void open(const QUrl &url) { urls.append(url); }
};

// Registering and unregistering both go over this list, so a scheme added here is covered on both
// sides. "file" is needed for the README, which is opened as a local file.
const char *const kSchemes[] = { "file", "http", "mailto" };

// The desktop's opener, caught; "refuse" stands for a desktop that takes nothing.
class Links : public ::testing::Test {
protected:
    // With refuse set, the handler is registered under a slot name that UrlCatcher does not have.
    // Qt still picks the catcher, but the invocation fails and openUrl() returns false.
    void catchUrls(bool refuse = false)
    {
        for (const char *scheme : kSchemes)
            QDesktopServices::setUrlHandler(
                QString::fromLatin1(scheme), &catcher, refuse ? "noSuchSlot" : "open");
    }
    // URL handlers are global to the application. This body runs before the catcher member is
    // destroyed, so no later test can reach a dead receiver.
    ~Links() override
    {
        for (const char *scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // The stock product info has no address, as WithoutAnAddressThereIsNoMailLink shows, so the
    // mail link tests fill in one, plus the recipient that the tooltip names.
    static ProductInfo withMail()
    {
        ProductInfo info = TarvexProductInfo();
        info.eMail = u"bugs@tarvex.example"_s;
        info.recipient = u"Kim"_s;
        return info;
    }
    UrlCatcher catcher;
    // As a member it holds the dialogs seam for the whole test, so an unexpected box fails the
    // test instead of waiting for a click.
    testsupport::FakeDialogs dialogs;
};

enum class Which { About, Welcome };
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Which.
void PrintTo(Which w, std::ostream *os)
{
    *os << (w == Which::About ? "about" : "welcome");
}
// The common base type lets a test treat both windows alike. A caller that passes a main widget
// declares it first, so that it outlives the window.
std::unique_ptr<InfoWindow> make(Which which, const ProductInfo &info, QWidget *main = nullptr)
{
    if (which == Which::About) return std::make_unique<frmAbout>(main, info);
    return std::make_unique<frmFirstRun>(main, info);
}

class InfoWindows : public Links, public ::testing::WithParamInterface<Which> { };

TEST_P(InfoWindows, ShowTitleVersionNoticeAndTheirText)
{
    QWidget main;
    // A plain red icon makes one pixel enough to tell whether a picture came from the main window.
    QPixmap mark(16, 16);
    mark.fill(Qt::red);
    main.setWindowIcon(QIcon(mark));
    auto w = make(GetParam(), TarvexProductInfo(), &main);
    const bool about = GetParam() == Which::About;
    EXPECT_EQ(w->windowTitle(), about ? u"About Tarvex"_s : u"Welcome To Tarvex"_s);
    EXPECT_EQ(w->objectName(), about ? u"frmAbout"_s : u"frmFirstRun"_s);
    EXPECT_TRUE(w->isModal());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const QImage red = mark.toImage();
    // Scaled first, so that pixel (8, 8) is the middle whatever size the label's pixmap has.
    const QImage picture = w->findChild<QLabel *>(u"picIcon"_s)->pixmap().toImage().scaled(16, 16);
    EXPECT_EQ(picture.pixelColor(8, 8), QColor(Qt::red)) << "the main window's icon at the top";
    const QImage own = w->windowIcon().pixmap(16, 16).toImage();
    // Comparing the match with !about checks both directions: the pixel has to be red for Welcome
    // and must not be red for About.
    EXPECT_EQ(own.pixelColor(8, 8) == QColor(Qt::red), !about) << "the welcome window carries the main icon";

    EXPECT_EQ(w->findChild<QLabel *>(u"lblApp"_s)->text(), u"Tarvex v1.2.3\nA front end for the game SiN"_s);
    auto *text = w->findChild<QTextEdit *>(u"txtCredits"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QString expected = about ? TarvexProductInfo().credits : WelcomeText();
    // QTextEdit gives its text back with single line feeds, so the CR LF pairs of the expected
    // text are reduced before comparing.
    EXPECT_EQ(text->toPlainText(), QString(expected).replace(u"\r\n"_s, u"\n"_s)) << "one line per line";
    // Empty lines count as blocks too: the six CR LF pairs of WelcomeText() give seven blocks.
    EXPECT_EQ(text->document()->blockCount(), expected.count(u"\r\n"_s) + 1);
    EXPECT_EQ(text->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        about ? Qt::AlignHCenter : Qt::AlignLeft);

    // The window has to be up before the click; otherwise the last check would hold without OK
    // doing anything.
    w->show();
    auto *ok = w->findChild<QPushButton *>(u"cmdOK"_s);
    EXPECT_EQ(ok->text(), u"&OK"_s);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_P(InfoWindows, TheMailLinkCarriesTitleAndVersionInTheSubject)
{
    catchUrls();
    auto w = make(GetParam(), withMail());
    auto *mail = w->findChild<QLabel *>(u"lblEMail"_s);
    // The window is not shown here, so isVisible() would be false either way; isHidden() tells
    // whether the label itself was hidden.
    EXPECT_FALSE(mail->isHidden());
    EXPECT_TRUE(mail->text().contains(u"bugs@tarvex.example"_s));
    EXPECT_TRUE(mail->text().contains(u"#0000ff"_s)) << "pure blue";
    EXPECT_EQ(mail->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(mail->toolTip(), u"Send an e-mail to Kim (bugs@tarvex.example)"_s);
    EXPECT_EQ(w->mailTarget(), u"mailto:bugs@tarvex.example?subject=Tarvex v1.2.3"_s);
    // Emitting the label's signal takes the place of a click on the anchor and works while the
    // window is not shown.
    emit mail->linkActivated(u"#"_s);
    ASSERT_EQ(catcher.urls.size(), 1);
    const QUrl url = catcher.urls.first();
    EXPECT_EQ(url.scheme(), u"mailto"_s);
    EXPECT_EQ(url.path(), u"bugs@tarvex.example"_s);
    // Decoded fully, so the check does not depend on how the space is escaped in the URL.
    EXPECT_EQ(QUrlQuery(url).queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"Tarvex v1.2.3"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_P(InfoWindows, WithoutAnAddressThereIsNoMailLink)
{
    auto w = make(GetParam(), TarvexProductInfo());
    EXPECT_TRUE(w->findChild<QLabel *>(u"lblEMail"_s)->isHidden());
    EXPECT_TRUE(w->findChild<QLabel *>(u"lblBugs"_s)->isHidden());
    EXPECT_EQ(w->mailTarget(), QString());
}

TEST_P(InfoWindows, TheWebLinkOpensTheConfiguredSiteOrTheDocumentation)
{
    catchUrls();
    ProductInfo site = TarvexProductInfo();
    site.webSite = u"tarvex.example/news"_s;
    auto w = make(GetParam(), site);
    auto *link = w->findChild<QLabel *>(u"lblWebSite"_s);
    EXPECT_EQ(link->toolTip(), u"Go to tarvex.example/news"_s);
    emit link->linkActivated(u"#"_s);

    // The product names no site: the README beside this build is what it opens.
    auto docs = make(GetParam(), TarvexProductInfo());
    // Looked up from the running test's own directory, so the expected path follows the place of
    // the build.
    const QString readme = DocumentationFile(QCoreApplication::applicationDirPath());
    ASSERT_FALSE(readme.isEmpty()) << "a build in the source tree finds the source README";
    EXPECT_EQ(docs->findChild<QLabel *>(u"lblWebSite"_s)->toolTip(), u"Go to "_s + readme);
    EXPECT_TRUE(
        docs->findChild<QLabel *>(u"lblNews"_s)->text() == u"For the lastest news and updates go to"_s);
    emit docs->findChild<QLabel *>(u"lblWebSite"_s)->linkActivated(u"#"_s);

    // Both windows feed the same catcher, so the list keeps the order of the two activations: the
    // site first, then the README.
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls.at(0), QUrl(u"http://tarvex.example/news"_s));
    EXPECT_EQ(catcher.urls.at(1), QUrl::fromLocalFile(readme));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_P(InfoWindows, SaysSoWhenTheDesktopTakesNeitherLink)
{
    catchUrls(/*refuse=*/true);
    ProductInfo info = withMail();
    info.webSite = u"tarvex.example"_s;
    auto w = make(GetParam(), info);
    // One answer for each expected box. With one fewer the second box would fail as unexpected,
    // with one more the fake would report an unused answer.
    dialogs.answer(platform::Answer::OK).answer(platform::Answer::OK);
    emit w->findChild<QLabel *>(u"lblWebSite"_s)->linkActivated(u"#"_s);
    emit w->findChild<QLabel *>(u"lblEMail"_s)->linkActivated(u"#"_s);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0).text,
        u"Unable to open web page\r\nPlease check that your browser\r\nis correctly installed."_s);
    EXPECT_EQ(messages.at(0).title, u"Unable To Open Page"_s);
    EXPECT_EQ(messages.at(0).icon, platform::Icon::Error);
    EXPECT_EQ(messages.at(1).text,
        u"Unable to open email client\r\nPlease check that your email client\r\nis correctly installed."_s);
    EXPECT_EQ(messages.at(1).title, u"Unable To E-Mail Client"_s);
    EXPECT_EQ(messages.at(1).icon, platform::Icon::Error);
}

// No name generator is passed, so the test names end in the index: /0 is About and /1 is Welcome.
INSTANTIATE_TEST_SUITE_P(Both, InfoWindows, ::testing::Values(Which::About, Which::Welcome));

// The window test compares the window with WelcomeText() itself, so the wording is pinned only
// here. A CR LF after the last line would add an eighth, empty block to the window.
TEST(WelcomeText, IsTheSevenLinesWithNoBreakAtTheEnd)
{
    EXPECT_EQ(WelcomeText(),
        u"Thanks for choosing to use Tarvex\r\n"
        u"\r\n"
        u"If there are any features that you would like added to a\r\n"
        u"future version then please let me know.\r\n"
        u"\r\n"
        u"NOTE: Before you can use Tarvex you must first set up\r\n"
        u"your options."_s);
}

// Goes through three states of one tree: with neither file the result is empty, with only the
// README two levels above bin that one is found, and with both the one under
// prefix/share/doc/tarvex wins. The source README therefore has to be made first.
TEST(DocumentationFile, PrefersTheInstalledReadmeThenTheSourceOne)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.path() + u"/prefix/bin"_s;
    QDir().mkpath(bin);
    EXPECT_EQ(DocumentationFile(bin), QString());
    // A failed ASSERT_TRUE leaves only this lambda: the failure is reported, but the test itself
    // goes on.
    const auto touch = [](const QString &path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(root.path() + u"/README.md"_s); // a source tree holding prefix/bin as its build
    EXPECT_EQ(DocumentationFile(bin), QFileInfo(root.path() + u"/README.md"_s).absoluteFilePath());
    touch(root.path() + u"/prefix/share/doc/tarvex/README.md"_s);
    EXPECT_EQ(DocumentationFile(bin),
        QFileInfo(root.path() + u"/prefix/share/doc/tarvex/README.md"_s).absoluteFilePath());
}

// ---------------------------------------------------------------------------
// The first start

// Sees every window that is shown, and answers each dialog once it is up.
class Watcher : public QObject {
public:
    // A filter on the application sees the events of every widget, also of windows created later
    // inside RunFirstStart().
    Watcher() { qApp->installEventFilter(this); }
    ~Watcher() override { qApp->removeEventFilter(this); }
    QStringList shown;
    // Names of the dialogs that were the active modal widget when their answer was due, so a
    // dialog shown without being modal appears in shown only.
    QStringList modal;
    std::function<void(QDialog *)> answer = [](QDialog *d) { d->accept(); };

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(object);
        // Child widgets receive Show events as well, so only top-level windows count, and of these
        // only the ones with an object name.
        if (event->type() == QEvent::Show && w && w->isWindow() && !w->objectName().isEmpty()) {
            shown.append(w->objectName());
            if (auto *d = qobject_cast<QDialog *>(w)) {
                // The Show event arrives before the dialog's own event loop runs, so the answer is
                // put off to that loop. With d as the context object, the call is dropped if the
                // dialog is destroyed first.
                QTimer::singleShot(0, d, [this, d] {
                    if (QApplication::activeModalWidget() == d) modal.append(d->objectName());
                    answer(d);
                });
            }
        }
        // False lets the event go on to its receiver; the watcher only looks.
        return false;
    }
};

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.isValid());
        main.setObjectName(u"frmMain"_s);
        shell.context = RunContext(QString(), DebugLog::On());
    }
    // A log that cannot be opened reads as empty, so a run that never made the file passes as one
    // that logged nothing.
    QString log() const
    {
        QFile f(DebugLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Declared ahead of the other members, so it is constructed before options and destroyed after
    // all of them.
    testsupport::TempEnv env;
    QTemporaryDir game;
    testsupport::FakeDialogs dialogs;
    Options options; // as an empty settings store leaves them: FirstRun is 1
    testsupport::FakeShell shell;
    QWidget main;
};

TEST_F(FirstStart, WelcomeThenOptionsThenTheMainWindow)
{
    Watcher watcher;
    watcher.answer = [](QDialog *d) {
        if (d->objectName() == u"frmOptions"_s) {
            // Moves one setting away from its default of -1, so the check for 0 below can tell an
            // applied dialog from an ignored one.
            d->findChild<QCheckBox *>(u"chkSaveOnExit"_s)->setChecked(false);
            QTest::mouseClick(d->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
        } else {
            QTest::mouseClick(d->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
        }
    };
    ASSERT_EQ(options.FirstRun, 1);
    EXPECT_TRUE(RunFirstStart(options, shell, &main));
    // RunFirstStart() leaves showing the main window to its caller, so frmMain comes last in the
    // list.
    main.show();
    EXPECT_EQ(watcher.shown, (QStringList { u"frmFirstRun"_s, u"frmOptions"_s, u"frmMain"_s }));
    EXPECT_EQ(watcher.modal, (QStringList { u"frmFirstRun"_s, u"frmOptions"_s }));
    EXPECT_EQ(options.AlwaysSave, 0) << "the options dialog's OK took effect";
    EXPECT_EQ(log(),
        u"first run of Tarvex, showing welcome window\r\n"
        u"Chaning Options...\r\n"
        u"\tChanges saved\r\n"_s);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is given back";
}

// Checks the two conditions one at a time. FirstRun goes back to 1 before the hidden run, since
// otherwise the second call would be refused for the first reason and hidden would go untested.
TEST_F(FirstStart, NotAgainOnceASaveMarkedItAndNeverInAHiddenRun)
{
    Watcher watcher;
    options.FirstRun = 0;
    EXPECT_FALSE(RunFirstStart(options, shell, &main));
    options.FirstRun = 1;
    shell.hidden = true;
    EXPECT_FALSE(RunFirstStart(options, shell, &main));
    EXPECT_TRUE(watcher.shown.isEmpty());
    EXPECT_EQ(log(), QString());
}

// Escape closes both dialogs. The box is unchecked beforehand, so AlwaysSave still being -1 shows
// that an edit without OK does not reach the options. The result is true all the same: it tells
// that the first start took place, not that the options were accepted.
TEST_F(FirstStart, CancellingTheOptionsStillShowsTheMainWindowAndKeepsTheDefaults)
{
    Watcher watcher;
    watcher.answer = [](QDialog *d) {
        if (d->objectName() == u"frmOptions"_s)
            d->findChild<QCheckBox *>(u"chkSaveOnExit"_s)->setChecked(false);
        QTest::keyClick(d, Qt::Key_Escape);
    };
    EXPECT_TRUE(RunFirstStart(options, shell, &main));
    EXPECT_EQ(watcher.shown, (QStringList { u"frmFirstRun"_s, u"frmOptions"_s }));
    EXPECT_EQ(options.AlwaysSave, -1);
}

} // namespace

#include "AboutWelcomeTest.moc"
