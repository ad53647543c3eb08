// The Redemption bot mod's panel: skill, bots and arena settings, and the named bots of "botnames.cfg".
#include "addin/ReDeMpTiOn.h"

#include "addin/BotLine.h"
#include "addin/BotListDelegate.h"
#include "addin/RedemptionRules.h"
#include "addin/TarvexNumberBox.h"
#include "addin/frmEditBot.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Shows the settings of one mod folder, keeps them in a settings store and keeps the bot list in
// that folder's own file. LoadData fills the controls from the store and then the list, and
// SaveData takes both back. At launch StartGame writes the list, while ServerCFGFileBeforeMap and
// ComLineBeforeMap turn the controls into text for the game. botFile_ and botsInFile_ remember
// which file the list belongs to and what it held, and writeBotList checks them before it touches
// a file.
const QString kSection = u"Settings"_s;

// Returns the widget with its own type, so the constructor can create and name it within one
// member initialiser.
template <typename T> T *Named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Writes the form StoredCheckState reads back. A stored 2 ticks the box and is saved as "1" the
// next time.
QString CheckText(const QCheckBox *box)
{
    return box->isChecked() ? u"1"_s : u"0"_s;
}

// The control's present value goes in as the fallback for a key the store does not have.
QString Stored(const QString &key, const QString &current)
{
    return platform::SettingsStore::get(kRedemptionSettingsApp, kSection, key, current);
}

void LoadCheck(QCheckBox *box, const QString &key)
{
    // A stored text that is no valid state, such as "yes", leaves the box as it was.
    if (const std::optional<bool> state = StoredCheckState(Stored(key, CheckText(box))))
        box->setChecked(*state);
}
} // namespace

// Members are built in the order the header declares them, so Frame1 and Frame2 must stay declared
// before the widgets that take them as parent. Each widget has a Qt parent that deletes it, which
// is why there is no clean-up code.
ReDeMpTiOn::ReDeMpTiOn(QWidget *parent)
    : QWidget(parent)
    , cboModDir(Named(new QComboBox(this), u"cboModDir"_s))
    , chkUseMod(Named(
          new QCheckBox(u"When this mod is selected use these additonal options"_s, this), u"chkUseMod"_s))
    , fraBar(Named(new QFrame(this), u"fraBar"_s))
    , Frame2(Named(new QGroupBox(u"Bot Skill"_s, this), u"Frame2"_s))
    , slBotSkill(Named(new QSlider(Qt::Horizontal, Frame2), u"slBotSkill"_s))
    , Label3(Named(new QLabel(u"Easy"_s, Frame2), u"Label3"_s))
    , Label4(Named(new QLabel(u"Hard"_s, Frame2), u"Label4"_s))
    , chkAutoSkill(Named(new QCheckBox(u"Auto Skill Adjust"_s, Frame2), u"chkAutoSkill"_s))
    , chkArena(Named(new QCheckBox(u"Arena Mode"_s, Frame2), u"chkArena"_s))
    , Label2(Named(new QLabel(u"Number of Bots"_s, this), u"Label2"_s))
    , nbBotNum(Named(new TarvexNumberBox(this), u"nbBotNum"_s))
    , Frame1(Named(new QGroupBox(u"Bots"_s, this), u"Frame1"_s))
    , lstBots(Named(new QListWidget(Frame1), u"lstBots"_s))
    , cmdAddBot(Named(new QPushButton(u"&Add"_s, Frame1), u"cmdAddBot"_s))
    , cmdRemoveBot(Named(new QPushButton(u"&Remove"_s, Frame1), u"cmdRemoveBot"_s))
    , cmdEditBot(Named(new QPushButton(u"&Edit"_s, Frame1), u"cmdEditBot"_s))
{
    setObjectName(u"ReDeMpTiOn"_s);
    cboModDir->setEditable(true);
    cboModDir->setInsertPolicy(QComboBox::NoInsert);
    // The folder name stays as typed: no completion to a listed name, no case change on Enter.
    cboModDir->setCompleter(nullptr);
    // The folder in use until LoadData finds a stored one or setMODDir is called.
    cboModDir->setEditText(u"Redemption"_s);
    chkUseMod->setChecked(true);
    fraBar->setFrameShape(QFrame::HLine);
    fraBar->setFrameShadow(QFrame::Sunken);

    slBotSkill->setRange(0, 10);
    slBotSkill->setSingleStep(1);
    slBotSkill->setPageStep(2);
    slBotSkill->setTickPosition(QSlider::TicksBelow);
    slBotSkill->setTickInterval(1);
    slBotSkill->setValue(5);
    chkAutoSkill->setToolTip(u"Tell the bots to adjust their skill according to how well your playing"_s);
    chkArena->setToolTip(
        u"Make bots attack ONLY humans, them against you. (This also sets bot auto skill)"_s);

    // The range comes before the value, because SetValue moves the spin bar only for a number
    // inside the current range.
    nbBotNum->SetMin(0);
    nbBotNum->SetMax(255);
    QFont boxFont(u"MS Sans Serif"_s);
    boxFont.setPointSizeF(8.25);
    nbBotNum->SetFont(boxFont);
    nbBotNum->setToolTip(u"Select the number of bots to spawn"_s);
    nbBotNum->SetValue(u"4"_s);
    nbBotNum->setFixedWidth(60);

    lstBots->setSortingEnabled(false);
    lstBots->setItemDelegate(new BotListDelegate(lstBots));
    // Long fields are elided in their column rather than scrolled sideways.
    lstBots->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The edit and remove handlers take just the first selected row, so one row at a time is all
    // they can serve.
    lstBots->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *top = new QHBoxLayout;
    top->addWidget(cboModDir, 1);
    top->addWidget(chkUseMod);

    auto *skill = new QVBoxLayout(Frame2);
    skill->addWidget(slBotSkill);
    // A layout made without a parent is owned by the one it is added to with addLayout, here and
    // below.
    auto *scale = new QHBoxLayout;
    scale->addWidget(Label3);
    scale->addStretch(1);
    scale->addWidget(Label4);
    skill->addLayout(scale);
    skill->addWidget(chkAutoSkill);
    skill->addWidget(chkArena);

    auto *count = new QHBoxLayout;
    count->addWidget(Label2);
    count->addWidget(nbBotNum);
    count->addStretch(1);

    auto *side = new QVBoxLayout;
    side->addLayout(count);
    side->addStretch(1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(Frame2, 1);
    middle->addLayout(side, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddBot);
    buttons->addWidget(cmdRemoveBot);
    buttons->addWidget(cmdEditBot);
    buttons->addStretch(1);
    auto *bots = new QHBoxLayout(Frame1);
    bots->addWidget(lstBots, 1);
    bots->addLayout(buttons);

    // The bot list takes the panel's full width, so its columns have room.
    auto *panel = new QVBoxLayout(this);
    panel->addLayout(top);
    panel->addWidget(fraBar);
    panel->addLayout(middle);
    panel->addWidget(Frame1, 1);

    // Connected after the slider got its starting value, so that change reached no slot; the calls
    // at the end make up for it.
    connect(slBotSkill, &QSlider::valueChanged, this, &ReDeMpTiOn::skillChanged);
    connect(lstBots, &QListWidget::itemSelectionChanged, this, &ReDeMpTiOn::SetButtons);
    connect(lstBots, &QListWidget::itemDoubleClicked, this, &ReDeMpTiOn::editClicked);
    connect(cmdAddBot, &QPushButton::clicked, this, &ReDeMpTiOn::addClicked);
    connect(cmdEditBot, &QPushButton::clicked, this, &ReDeMpTiOn::editClicked);
    connect(cmdRemoveBot, &QPushButton::clicked, this, &ReDeMpTiOn::removeClicked);

    // Nothing is selected yet, so this greys out Edit and Remove, which Qt creates enabled. The
    // next call gives the slider its first tool tip.
    SetButtons();
    skillChanged(slBotSkill->value());
}

// Settings first, bot list second. When the store cannot be used the controls keep what they show,
// and the list is still read for the folder in the box.
void ReDeMpTiOn::LoadData()
{
    using Damage = platform::SettingsStore::Damage;
    platform::SettingsStore::Failure failure;
    // Judged afresh at each load, so a file that has become readable is used and saved again
    // without a new panel.
    storeUnreadable_ = !platform::SettingsStore::readable(kRedemptionSettingsApp, &failure);
    if (!storeUnreadable_) {
        // Lines a save would leave out are kept in a copy first; without one the file is not saved over.
        platform::SettingsStore::Kept kept;
        const Damage damage = platform::SettingsStore::keepDamaged(kRedemptionSettingsApp, &kept, &failure);
        if (damage == Damage::KeptNow)
            platform::dialogs().message(
                PanelSettingsKeptText(kept.file, kept.copy), kAddinTitle, platform::Icon::Exclamation);
        // A damaged file without a copy counts as unreadable from here on: its settings are not
        // loaded and SaveData leaves it alone.
        storeUnreadable_ = damage == Damage::NotKept;
    }
    if (storeUnreadable_) {
        // The flag is never reset, so the message comes once in the panel's life however often
        // LoadData runs.
        if (!storeProblemTold_)
            platform::dialogs().message(PanelSettingsUnreadableText(failure.file, failure.reason),
                kAddinTitle, platform::Icon::Error);
        storeProblemTold_ = true;
    } else {
        cboModDir->setEditText(Stored(u"ModDir"_s, cboModDir->currentText()));
        LoadCheck(chkUseMod, u"Use Mod"_s);
        // Text that is no number from 0 to 10 gives none, and the slider stays where it is.
        if (const std::optional<int> skill
            = StoredSkill(Stored(u"Skill"_s, QString::number(slBotSkill->value()))))
            slBotSkill->setValue(*skill);
        nbBotNum->SetValue(Stored(u"NumBots"_s, nbBotNum->Value()));
        LoadCheck(chkAutoSkill, u"AutoSkill"_s);
        LoadCheck(chkArena, u"Arena"_s);
    }
    // Must follow the settings, since the file path is built from cboModDir, which a stored
    // "ModDir" may just have changed.
    LoadBotNames();
}

// Settings and bot list are saved independently: a store that is skipped or fails does not keep
// the list from being written.
void ReDeMpTiOn::SaveData()
{
    if (!storeUnreadable_) {
        // One write of the file: the panel is stored whole or not at all.
        platform::SettingsStore::Failure failure;
        // These six keys are the ones LoadData reads; a key renamed here must be renamed there
        // too.
        if (!platform::SettingsStore::setAll(kRedemptionSettingsApp,
                { { kSection, u"ModDir"_s, cboModDir->currentText() },
                    { kSection, u"Use Mod"_s, CheckText(chkUseMod) },
                    { kSection, u"Skill"_s, QString::number(slBotSkill->value()) },
                    { kSection, u"NumBots"_s, nbBotNum->Value() },
                    { kSection, u"AutoSkill"_s, CheckText(chkAutoSkill) },
                    { kSection, u"Arena"_s, CheckText(chkArena) } },
                &failure))
            platform::dialogs().message(
                PanelSettingsNotSavedText(failure.file, failure.reason), kAddinTitle, platform::Icon::Error);
    }
    // Edits of the list would otherwise wait for a launch of the mod, and be
    // lost when none comes before the launcher closes.
    if (botLines() != botsInFile_) writeBotList();
}

// Clearing an editable combo box empties its text as well, so the folder name is put back
// afterwards.
void ReDeMpTiOn::Clear()
{
    const QString text = cboModDir->currentText();
    cboModDir->clear();
    cboModDir->setEditText(text);
}

void ReDeMpTiOn::AddItem(const QString &Item, std::optional<int> Index)
{
    const QString text = cboModDir->currentText();
    // An index equal to the count is still valid and inserts at the end. With three items, 3 is
    // inserted, while 4, -1 or no index appends.
    if (Index && *Index >= 0 && *Index <= cboModDir->count())
        cboModDir->insertItem(*Index, Item);
    else
        cboModDir->addItem(Item);
    // Filling the list must not change the folder the panel serves.
    cboModDir->setEditText(text);
}

QString ReDeMpTiOn::ServerCFGFileAfterMap()
{
    return QString();
}

// Skill is not part of this text; it goes out through ComLineBeforeMap.
QString ReDeMpTiOn::ServerCFGFileBeforeMap()
{
    if (!inUse()) return QString();
    return BotServerConfigText(chkAutoSkill->isChecked(), nbBotNum->Value(), chkArena->isChecked());
}

void ReDeMpTiOn::Server(bool) { }

// Writes even when the list is unchanged, so a folder without a bot file gets one. A file there
// that the list was not read from is left as it is.
void ReDeMpTiOn::StartGame()
{
    if (inUse()) WriteBotNames();
}

QString ReDeMpTiOn::MODDir() const
{
    return cboModDir->currentText();
}

// Changes the name only. The list, botFile_ and botsInFile_ still belong to the earlier folder
// until LoadBotNames runs, which is the case writeBotList's path comparison catches.
void ReDeMpTiOn::setMODDir(const QString &dir)
{
    cboModDir->setEditText(dir);
}

QString ReDeMpTiOn::ComLineBeforeMap()
{
    if (!inUse()) return QString();
    return SkillCommandLine(slBotSkill->value());
}

QString ReDeMpTiOn::ComLineAfterMap()
{
    return QString();
}

double ReDeMpTiOn::DMFlags()
{
    return 0.0;
}

void ReDeMpTiOn::LoadBotNames()
{
    const QString modDir = cboModDir->currentText();
    // Returning here leaves the list, botFile_ and botsInFile_ untouched, so the three still match
    // one another.
    if (!IsPlainFolderName(modDir) || !FileExists(BotNamesPath(modDir))) return;
    // Built by the same steps as in writeBotList, because the two paths are compared there as
    // plain text.
    const QString path = BotFileLocation(platform::resolvePath(BotNamesPath(modDir)));
    QString why;
    const std::optional<QStringList> lines = platform::readLines1252(path, &why);
    if (!lines) {
        // A file over any list's size is damaged, and told; the rest (a FIFO, a
        // folder, no right to read it) is passed over. Either way it is kept.
        if (QFileInfo(path).isFile() && QFileInfo(path).size() > platform::kMaxReadBytes)
            platform::dialogs().message(BotListUnreadableText(path, why), kAddinTitle, platform::Icon::Error);
        return;
    }
    // Emptied only once the read has succeeded, so a failed read does not cost the user the rows
    // on show.
    lstBots->clear();
    for (const QString &line : *lines)
        AddBot(line);
    botFile_ = path;
    // Taken from the rows, not from the lines read: AddBot may have turned blanks into tabs, and
    // that tidying must not look like an edit to SaveData.
    botsInFile_ = botLines();
    SetButtons();
}

void ReDeMpTiOn::AddBot(const QString &Bot)
{
    lstBots->addItem(NormalisedBotLine(Bot));
}

void ReDeMpTiOn::WriteBotNames()
{
    writeBotList();
}

QStringList ReDeMpTiOn::botLines() const
{
    QStringList lines;
    for (int i = 0; i < lstBots->count(); ++i)
        lines << lstBots->item(i)->text();
    return lines;
}

// Returns true also when it leaves a file alone because there are no edits to lose. False means
// the user has seen the error message.
bool ReDeMpTiOn::writeBotList()
{
    const auto failed = [] {
        platform::dialogs().message(
            u"Error writing 'botnames.cfg'"_s, kAddinTitle, platform::Icon::Information);
        return false;
    };
    const QString modDir = cboModDir->currentText();
    // A folder name that would lead outside the game folder is refused like a folder that is missing.
    if (!IsPlainFolderName(modDir)) return failed();
    const QString path = BotFileLocation(platform::resolvePath(BotNamesPath(modDir)));
    const QStringList bots = botLines();
    // Say the list came from folder A and the box now names B. If B has no bot file, one is
    // written. If it has one, an unedited list leaves it alone without a word, and an edited list
    // brings up the error.
    if (path != botFile_ && SomethingAt(path)) {
        // Its bots were never read: the mod keeps them, unless the user's own
        // edits are what is kept from it.
        return bots == botsInFile_ ? true : failed();
    }
    QString text;
    for (const QString &line : bots)
        text += line + u"\r\n"_s;
    if (!platform::writeText1252(path, text)) return failed();
    // Both are updated only after the write worked, so after a failure the list still differs from
    // botsInFile_ and the next SaveData tries again.
    botFile_ = path;
    botsInFile_ = bots;
    return true;
}

void ReDeMpTiOn::SetButtons()
{
    const bool selected = !lstBots->selectedItems().isEmpty();
    cmdEditBot->setEnabled(selected);
    cmdRemoveBot->setEnabled(selected);
}

bool ReDeMpTiOn::inUse() const
{
    return chkUseMod->isChecked();
}

void ReDeMpTiOn::addClicked()
{
    // With three bots listed the editor starts from "Bot3". The line has no accuracy field, which
    // AccuracyOfField reads as none.
    const std::optional<QString> bot = frmEditBot::Edit(
        u"Bot"_s + QString::number(lstBots->count()) + u"\tpl_blade.def\tstreet_blade"_s, this);
    if (bot) lstBots->addItem(*bot);
    SetButtons();
}

void ReDeMpTiOn::editClicked()
{
    // value(0) gives a null pointer when nothing is selected, so the handler ends quietly.
    QListWidgetItem *item = lstBots->selectedItems().value(0);
    if (!item) return;
    const std::optional<QString> bot = frmEditBot::Edit(item->text(), this);
    // Without a result the row keeps its old text, and the list does not count as edited.
    if (bot) item->setText(*bot);
    SetButtons();
}

void ReDeMpTiOn::removeClicked()
{
    QListWidgetItem *item = lstBots->selectedItems().value(0);
    if (!item) return;
    const platform::Answer answer
        = platform::dialogs().message(u"Remove bot '"_s + BotField(item->text(), 0) + u"'\r\nAre you sure?"_s,
            u"Remove Bot?"_s, platform::Icon::Question, platform::Buttons::YesNo);
    if (answer == platform::Answer::Yes) {
        // Deleting a QListWidgetItem also takes its row out of the list. The selection is then
        // cleared, so a neighbouring row cannot be removed by a second click without being chosen.
        delete item;
        lstBots->clearSelection();
    }
    SetButtons();
}

void ReDeMpTiOn::skillChanged(int value)
{
    slBotSkill->setToolTip(SkillTip(value));
}
