// The Redemption panel: its controls, settings, bot file and list editing.
#include "addin/ReDeMpTiOn.h"

#include "AddinTestSupport.h"
#include "addin/TarvexNumberBox.h"
#include "addin/frmEditBot.h"
#include "platform/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using addintest::ReadBytes;
using addintest::WhenModalOpens;
using addintest::WriteBytes;
using platform::SettingsStore;

namespace {

// Drives the Redemption panel through its child widgets, found by object name, and through its
// contract methods, then checks the bot list, the settings store and the bytes of botnames.cfg.
// The base fixture makes a temporary game folder the current one and supplies temporary user
// folders and scripted dialogs. A typical test loads a file, acts on the list and calls StartGame
// or SaveData, the two calls that write the bot file. Dialog answers and editor scripts must be
// set up before the action that opens the window, because that action blocks until it closes.
class ReDeMpTiOnTest : public addintest::GameFolderTest {
protected:
    template <typename T> T *child(const QString &name) const
    {
        // ASSERT_NE needs a function returning void, so a missing widget is recorded with
        // EXPECT_NE and its name, and the caller receives null.
        T *w = panel.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QStringList bots() const
    {
        QStringList out;
        auto *list = child<QListWidget>(u"lstBots"_s);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The row must exist, as item() gives null beyond the end. Selecting it is also what enables
    // the Edit and Remove buttons.
    void select(int row) const { child<QListWidget>(u"lstBots"_s)->item(row)->setSelected(true); }
    void click(const QString &button) const { child<QPushButton>(button)->click(); }
    QString stored(const QString &key) const
    {
        return SettingsStore::get(u"Tarvex\\Addin\\Redemption"_s, u"Settings"_s, key, u"<none>"_s);
    }
    void store(const QString &key, const QString &value) const
    {
        ASSERT_TRUE(SettingsStore::set(u"Tarvex\\Addin\\Redemption"_s, u"Settings"_s, key, value));
    }
    // Replaces the file and reads it through LoadData, which also reloads the stored settings. The
    // folder has to come first, since opening a file for writing does not create its folder.
    void loadFile(const QByteArray &bytes)
    {
        makeFolder(u"Redemption"_s);
        WriteBytes(gamePath(u"Redemption/botnames.cfg"_s), bytes);
        panel.LoadData();
    }

    // As a member of the derived fixture, the panel is built after the base has set the temporary
    // folders and is destroyed before they go away.
    ReDeMpTiOn panel;
};

// LoadData has not run here, so these are the values a new panel starts with, and the ones it
// keeps when nothing is stored.
TEST_F(ReDeMpTiOnTest, ShowsEveryControlWithItsCaptionAndTooltip)
{
    EXPECT_EQ(panel.objectName(), u"ReDeMpTiOn"_s);
    auto *modDir = child<QComboBox>(u"cboModDir"_s);
    EXPECT_TRUE(modDir->isEditable());
    EXPECT_EQ(modDir->currentText(), u"Redemption"_s);
    auto *useMod = child<QCheckBox>(u"chkUseMod"_s);
    EXPECT_EQ(useMod->text(), u"When this mod is selected use these additonal options"_s);
    EXPECT_TRUE(useMod->isChecked());
    EXPECT_NE(child<QFrame>(u"fraBar"_s), nullptr);
    EXPECT_EQ(child<QGroupBox>(u"Frame2"_s)->title(), u"Bot Skill"_s);
    EXPECT_EQ(child<QGroupBox>(u"Frame1"_s)->title(), u"Bots"_s);
    auto *skill = child<QSlider>(u"slBotSkill"_s);
    EXPECT_EQ(skill->minimum(), 0);
    EXPECT_EQ(skill->maximum(), 10);
    EXPECT_EQ(skill->singleStep(), 1);
    EXPECT_EQ(skill->pageStep(), 2);
    EXPECT_EQ(skill->value(), 5);
    EXPECT_EQ(skill->toolTip(), u"Medium : 5"_s);
    EXPECT_EQ(child<QLabel>(u"Label3"_s)->text(), u"Easy"_s);
    EXPECT_EQ(child<QLabel>(u"Label4"_s)->text(), u"Hard"_s);
    EXPECT_EQ(child<QLabel>(u"Label2"_s)->text(), u"Number of Bots"_s);
    auto *autoSkill = child<QCheckBox>(u"chkAutoSkill"_s);
    EXPECT_EQ(autoSkill->text(), u"Auto Skill Adjust"_s);
    EXPECT_EQ(
        autoSkill->toolTip(), u"Tell the bots to adjust their skill according to how well your playing"_s);
    EXPECT_FALSE(autoSkill->isChecked());
    auto *arena = child<QCheckBox>(u"chkArena"_s);
    EXPECT_EQ(arena->text(), u"Arena Mode"_s);
    EXPECT_EQ(arena->toolTip(),
        u"Make bots attack ONLY humans, them against you. (This also sets bot auto skill)"_s);
    EXPECT_FALSE(arena->isChecked());
    auto *number = child<TarvexNumberBox>(u"nbBotNum"_s);
    EXPECT_EQ(number->Value(), u"4"_s);
    EXPECT_EQ(number->Min(), 0);
    EXPECT_EQ(number->Max(), 255);
    EXPECT_EQ(number->Font().family(), u"MS Sans Serif"_s);
    EXPECT_EQ(number->Font().pointSizeF(), 8.25);
    EXPECT_EQ(number->toolTip(), u"Select the number of bots to spawn"_s);
    EXPECT_EQ(child<QListWidget>(u"lstBots"_s)->count(), 0);
    EXPECT_FALSE(child<QListWidget>(u"lstBots"_s)->isSortingEnabled());
    EXPECT_EQ(child<QPushButton>(u"cmdAddBot"_s)->text(), u"&Add"_s);
    EXPECT_EQ(child<QPushButton>(u"cmdRemoveBot"_s)->text(), u"&Remove"_s);
    EXPECT_EQ(child<QPushButton>(u"cmdEditBot"_s)->text(), u"&Edit"_s);
    EXPECT_TRUE(child<QPushButton>(u"cmdAddBot"_s)->isEnabled());
    // Remove and Edit need a selected bot, and the list starts empty.
    EXPECT_FALSE(child<QPushButton>(u"cmdRemoveBot"_s)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(u"cmdEditBot"_s)->isEnabled());
}

TEST_F(ReDeMpTiOnTest, SkillTooltipFollowsTheSlider)
{
    auto *skill = child<QSlider>(u"slBotSkill"_s);
    // The cases sit on both sides of each boundary: 2 is still Easy and 3 is Medium, 7 is still
    // Medium and 8 is Hard.
    const std::pair<int, QString> cases[] = { { 2, u"Easy : 2"_s }, { 3, u"Medium : 3"_s },
        { 7, u"Medium : 7"_s }, { 8, u"Hard : 8"_s }, { 0, u"Easy : 0"_s } };
    for (const auto &[value, tip] : cases) {
        skill->setValue(value);
        EXPECT_EQ(skill->toolTip(), tip);
    }
}

TEST_F(ReDeMpTiOnTest, HandsTheLauncherItsTextsByTheContract)
{
    EXPECT_EQ(panel.MODDir(), u"Redemption"_s);
    EXPECT_EQ(panel.ComLineBeforeMap(), u"+set b_skill  5"_s);
    // The texts are compared exactly, including the two blanks after b_autoskill, the CR LF line
    // ends and the empty line that closes the block.
    EXPECT_EQ(
        panel.ServerCFGFileBeforeMap(), u"set b_autoskill  0\r\nset b_number 4\r\nset b_arena 0\r\n\r\n"_s);
    child<QCheckBox>(u"chkAutoSkill"_s)->setChecked(true);
    child<TarvexNumberBox>(u"nbBotNum"_s)->SetValue(u"6"_s);
    child<QSlider>(u"slBotSkill"_s)->setValue(9);
    EXPECT_EQ(
        panel.ServerCFGFileBeforeMap(), u"set b_autoskill  1\r\nset b_number 6\r\nset b_arena 0\r\n\r\n"_s);
    EXPECT_EQ(panel.ComLineBeforeMap(), u"+set b_skill  9"_s);
    EXPECT_EQ(panel.ComLineAfterMap(), QString());
    EXPECT_EQ(panel.ServerCFGFileAfterMap(), QString());
    EXPECT_EQ(panel.DMFlags(), 0.0);
    // Neither value of Server changes the command line, which still carries the skill of 9 set
    // above.
    panel.Server(true);
    panel.Server(false);
    EXPECT_EQ(panel.ComLineBeforeMap(), u"+set b_skill  9"_s);
}

TEST_F(ReDeMpTiOnTest, ModListIsFilledWithoutChangingTheServedFolder)
{
    auto *modDir = child<QComboBox>(u"cboModDir"_s);
    panel.AddItem(u"ctf"_s, std::nullopt);
    panel.AddItem(u"Redemption"_s, std::nullopt);
    // Index 0 puts the item in front, so "ctf", "Redemption" becomes "arena", "ctf", "Redemption".
    panel.AddItem(u"arena"_s, 0);
    EXPECT_EQ(modDir->count(), 3);
    EXPECT_EQ(modDir->itemText(0), u"arena"_s);
    EXPECT_EQ(modDir->itemText(2), u"Redemption"_s);
    panel.setMODDir(u"ctf"_s);
    EXPECT_EQ(panel.MODDir(), u"ctf"_s);
    // Clear empties the drop-down list but not the edit field, and MODDir follows the field. The
    // launcher can therefore refill the list without losing the chosen folder.
    panel.Clear();
    EXPECT_EQ(modDir->count(), 0);
    EXPECT_EQ(panel.MODDir(), u"ctf"_s);
}

// An editable combo box completes typed text by default, ignoring case, which could turn "redem"
// into "Redemption". The folder name must remain what the user typed, both midway and after
// Return.
TEST_F(ReDeMpTiOnTest, TypedFolderNameStaysAsTypedEvenWhenItBeginsOrMatchesAListedOne)
{
    auto *modDir = child<QComboBox>(u"cboModDir"_s);
    panel.AddItem(u"Redemption"_s, std::nullopt);
    modDir->setFocus();
    // Selecting everything makes the first key replace the "Redemption" already in the field
    // instead of adding to it.
    modDir->lineEdit()->selectAll();
    QTest::keyClicks(modDir, u"redem"_s);
    EXPECT_EQ(panel.MODDir(), u"redem"_s);
    QTest::keyClicks(modDir, u"ption"_s);
    QTest::keyClick(modDir, Qt::Key_Return);
    EXPECT_EQ(panel.MODDir(), u"redemption"_s);
}

TEST_F(ReDeMpTiOnTest, FileLinesAreListedWithSingleTabsAndWrittenBackExactly)
{
    // Each run of blanks and tabs becomes one tab, so "Bob  pl_jc.def \tjc_base2 3" gives four
    // fields with single tabs. The blank before Amy becomes a leading tab, and the empty line
    // stays as an empty row.
    loadFile(
        "Bob  pl_jc.def \tjc_base2 3\r\n Amy\tpl_blade.def\r\n\r\nZed\tpl_elexis.def\telexis_base\t-1\r\n");
    EXPECT_EQ(bots(),
        (QStringList { u"Bob\tpl_jc.def\tjc_base2\t3"_s, u"\tAmy\tpl_blade.def"_s, QString(),
            u"Zed\tpl_elexis.def\telexis_base\t-1"_s }));
    panel.LoadData();
    EXPECT_EQ(bots().size(), 4) << "loading again replaces the list";

    // StartGame writes the rows as listed, with their single tabs, so the spacing of the file that
    // was read is not restored.
    panel.StartGame();
    EXPECT_EQ(ReadBytes(gamePath(u"Redemption/botnames.cfg"_s)),
        QByteArray("Bob\tpl_jc.def\tjc_base2\t3\r\n\tAmy\tpl_blade.def\r\n\r\n"
                   "Zed\tpl_elexis.def\telexis_base\t-1\r\n"));
}

TEST_F(ReDeMpTiOnTest, FindsTheBotFileIgnoringCaseAndKeepsNonAsciiBytes)
{
    // The panel serves "Redemption" while the disk has "redemption/BotNames.CFG". Saving must go
    // to the file that was found, not create a second one with different case.
    makeFolder(u"redemption"_s);
    // The bytes E9 and F4 are read as one character each and must go back as the same single
    // bytes, not as UTF-8 pairs. The lone LF at the end is written back as CR LF.
    WriteBytes(gamePath(u"redemption/BotNames.CFG"_s), "J\xe9r\xf4me\tpl_jc.def\tjc_base\t5\n");
    panel.LoadData();
    EXPECT_EQ(bots(), (QStringList { u"J\u00e9r\u00f4me\tpl_jc.def\tjc_base\t5"_s }));
    panel.StartGame();
    EXPECT_EQ(ReadBytes(gamePath(u"redemption/BotNames.CFG"_s)),
        QByteArray("J\xe9r\xf4me\tpl_jc.def\tjc_base\t5\r\n"));
}

// A missing file is no error when loading: the rows already listed stay and no message appears.
// Only a failed write is told to the user.
TEST_F(ReDeMpTiOnTest, MissingFileLeavesTheListAsItIs)
{
    loadFile("Bob\tpl_jc.def\tjc_base\t3\r\n");
    QFile::remove(gamePath(u"Redemption/botnames.cfg"_s));
    panel.LoadData();
    EXPECT_EQ(bots(), (QStringList { u"Bob\tpl_jc.def\tjc_base\t3"_s }));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ReDeMpTiOnTest, EmptyListWritesAnEmptyFile)
{
    makeFolder(u"Redemption"_s);
    panel.LoadData();
    // StartGame writes even when the list is empty and unchanged, whereas SaveData writes only
    // after an edit.
    panel.StartGame();
    EXPECT_EQ(ReadBytes(gamePath(u"Redemption/botnames.cfg"_s)), QByteArray()) << "no file: an empty one";

    loadFile("Old\tpl_jc.def\r\n");
    select(0);
    // The removal asks first, so the answer has to be queued before the click.
    dialogs.answer(platform::Answer::Yes);
    click(u"cmdRemoveBot"_s);
    panel.StartGame();
    EXPECT_EQ(ReadBytes(gamePath(u"Redemption/botnames.cfg"_s)), QByteArray()) << "every bot removed";
}

// The list lives in the file alone: edits made after the last launch are
// written when the launcher stores its settings, and only then.
TEST_F(ReDeMpTiOnTest, EditsOfTheBotListAreWrittenWhenThePanelIsStored)
{
    makeFolder(u"Redemption"_s);
    panel.LoadData();
    panel.SaveData();
    EXPECT_FALSE(QFile::exists(gamePath(u"Redemption/botnames.cfg"_s))) << "nothing changed, nothing written";
    panel.AddBot(u"Zed"_s);
    panel.SaveData();
    EXPECT_EQ(ReadBytes(gamePath(u"Redemption/botnames.cfg"_s)), QByteArray("Zed\r\n"));

    // Loading replaces the list and counts as unchanged, so the earlier edit that added Zed no
    // longer causes a write.
    loadFile("Bob\tpl_jc.def\tjc_base\t3\r\n");
    // Changed behind the panel's back: an unchanged list is not written over it.
    WriteBytes(gamePath(u"Redemption/botnames.cfg"_s), "Other\r\n");
    panel.SaveData();
    EXPECT_EQ(ReadBytes(gamePath(u"Redemption/botnames.cfg"_s)), QByteArray("Other\r\n"));

    // One edit is enough to write the whole list, so Bob returns and "Other" is lost: the file is
    // replaced, not merged. AddBot also turns the blank into a tab, as loading does.
    panel.AddBot(u"Amy pl_blade.def"_s);
    panel.SaveData();
    EXPECT_EQ(ReadBytes(gamePath(u"Redemption/botnames.cfg"_s)),
        QByteArray("Bob\tpl_jc.def\tjc_base\t3\r\nAmy\tpl_blade.def\r\n"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ReDeMpTiOnTest, EditsThatCannotBeStoredAreTold)
{
    panel.LoadData(); // no "Redemption" folder
    // The edit is what makes SaveData try to write. Without the folder the write fails, and the
    // failure is reported once.
    panel.AddBot(u"Amy"_s);
    dialogs.answer(platform::Answer::OK);
    panel.SaveData();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Error writing 'botnames.cfg'"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"TarvexAddin"_s);
}

TEST_F(ReDeMpTiOnTest, UnwritableBotFileIsReportedAndTheLaunchGoesOn)
{
    dialogs.answer(platform::Answer::OK);
    // No edit is needed here, because StartGame writes regardless. The message must be only
    // informative with a single OK button, and StartGame returns normally after it.
    panel.StartGame();
    ASSERT_EQ(dialogs.calls().size(), 1);
    const auto &call = dialogs.calls().first();
    EXPECT_EQ(call.text, u"Error writing 'botnames.cfg'"_s);
    EXPECT_EQ(call.title, u"TarvexAddin"_s);
    EXPECT_EQ(call.icon, platform::Icon::Information);
    EXPECT_EQ(call.buttons, platform::Buttons::OK);
    EXPECT_FALSE(QFile::exists(gamePath(u"Redemption/botnames.cfg"_s)));
}

TEST_F(ReDeMpTiOnTest, FolderNameLeadingOutOfTheGameFolderIsNeitherReadNorWritten)
{
    QTemporaryDir outside;
    WriteBytes(outside.path() + u"/botnames.cfg"_s, "Evil\tpl_jc.def\r\n");
    // An absolute path is refused even though the folder and its file exist. Loading is silent
    // about it, while StartGame reports it like any other failed write and leaves the file's bytes
    // alone.
    panel.setMODDir(outside.path());
    panel.LoadData();
    EXPECT_TRUE(bots().isEmpty());
    dialogs.answer(platform::Answer::OK);
    panel.StartGame();
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(ReadBytes(outside.path() + u"/botnames.cfg"_s), QByteArray("Evil\tpl_jc.def\r\n"));
    // The parent folder is refused in the same way. The recorded calls add up over the test, so
    // the second message makes the count 2.
    panel.setMODDir(u".."_s);
    dialogs.answer(platform::Answer::OK);
    panel.StartGame();
    EXPECT_EQ(dialogs.calls().size(), 2);
}

TEST_F(ReDeMpTiOnTest, UntickedUseModContributesNothing)
{
    // With the folder present a write would succeed, so the absent file shows that StartGame
    // skipped it and did not merely fail.
    makeFolder(u"Redemption"_s);
    child<QCheckBox>(u"chkUseMod"_s)->setChecked(false);
    EXPECT_EQ(panel.ComLineBeforeMap(), QString());
    EXPECT_EQ(panel.ServerCFGFileBeforeMap(), QString());
    panel.StartGame();
    EXPECT_FALSE(QFile::exists(gamePath(u"Redemption/botnames.cfg"_s)));
}

TEST_F(ReDeMpTiOnTest, SavesTheSixSettingsAndLoadsThemBack)
{
    // Every value differs from the panel's default, so a setting that was not saved or not loaded
    // cannot pass by chance.
    child<QComboBox>(u"cboModDir"_s)->setEditText(u"RedemptionX"_s);
    child<QCheckBox>(u"chkUseMod"_s)->setChecked(false);
    child<QSlider>(u"slBotSkill"_s)->setValue(8);
    child<TarvexNumberBox>(u"nbBotNum"_s)->SetValue(u"12"_s);
    child<QCheckBox>(u"chkAutoSkill"_s)->setChecked(true);
    child<QCheckBox>(u"chkArena"_s)->setChecked(true);
    panel.SaveData();
    EXPECT_EQ(stored(u"ModDir"_s), u"RedemptionX"_s);
    EXPECT_EQ(stored(u"Use Mod"_s), u"0"_s);
    EXPECT_EQ(stored(u"Skill"_s), u"8"_s);
    EXPECT_EQ(stored(u"NumBots"_s), u"12"_s);
    EXPECT_EQ(stored(u"AutoSkill"_s), u"1"_s);
    EXPECT_EQ(stored(u"Arena"_s), u"1"_s);
    // The backslashes in the store's name become folders, and the last part names the .ini file.
    EXPECT_EQ(SettingsStore::filePath(u"Tarvex\\Addin\\Redemption"_s),
        env.configHome() + u"/Tarvex/Addin/Redemption.ini"_s);

    ReDeMpTiOn other;
    other.LoadData();
    EXPECT_EQ(other.MODDir(), u"RedemptionX"_s);
    EXPECT_EQ(other.ComLineBeforeMap(), QString()) << "Use Mod came back unticked";
    // The texts are empty while the box is unticked. Ticking it reveals that the skill, the bot
    // count and both check boxes were loaded all the same.
    other.findChild<QCheckBox *>(u"chkUseMod"_s)->setChecked(true);
    EXPECT_EQ(other.ComLineBeforeMap(), u"+set b_skill  8"_s);
    EXPECT_EQ(
        other.ServerCFGFileBeforeMap(), u"set b_autoskill  1\r\nset b_number 12\r\nset b_arena 1\r\n\r\n"_s);
}

TEST_F(ReDeMpTiOnTest, MissingOrUnusableStoredValuesLeaveTheControlsAsTheyAre)
{
    // "abc" holds no number and 7 is neither 0 nor 1, so both controls keep their present state;
    // the keys never stored leave theirs alone too.
    store(u"Skill"_s, u"abc"_s);
    store(u"AutoSkill"_s, u"7"_s);
    panel.LoadData();
    EXPECT_EQ(panel.MODDir(), u"Redemption"_s);
    EXPECT_EQ(child<QSlider>(u"slBotSkill"_s)->value(), 5);
    EXPECT_FALSE(child<QCheckBox>(u"chkAutoSkill"_s)->isChecked());
    EXPECT_TRUE(child<QCheckBox>(u"chkUseMod"_s)->isChecked());
    EXPECT_EQ(child<TarvexNumberBox>(u"nbBotNum"_s)->Value(), u"4"_s);
    // 11 lies above the slider's maximum of 10. It is ignored, not cut to 10, so the slider stays
    // at 5.
    store(u"Skill"_s, u"11"_s);
    panel.LoadData();
    EXPECT_EQ(child<QSlider>(u"slBotSkill"_s)->value(), 5);
    store(u"Skill"_s, u"2"_s);
    // For the bot count the leading number is enough: "3abc" gives 3.
    store(u"NumBots"_s, u"3abc"_s);
    panel.LoadData();
    EXPECT_EQ(child<QSlider>(u"slBotSkill"_s)->value(), 2);
    EXPECT_EQ(child<TarvexNumberBox>(u"nbBotNum"_s)->Value(), u"3"_s);
}

TEST_F(ReDeMpTiOnTest, AddProposesTheNextBotNameAndCancelAddsNothing)
{
    loadFile("A\r\nB\r\nC\r\n");
    QString proposed;
    QString proposedModel;
    // The script is queued before the click, which returns only once the editor has closed. For
    // that reason the lambda may safely fill the local variables by reference.
    WhenModalOpens<frmEditBot>([&](frmEditBot *editor) {
        proposed = editor->findChild<QLineEdit *>(u"txtName"_s)->text();
        proposedModel = editor->findChild<QComboBox *>(u"cboModel"_s)->currentText();
        editor->findChild<QPushButton *>(u"cmdCancel"_s)->click();
    });
    click(u"cmdAddBot"_s);
    // Three bots are listed and the proposal is Bot3. Cancelling adds no row, so the second click
    // proposes the same name again.
    EXPECT_EQ(proposed, u"Bot3"_s);
    EXPECT_EQ(proposedModel, u"pl_blade.def"_s);
    EXPECT_EQ(bots().size(), 3);

    WhenModalOpens<frmEditBot>(
        [](frmEditBot *editor) { editor->findChild<QPushButton *>(u"cmdOK"_s)->click(); });
    click(u"cmdAddBot"_s);
    // value(3) gives an empty text if the row is missing, so the test fails cleanly where an index
    // would abort. OK without any change stores the editor's proposed fields joined by tabs.
    EXPECT_EQ(bots().value(3), u"Bot3\tpl_blade.def\tstreet_blade\t-1"_s);
}

TEST_F(ReDeMpTiOnTest, EditAndDoubleClickReplaceTheSelectedBotUnlessCancelled)
{
    loadFile("Bob\tpl_jc.def\tjc_base\t3\r\nAmy\tpl_blade.def\tblade_base\t-1\r\n");
    // With nothing selected the button is disabled and click() does nothing. No editor script is
    // queued, as none should open.
    click(u"cmdEditBot"_s);
    EXPECT_EQ(bots().value(1), u"Amy\tpl_blade.def\tblade_base\t-1"_s) << "nothing selected: nothing happens";

    select(1);
    EXPECT_TRUE(child<QPushButton>(u"cmdEditBot"_s)->isEnabled());
    EXPECT_TRUE(child<QPushButton>(u"cmdRemoveBot"_s)->isEnabled());
    // Only the name is changed, so the model, skin and last field must come through the editor
    // untouched.
    WhenModalOpens<frmEditBot>([](frmEditBot *editor) {
        editor->findChild<QLineEdit *>(u"txtName"_s)->setText(u"Ann"_s);
        editor->findChild<QPushButton *>(u"cmdOK"_s)->click();
    });
    click(u"cmdEditBot"_s);
    EXPECT_EQ(bots().value(1), u"Ann\tpl_blade.def\tblade_base\t-1"_s);

    WhenModalOpens<frmEditBot>([](frmEditBot *editor) {
        editor->findChild<QLineEdit *>(u"txtName"_s)->setText(u"Zoe"_s);
        editor->findChild<QPushButton *>(u"cmdCancel"_s)->click();
    });
    auto *list = child<QListWidget>(u"lstBots"_s);
    // The item's rectangle is in viewport coordinates, which is why the double click goes to the
    // viewport and not to the list itself.
    const QRect first = list->visualItemRect(list->item(0));
    list->item(0)->setSelected(true);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(bots().value(0), u"Bob\tpl_jc.def\tjc_base\t3"_s);
}

TEST_F(ReDeMpTiOnTest, RemoveAsksByNameAndRemovesOnYes)
{
    loadFile("Bob\tpl_jc.def\tjc_base\t3\r\nAmy\r\n");
    select(0);
    // The answers are used in order: No keeps both bots, and Yes at the second click removes one.
    // Bob stays selected after No, so the second click concerns him again without a new select().
    dialogs.answer(platform::Answer::No).answer(platform::Answer::Yes);
    click(u"cmdRemoveBot"_s);
    EXPECT_EQ(bots().size(), 2);
    click(u"cmdRemoveBot"_s);
    EXPECT_EQ(bots(), (QStringList { u"Amy"_s }));
    ASSERT_EQ(dialogs.calls().size(), 2);
    const auto &call = dialogs.calls().first();
    // The question shows only the first field of the row, not the model or skin behind the tab.
    EXPECT_EQ(call.text, u"Remove bot 'Bob'\r\nAre you sure?"_s);
    EXPECT_EQ(call.title, u"Remove Bot?"_s);
    EXPECT_EQ(call.icon, platform::Icon::Question);
    EXPECT_EQ(call.buttons, platform::Buttons::YesNo);
    // Amy remains listed, but the removal leaves no row selected, so both buttons go off again.
    EXPECT_FALSE(child<QPushButton>(u"cmdRemoveBot"_s)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(u"cmdEditBot"_s)->isEnabled());
}

} // namespace
