// The mod control as the rules reach it: the serving test, and the guarded
// procedures that ask the control only while it serves the selected folder.
#include "launcher/modcontrol/ModControlHost.h"
#include "modcontract/ModControl.h"
#include "tests/support/CaseName.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// A control that answers with fixed texts and records every contract call, in order.
class RecordingControl : public QObject, public ModControl {
    Q_OBJECT
    Q_INTERFACES(ModControl)

public:
    using QObject::QObject;
    void LoadData() override { calls << u"LoadData"_s; }
    void SaveData() override { calls << u"SaveData"_s; }
    void Clear() override { calls << u"Clear"_s; }
    QString ServerCFGFileAfterMap() override
    {
        calls << u"ServerCFGFileAfterMap"_s;
        return u"set after 1\r\n"_s;
    }
    QString ServerCFGFileBeforeMap() override
    {
        calls << u"ServerCFGFileBeforeMap"_s;
        return u"set before 1\r\n"_s;
    }
    // Only the item text is recorded; the optional number is ignored.
    void AddItem(const QString &item, std::optional<int>) override { calls << u"AddItem "_s + item; }
    void Server(bool host) override { calls << (host ? u"Server true"_s : u"Server false"_s); }
    void StartGame() override { calls << u"StartGame"_s; }
    // Reading or setting the folder is not recorded. The guards may thus ask for it freely, and an
    // empty record still means that nothing was requested from the control.
    QString MODDir() const override { return dir; }
    void setMODDir(const QString &d) override { dir = d; }
    QString ComLineBeforeMap() override
    {
        calls << u"ComLineBeforeMap"_s;
        return u"+set rec_before 1"_s;
    }
    QString ComLineAfterMap() override
    {
        calls << u"ComLineAfterMap"_s;
        return u"+set rec_after 2"_s;
    }
    double DMFlags() override
    {
        calls << u"DMFlags"_s;
        // A value other than 0.0, which is what the guarded procedure returns when the control
        // does not serve.
        return 65536.0;
    }

    QString dir = u"Redemption"_s;
    QStringList calls;
};

// The control's folder, the selected folder, and whether the two should match.
struct ServeCase {
    QString modDir;
    QString gameDir;
    bool serves;
};

// Readable test names that tell a blank or a backslash at either end (a name
// ending in a backslash would run into the next in ctest's list).
void PrintTo(const ServeCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ c.modDir, c.gameDir });
}

class ServingTest : public ::testing::TestWithParam<ServeCase> { };

TEST_P(ServingTest, ComparesLowerCasedWithoutTrimming)
{
    EXPECT_EQ(ModControlServes(GetParam().modDir, GetParam().gameDir), GetParam().serves);
}

// Differences in case do not matter, but a blank at either end or a trailing backslash does. base
// gets no special treatment: a control that names it as its folder serves it.
INSTANTIATE_TEST_SUITE_P(Names, ServingTest,
    ::testing::Values(ServeCase { u"Redemption"_s, u"Redemption"_s, true },
        ServeCase { u"Redemption"_s, u"REDEMPTION"_s, true },
        ServeCase { u"REDEMPTION"_s, u"redemption"_s, true },
        ServeCase { u"Redemption "_s, u"Redemption"_s, false },
        ServeCase { u"Redemption"_s, u" Redemption"_s, false },
        ServeCase { u"Redemption"_s, u"base"_s, false }, ServeCase { u"base"_s, u"base"_s, true },
        ServeCase { u"Redemption"_s, u"ctf"_s, false },
        ServeCase { u"Redemption"_s, u"Redemption\\"_s, false }));

TEST(GuardedProcedures, ContributeOnlyWhileTheControlServes)
{
    ModControlHost host;
    RecordingControl *control = nullptr;
    QObject plugin;
    // The creator ignores the object it is given and passes the new control out through the
    // captured pointer. The assertion must hold before that pointer is used on the next line.
    ASSERT_TRUE(host.CreateFrom(
        &plugin, [&](QObject *) { return control = new RecordingControl(&host); }, u"recording"_s));
    // A reference and not a copy, so it shows the calls recorded later.
    const QStringList &calls = control->calls;

    // The control's folder is Redemption, so for base and ctf each procedure returns its neutral
    // value, an empty text or 0.0.
    EXPECT_EQ(ComStringMODBeforeMap(&host, u"base"_s), QString());
    EXPECT_EQ(ComStringMODAftereMap(&host, u"ctf"_s), QString());
    EXPECT_EQ(MODcfgBeforeMap(&host, u"base"_s), QString());
    EXPECT_EQ(MODcfgAfterMap(&host, u"base"_s), QString());
    EXPECT_EQ(MODDMFlags(&host, u"base"_s), 0.0);
    MODStartGame(&host, u"base"_s);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u", "_s).toStdString();

    // The command line parts gain a blank at each end, so they can be joined to neighbouring text.
    // The config texts below pass through unchanged, with their own line ends.
    EXPECT_EQ(ComStringMODBeforeMap(&host, u"REDEMPTION"_s), u" +set rec_before 1 "_s);
    EXPECT_EQ(ComStringMODAftereMap(&host, u"redemption"_s), u" +set rec_after 2 "_s);
    EXPECT_EQ(MODcfgBeforeMap(&host, u"Redemption"_s), u"set before 1\r\n"_s);
    EXPECT_EQ(MODcfgAfterMap(&host, u"Redemption"_s), u"set after 1\r\n"_s);
    EXPECT_EQ(MODDMFlags(&host, u"Redemption"_s), 65536.0);
    MODStartGame(&host, u"Redemption"_s);
    // Six guarded calls lead to exactly six contract calls, in the same order, with none left over
    // from the round for the other folders.
    EXPECT_EQ(calls,
        (QStringList { u"ComLineBeforeMap"_s, u"ComLineAfterMap"_s, u"ServerCFGFileBeforeMap"_s,
            u"ServerCFGFileAfterMap"_s, u"DMFlags"_s, u"StartGame"_s }));

    // Nothing is cached: the control's own folder counts from the next call on.
    control->dir = u"ctf"_s;
    // The folder that was served a moment ago is refused, and CTF is accepted in its place, again
    // without regard to case.
    EXPECT_EQ(ComStringMODBeforeMap(&host, u"Redemption"_s), QString());
    EXPECT_EQ(ComStringMODBeforeMap(&host, u"CTF"_s), u" +set rec_before 1 "_s);
}

} // namespace

#include "ModControlRulesTest.moc"
