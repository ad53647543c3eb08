// Hosting the mod control: the serving test, the guarded calls, a missing add-in and the call order.
#include "launcher/modcontrol/ModControlHost.h"

#include "launcher/core/MainState.h"
#include "launcher/discovery/ModBox.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/launch/RunSiN.h"
#include "launcher/settings/RegistrySettings.h"
#include "launcher/shell/CommandLineSwitches.h"
#include "launcher/shell/ui/frmMain.h"
#include "modcontract/ControlFactory.h"
#include "modcontract/ModControl.h"
#include "tests/launcher/shell/ShellFixture.h"
#include "tests/support/FakeShell.h"
#include "tools/SampleInstall.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every contract call the launcher makes, in order.
QStringList g_calls;

// Plays the add-in's panel. Contract calls append their name to g_calls, and those that return
// text give fixed markers the tests can find again in the command line or the server config.
// Q_OBJECT and Q_INTERFACES are needed so that qobject_cast can reach both this class and the
// ModControl interface.
class RecordingControl : public QWidget, public ModControl {
    Q_OBJECT
    Q_INTERFACES(ModControl)

public:
    explicit RecordingControl(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"ReDeMpTiOn"_s);
    }
    // Recorded too, so a test can see that the control dies with its window.
    ~RecordingControl() override { g_calls << u"destroyed"_s; }

    void LoadData() override { g_calls << u"LoadData"_s; }
    void SaveData() override { g_calls << u"SaveData"_s; }
    // Empties the mirrored list as a real panel would, so that a scan which forgets to clear first
    // shows up as doubled mods.
    void Clear() override
    {
        g_calls << u"Clear"_s;
        mods.clear();
    }
    QString ServerCFGFileAfterMap() override
    {
        g_calls << u"ServerCFGFileAfterMap"_s;
        return u"set after 1\r\n"_s;
    }
    QString ServerCFGFileBeforeMap() override
    {
        g_calls << u"ServerCFGFileBeforeMap"_s;
        return u"set before 1\r\n"_s;
    }
    void AddItem(const QString &Item, std::optional<int> Index) override
    {
        // The name stands alone when no index is passed. An expected "AddItem ctf" therefore also
        // proves that the launcher gave none.
        g_calls << u"AddItem "_s + Item + (Index ? u" at index"_s : QString());
        mods << Item;
    }
    void Server(bool bServer) override { g_calls << (bServer ? u"Server true"_s : u"Server false"_s); }
    // The log is sought in the current folder, which the lifecycle fixture sets to the sample
    // game, so a late call is recorded under another name and fails the comparison.
    void StartGame() override
    {
        // The game must not be running yet.
        g_calls << (QFile::exists(u"launches.log"_s) ? u"StartGame after launch"_s : u"StartGame"_s);
    }
    // Neither this nor the setter is recorded, so the expected call lists do not depend on how
    // often the launcher asks which mod is served.
    QString MODDir() const override { return dir; }
    void setMODDir(const QString &d) override { dir = d; }
    QString ComLineBeforeMap() override
    {
        g_calls << u"ComLineBeforeMap"_s;
        return u"+set rec_before 1"_s;
    }
    QString ComLineAfterMap() override
    {
        g_calls << u"ComLineAfterMap"_s;
        return u"+set rec_after 2"_s;
    }
    double DMFlags() override
    {
        g_calls << u"DMFlags"_s;
        return 65536.0;
    }

    QString dir = u"Redemption"_s;
    QStringList mods;
};

// Stands where the add-in library's root object stands.
class RecordingFactory : public QObject, public ControlFactory {
    Q_OBJECT
    Q_INTERFACES(ControlFactory)

public:
    // With false it plays a library that loads but does not offer the control.
    explicit RecordingFactory(bool offersControl = true)
        : offers(offersControl)
    {
    }
    QStringList ControlClasses() const override
    {
        return offers ? QStringList { u"TarvexAddin.ReDeMpTiOn"_s } : QStringList();
    }
    QWidget *CreateControl(const QString &className, QWidget *parent) override
    {
        // Null for a class it does not offer, before anything is recorded, so "created" in the
        // list means that a control really was made.
        if (!offers || className != u"TarvexAddin.ReDeMpTiOn"_s) return nullptr;
        g_calls << u"created"_s;
        // Ownership goes to the parent that the launcher passes in.
        return new RecordingControl(parent);
    }
    bool offers;
};

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// against content they expect to find.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct FakeMain;
// Set only while a FakeMain exists, and asked first by ModHost(). It owns nothing.
FakeMain *g_window = nullptr;

// The real main window, multiplayer on so that its host and join options take clicks.
struct FakeMain {
    FakeMain()
    {
        g_window = this;
        tabs = window.findChild<QTabWidget *>(u"tabGameType"_s);
        for (int i = 0; i < 2; ++i)
            options[i] = window.findChild<QRadioButton *>(u"optHost(%1)"_s.arg(i));
        window.findChild<QCheckBox *>(u"chkMPOptions"_s)->setChecked(true);
    }
    ~FakeMain()
    {
        // Leaves the pointer alone if another FakeMain has taken it over since. It is cleared
        // before the window member is destroyed, so ModHost() already gives null while the control
        // goes away.
        if (g_window == this) g_window = nullptr;
    }
    // Owns the tab widget and the options below, which are plain pointers to its children and
    // valid only as long as it is.
    frmMain window;
    QTabWidget *tabs = nullptr;
    QRadioButton *options[2] = {};
};

// The same role for the lifecycle tests, which hold a bare frmMain; used only when no FakeMain is
// alive.
frmMain *g_frm = nullptr;

// The host of the window under test; none once the window is gone.
ModControlHost *ModHost()
{
    if (g_window) return g_window->window.modControl();
    return g_frm ? g_frm->modControl() : nullptr;
}

// Null both without a host and with a host that has no control, so tests can compare against
// nullptr in either case.
QWidget *controlWidget(ModControlHost *host)
{
    return host ? qobject_cast<QWidget *>(host->ControlWidget()) : nullptr;
}

class ModControlHostTest : public ShellFixture {
protected:
    // The list is global and outlives each test; without this, the "destroyed" of the previous
    // test would open the next one's record.
    ModControlHostTest() { g_calls.clear(); }
    RecordingControl *recording() const
    {
        // The cast gives null for the panel of the built add-in, which is not a RecordingControl.
        return ModHost() ? qobject_cast<RecordingControl *>(controlWidget(ModHost())) : nullptr;
    }
};

TEST_F(ModControlHostTest, ControlFillsTheSecondTabAndHearsEachHostJoinClick)
{
    // Held by pointer so that the window can be destroyed in the middle of the test.
    auto main = std::make_unique<FakeMain>();
    RecordingFactory factory;
    main->window.AttachModControl(&factory, u"recording"_s);
    // A QPointer turns null when its object is deleted, which is how the end of the control is
    // noticed below.
    QPointer<QWidget> control = controlWidget(ModHost());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), main->tabs->widget(1));
    EXPECT_EQ(main->tabs->count(), 2);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    main->window.AttachModControl(&factory, u"recording"_s);
    EXPECT_EQ(controlWidget(ModHost()), control.data()) << "a second attach makes no second control";

    // The second click lands on an option already chosen and still counts, as a click is reported
    // even if nothing toggles. The two setChecked calls change the options without a click and
    // must add nothing, which leaves false, false, true.
    main->options[1]->click();
    main->options[1]->click();
    main->options[0]->click();
    main->options[0]->setChecked(false);
    main->options[1]->setChecked(true);
    EXPECT_EQ(g_calls, (QStringList { u"created"_s, u"Server false"_s, u"Server false"_s, u"Server true"_s }))
        << "only clicks count, once each";

    main.reset();
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(g_calls.last(), u"destroyed"_s);
    EXPECT_EQ(ModHost(), nullptr);
    // Without a host the launcher's text functions must give empty text, since the window may
    // already be gone.
    EXPECT_EQ(ComStringMODBeforeMap(ModHost(), u"Redemption"_s), QString());
}

TEST_F(ModControlHostTest, MissingLibraryGivesOneMessageAndNeutralValues)
{
    const QString path = games.path() + u"/libTarvexAddin.so"_s;
    FakeMain main;
    dialogs.answer(platform::Answer::OK);
    // Neither candidate exists. There must still be just one message, and it names the first path.
    main.window.setModControlLibraries(QStringList { path, games.path() + u"/tarvex/libTarvexAddin.so"_s });
    main.window.AttachModControl();
    ASSERT_EQ(dialogs.calls().size(), 1);
    const auto &call = dialogs.calls().first();
    EXPECT_EQ(call.text,
        u"The add-in library '"_s + path
            + u"' could not be loaded.\r\n"
              u"The ReDeMpTiOn bot panel is unavailable."_s);
    EXPECT_EQ(call.title, u"Tarvex"_s);
    EXPECT_EQ(call.icon, platform::Icon::Exclamation);
    EXPECT_EQ(call.buttons, platform::Buttons::OK);
    EXPECT_EQ(main.tabs->count(), 1);
    EXPECT_EQ(main.tabs->tabText(0), u"Standard"_s);

    // The host remains even though its control is missing, so callers hold a valid object and the
    // missing control is handled inside it.
    ModControlHost *host = ModHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Control(), nullptr);
    // Each of the following calls would need the control. They must pass without effect and give
    // neutral values: empty texts, false and 0.
    host->LoadData();
    host->Clear();
    host->AddItem(u"Redemption"_s);
    main.options[0]->click();
    host->SaveData();
    EXPECT_EQ(host->MODDir(), QString());
    EXPECT_FALSE(host->Serves(u"base"_s));
    EXPECT_EQ(ComStringMODBeforeMap(ModHost(), u"Redemption"_s), QString());
    EXPECT_EQ(ComStringMODAftereMap(ModHost(), u"Redemption"_s), QString());
    EXPECT_EQ(MODcfgBeforeMap(ModHost(), u"Redemption"_s), QString());
    EXPECT_EQ(MODcfgAfterMap(ModHost(), u"Redemption"_s), QString());
    EXPECT_EQ(MODDMFlags(ModHost(), u"Redemption"_s), 0.0);
    MODStartGame(ModHost(), u"Redemption"_s);
    // Still the one message from attaching; none of the calls above may report the missing control
    // again.
    EXPECT_EQ(dialogs.calls().size(), 1);
}

TEST_F(ModControlHostTest, FileThatIsNoPluginIsNamedInTheMessage)
{
    const QString junk = games.path() + u"/libTarvexAddin.so"_s;
    {
        // The inner block closes the file, so its bytes are on disk before the launcher tries to
        // load it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    FakeMain main;
    dialogs.answer(platform::Answer::OK);
    main.window.setModControlLibraries(QStringList { junk });
    main.window.AttachModControl();
    ASSERT_EQ(dialogs.calls().size(), 1);
    // A file that exists but cannot be loaded gets the same wording as a missing one.
    EXPECT_EQ(dialogs.calls().first().text,
        u"The add-in library '"_s + junk
            + u"' could not be loaded.\r\n"
              u"The ReDeMpTiOn bot panel is unavailable."_s);
    EXPECT_EQ(main.tabs->count(), 1);
}

TEST_F(ModControlHostTest, LibraryWithoutTheControlIsNamedInTheMessage)
{
    FakeMain main;
    RecordingFactory factory(false);
    dialogs.answer(platform::Answer::OK);
    // The factory is handed in directly, so the path serves as the name shown in the message.
    main.window.AttachModControl(&factory, u"/opt/libTarvexAddin.so"_s);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().text,
        u"The add-in library '/opt/libTarvexAddin.so' does not offer the control "
        u"'TarvexAddin.ReDeMpTiOn'.\r\n"
        u"The ReDeMpTiOn bot panel is unavailable."_s);
    EXPECT_EQ(main.tabs->count(), 1);
    EXPECT_EQ(ModHost()->Control(), nullptr);
    EXPECT_EQ(g_calls, QStringList());
}

TEST_F(ModControlHostTest, LoadsTheBuiltAddinFromTheLaunchersFolder)
{
    // The order matters, as the first entry is the one named when loading fails: beside the
    // program, then ../lib/tarvex, then a further tarvex folder.
    const QStringList candidates = ModControlHost::LibraryCandidates();
    ASSERT_EQ(candidates.size(), 3);
    EXPECT_EQ(candidates.at(1), QStringLiteral(TARVEX_BIN_DIR "/../lib/tarvex/libTarvexAddin.so"));
    EXPECT_EQ(candidates.first(), QStringLiteral(TARVEX_BIN_DIR "/libTarvexAddin.so"));
    EXPECT_TRUE(candidates.last().endsWith(u"/tarvex/libTarvexAddin.so"_s));

    FakeMain main;
    // Without arguments the launcher searches its own candidates, so this loads the add-in as
    // built.
    main.window.AttachModControl();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    ASSERT_NE(ModHost()->Control(), nullptr);
    EXPECT_EQ(controlWidget(ModHost())->objectName(), u"ReDeMpTiOn"_s);
    EXPECT_EQ(controlWidget(ModHost())->parentWidget(), main.tabs->widget(1));
    EXPECT_EQ(ModHost()->MODDir(), u"Redemption"_s);
    // The served mod is matched without regard to case, so "redemption" finds the panel's
    // "Redemption".
    EXPECT_EQ(ComStringMODBeforeMap(ModHost(), u"redemption"_s), u" +set b_skill  5 "_s);
    EXPECT_EQ(MODcfgBeforeMap(ModHost(), u"Redemption"_s),
        u"set b_autoskill  0\r\nset b_number 4\r\nset b_arena 0\r\n\r\n"_s);
    // Blanks do count: with one at the end the name is another mod, and no text is taken from the
    // panel.
    EXPECT_EQ(MODcfgBeforeMap(ModHost(), u"Redemption "_s), QString());
}

// The call order that the launcher's own procedures drive.
class ModControlLifecycleTest : public ModControlHostTest {
protected:
    // The window already exists when this body runs, because the default initialiser of main comes
    // first. It is therefore built before the sample game becomes the current folder, and tests
    // that need the mod list call FindMOD themselves.
    ModControlLifecycleTest()
    {
        game = makeFolder(u"SiN"_s);
        QString error;
        // An EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(MakeSampleInstall(game, &error)) << error.toStdString();
        QDir::setCurrent(game);
    }
    template <typename T> T *child(const QString &name) const
    {
        T *w = main->findChild<T *>(name);
        // Reports a missing child by name before the caller uses the pointer.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QStringList modBox() const
    {
        QStringList out;
        auto *box = child<QComboBox>(u"cboMODName"_s);
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Returns the calls and empties the list, so each expectation covers only what happened since
    // the last take.
    QStringList takeCalls()
    {
        const QStringList calls = g_calls;
        g_calls.clear();
        return calls;
    }

    QString game;
    // Declared before main and therefore destroyed after it, so the factory outlives the window it
    // was attached to.
    RecordingFactory factory;
    std::unique_ptr<frmMain> main = makeWindow();
    // Static because it runs while the fixture's members are still being initialised. It also
    // registers the window for ModHost().
    static std::unique_ptr<frmMain> makeWindow()
    {
        auto window = std::make_unique<frmMain>();
        g_frm = window.get();
        return window;
    }
    // Runs before main is destroyed, so ModHost() no longer leads to a window that is being torn
    // down.
    ~ModControlLifecycleTest() override { g_frm = nullptr; }
    // Composing is more than building text: when hosting the served mod, ComString also writes
    // base/TarvexServer.cfg, which the tests read afterwards.
    QString composeLine()
    {
        MainState state = main->state();
        return ComString(state, main->options(), main->modControl(), main->run().log());
    }
};

TEST_F(ModControlLifecycleTest, ModScanMirrorsTheModBoxAndClicksAndLaunchesCallInOrder)
{
    main->AttachModControl(&factory, u"recording"_s);
    EXPECT_EQ(takeCalls(), QStringList { u"created"_s });

    main->FindMOD();
    // A second scan right after FindMOD, to show that the control's list is rebuilt and not
    // extended. The cast relies on the mod box using a QStringListModel.
    RefreshModsList(*qobject_cast<QStringListModel *>(child<QComboBox>(u"cboMODName"_s)->model()),
        main->modControl(), main->run().log());
    const QStringList mods = modBox();
    ASSERT_FALSE(mods.isEmpty());
    QStringList expected { u"Clear"_s };
    for (const QString &mod : mods)
        expected << u"AddItem "_s + mod;
    const QStringList scans = takeCalls();
    // Only the last scan counts: from its Clear on there must be one AddItem for each entry, in
    // the order of the box.
    EXPECT_EQ(scans.mid(scans.lastIndexOf(u"Clear"_s)), expected);
    EXPECT_EQ(recording()->mods, mods) << "each mod once after two scans";

    child<QCheckBox>(u"chkMPOptions"_s)->setChecked(true);
    child<QAbstractButton>(u"optHost(1)"_s)->click();
    child<QAbstractButton>(u"optHost(0)"_s)->click();
    EXPECT_EQ(takeCalls(), (QStringList { u"Server false"_s, u"Server true"_s }));

    // Hosting another mod: the control is asked nothing.
    child<QComboBox>(u"cboMODName"_s)->setEditText(u"ctf"_s);
    composeLine();
    EXPECT_EQ(takeCalls(), QStringList());

    // Hosting the served mod: the server config and the command line both take its texts.
    child<QComboBox>(u"cboMODName"_s)->setEditText(u"REDEMPTION"_s);
    // Typed in capitals, while the control names its folder "Redemption"; it still counts as the
    // served mod.
    const QString hostLine = composeLine();
    const QStringList hostCalls = takeCalls();
    EXPECT_TRUE(hostCalls.contains(u"ServerCFGFileBeforeMap"_s)) << hostCalls.join(u", "_s).toStdString();
    EXPECT_TRUE(hostCalls.contains(u"ServerCFGFileAfterMap"_s));
    EXPECT_TRUE(hostCalls.contains(u"ComLineBeforeMap"_s));
    EXPECT_TRUE(hostLine.contains(u"+set rec_before 1"_s)) << hostLine.toStdString();

    const QString serverConfig = game + u"/base/TarvexServer.cfg"_s;
    ASSERT_TRUE(QFile::exists(serverConfig));
    EXPECT_TRUE(fileBytes(serverConfig).contains("set before 1\r\n"));

    // Joining: the command-line texts are taken; no server config is written.
    child<QAbstractButton>(u"optHost(1)"_s)->click();
    // Drops the "Server false" that the click has just recorded.
    takeCalls();
    // Removed so that a config found after composing could only have been written by the joining
    // run.
    QFile::remove(serverConfig);
    const QString joinLine = composeLine();
    const QStringList joinCalls = takeCalls();
    EXPECT_FALSE(QFile::exists(serverConfig));
    EXPECT_TRUE(joinCalls.contains(u"ComLineBeforeMap"_s)) << joinCalls.join(u", "_s).toStdString();
    EXPECT_TRUE(joinLine.contains(u"+set rec_after 2"_s)) << joinLine.toStdString();

    // "/nosin": the game is not started, so nothing is written for it. The window
    // stays open after it, so that the next launch is not one of an ended program.
    child<QCheckBox>(u"chkCloseOnRun"_s)->setChecked(false);
    testsupport::FakeProgramLife noSin;
    noSin.context = RunContext::FromCommandLine(u"/nosin"_s);
    // The window fills the other roles of the shell, while noSin supplies the program life with
    // the switch in its context.
    RunSiN(LaunchShell(*main, noSin, *main, *main, *main), main->options(), main->modControl(),
        u"SiN.exe +set game Redemption"_s);
    EXPECT_FALSE(takeCalls().contains(u"StartGame"_s));

    RunSiN(*main, main->options(), main->modControl(), u"SiN.exe +set game Redemption"_s);
    // Depends on the run before not having started the game: a launches.log left by it would turn
    // the record into "StartGame after launch".
    EXPECT_EQ(takeCalls(), QStringList { u"StartGame"_s }) << "just before the game starts";

    const QPointer<ModControlHost> host = main->modControl();
    main.reset();
    // The pointer would otherwise still refer to the window just deleted, and ModHost() would
    // follow it.
    g_frm = nullptr;
    EXPECT_EQ(takeCalls(), QStringList { u"destroyed"_s });
    EXPECT_TRUE(host.isNull()) << "the host goes with its window";
}

TEST_F(ModControlLifecycleTest, LoadingAndSavingTheSettingsEndWithTheControl)
{
    main->AttachModControl(&factory, u"recording"_s);
    // Discards "created", so the next take holds nothing but the calls made by loading.
    takeCalls();
    MainState state = main->state();
    LoadStuff(main->run().log(), state, main->options(), main->modControl());
    EXPECT_EQ(takeCalls(), QStringList { u"LoadData"_s });
    SaveStuff(main->run(), main->state(), main->options(), main->modControl());
    EXPECT_EQ(takeCalls(), QStringList { u"SaveData"_s });
    // The same call under "/dontsave": the switch must keep the control from saving as well, not
    // just the launcher's own settings.
    SaveStuff(
        RunContext::FromCommandLine(u"/dontsave"_s), main->state(), main->options(), main->modControl());
    EXPECT_EQ(takeCalls(), QStringList()) << "no saving, so no SaveData";
}

TEST_F(ModControlLifecycleTest, RealPanelHostingRedemptionOnTheSampleInstallation)
{
    {
        QFile bots(game + u"/Redemption/botnames.cfg"_s);
        ASSERT_TRUE(bots.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The first line is already separated by tabs, the second by single and double blanks, to
        // see what is made of each on writing.
        bots.write("Elexis\tpl_elexis.def\telexis_base\t5\r\nBob pl_jc.def  jc_base2 3\r\n");
    }
    main->AttachModControl();
    ASSERT_TRUE(dialogs.calls().isEmpty());
    ASSERT_NE(ModHost()->Control(), nullptr);
    // Comes after the bot file has been written, so that the panel has it to read.
    ModHost()->LoadData();
    main->FindMOD();

    child<QCheckBox>(u"chkMPOptions"_s)->setChecked(true);
    child<QAbstractButton>(u"optHost(0)"_s)->click();
    child<QComboBox>(u"cboMODName"_s)->setEditText(u"Redemption"_s);
    child<QComboBox>(u"cboMapName"_s)->setEditText(u"dm1"_s);
    const QString line = composeLine();
    // The panel itself returns " +set b_skill  5 " with two blanks before the 5; in the finished
    // command line they have become one.
    EXPECT_TRUE(line.contains(u"+set b_skill 5"_s)) << line.toStdString();
    const QByteArray config = fileBytes(game + u"/base/TarvexServer.cfg"_s);
    // The panel's four lines, then the line break the server config puts after any mod text.
    EXPECT_TRUE(config.contains(
        "\r\n\r\nset b_autoskill  0\r\nset b_number 4\r\nset b_arena 0\r\n\r\n\r\nmap \"dm1\"\r\n"))
        << config.toStdString();

    RunSiN(*main, main->options(), main->modControl(), line);
    // Launching writes the bot list back with one tab between fields. The first line comes out
    // unchanged, and "Bob pl_jc.def  jc_base2 3" is normalised to the same form.
    EXPECT_EQ(fileBytes(game + u"/Redemption/botnames.cfg"_s),
        QByteArray("Elexis\tpl_elexis.def\telexis_base\t5\r\nBob\tpl_jc.def\tjc_base2\t3\r\n"));
}

} // namespace

#include "ModControlHostTest.moc"

TEST_F(ModControlLifecycleTest, JoinAndHostSwitchesSelectTheOptionWithoutTellingTheControl)
{
    main->AttachModControl(&factory, u"recording"_s);
    takeCalls();
    testsupport::FakeProgramLife started;
    started.context = RunContext::FromCommandLine(u"/joingame"_s);
    MainState state = main->state();
    // The switch comes from the context in started, while the window takes the other roles, so the
    // option buttons checked below are the real ones.
    ProcessCommandLine(
        state, main->options(), SwitchesShell(*main, started, *main, *main, *main), main->modControl());
    EXPECT_FALSE(child<QRadioButton>(u"optHost(0)"_s)->isChecked());
    EXPECT_TRUE(child<QRadioButton>(u"optHost(1)"_s)->isChecked());
    started.context = RunContext::FromCommandLine(u"/hostgame"_s);
    // Fetched anew because the first switch has changed the choice; the old copy would still
    // describe the window before joining.
    state = main->state();
    ProcessCommandLine(
        state, main->options(), SwitchesShell(*main, started, *main, *main, *main), main->modControl());
    EXPECT_TRUE(child<QRadioButton>(u"optHost(0)"_s)->isChecked());
    // A control learns the choice only from a click.
    EXPECT_EQ(takeCalls(), QStringList());
}
