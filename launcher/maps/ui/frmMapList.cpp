// The map cycle list editor: maps picked from the map box and put in the order a
// hosted server cycles through them; stored only on "&OK".
#include "launcher/maps/ui/frmMapList.h"

#include "launcher/core/ShellActions.h"
#include "launcher/maps/ui/WaitState.h"
#include "launcher/uicommon/DialogButton.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::dialogs;
using platform::Icon;

namespace {

const QString kCrLf = u"\r\n"_s;

QListWidget *list(const QString &name, const QString &tip, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setToolTip(tip);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMinimumSize(170, 220);
    return l;
}

void fill(QListWidget *widget, const QStringList &items, int row)
{
    widget->clear();
    widget->addItems(items);
    if (row >= 0 && row < widget->count()) widget->setCurrentRow(row);
}

} // namespace

frmMapList::frmMapList(MapBoxList &shell, DebugLog log, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , shell_(shell)
    , log_(log)
{
    setObjectName(u"frmMapList"_s);
    setWindowTitle(u"Edit Map Cycle List"_s);
    setModal(true);

    auto *fraGot = new QGroupBox(u"Availible Map&s"_s, this);
    fraGot->setObjectName(u"fraMapsGot"_s);
    lstMapsGot_ = list(u"lstMapsGot"_s, u"Doubel click a map to add it to the map list"_s, fraGot);
    QPushButton *cdmAdd = button(u"cdmAdd"_s, u"&Add"_s, fraGot);
    QPushButton *cmdRefreshGotMaps = button(u"cmdRefreshGotMaps"_s, u"&Refresh"_s, fraGot);
    auto *gotButtons = new QHBoxLayout;
    gotButtons->addWidget(cdmAdd);
    gotButtons->addWidget(cmdRefreshGotMaps);
    auto *gotLayout = new QVBoxLayout(fraGot);
    gotLayout->addWidget(lstMapsGot_);
    gotLayout->addLayout(gotButtons);

    auto *fraSelected = new QGroupBox(u"Maps &To Cycle"_s, this);
    fraSelected->setObjectName(u"fraMapsSelected"_s);
    lstMapsSelected_
        = list(u"lstMapsSelected"_s, u"Doubel click a map to remove it from the map list"_s, fraSelected);
    QPushButton *cmdUP = button(u"cmdUP"_s, u"&Up"_s, fraSelected, u"Move the selected map up in the list"_s);
    QPushButton *cmdDown
        = button(u"cmdDown"_s, u"&Down"_s, fraSelected, u"Move the selected map down in the list"_s);
    QPushButton *cmdRefreshSelectedMaps = button(
        u"cmdRefreshSelectedMaps"_s, u"Re&vert"_s, fraSelected, u"Goes bacl to the last saved map list."_s);
    QPushButton *cmdRemove = button(u"cmdRemove"_s, u"R&emove"_s, fraSelected);
    QPushButton *cmdClear = button(u"cmdClear"_s, u"C&lear"_s, fraSelected);
    auto *selectedButtons = new QVBoxLayout;
    for (QPushButton *b : { cmdUP, cmdDown, cmdRefreshSelectedMaps, cmdRemove, cmdClear })
        selectedButtons->addWidget(b);
    selectedButtons->addStretch();
    auto *selectedLayout = new QHBoxLayout(fraSelected);
    selectedLayout->addWidget(lstMapsSelected_);
    selectedLayout->addLayout(selectedButtons);

    QPushButton *cmdOK = button(u"cmdOK"_s, u"&OK"_s, this);
    cmdOK->setDefault(true);
    QPushButton *cmdCancel = button(u"cmdCancel"_s, u"&Cancel"_s, this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);

    auto *lists = new QHBoxLayout;
    lists->addWidget(fraGot);
    lists->addWidget(fraSelected);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(bottom);

    setTabOrder(lstMapsGot_, cdmAdd);
    setTabOrder(cdmAdd, cmdRefreshGotMaps);
    setTabOrder(cmdRefreshGotMaps, lstMapsSelected_);
    setTabOrder(lstMapsSelected_, cmdUP);
    setTabOrder(cmdUP, cmdDown);
    setTabOrder(cmdDown, cmdRefreshSelectedMaps);
    setTabOrder(cmdRefreshSelectedMaps, cmdRemove);
    setTabOrder(cmdRemove, cmdClear);
    setTabOrder(cmdClear, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cdmAdd, &QPushButton::clicked, this, &frmMapList::cdmAdd_Click);
    connect(cmdRefreshGotMaps, &QPushButton::clicked, this, &frmMapList::cmdRefreshGotMaps_Click);
    connect(cmdUP, &QPushButton::clicked, this, &frmMapList::cmdUP_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmMapList::cmdDown_Click);
    connect(cmdRefreshSelectedMaps, &QPushButton::clicked, this, &frmMapList::cmdRefreshSelectedMaps_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmMapList::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmMapList::cmdClear_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmMapList::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMapList::cmdCancel_Click);
    connect(
        lstMapsGot_, &QListWidget::itemDoubleClicked, this, [this] { AddMap(lstMapsGot_->currentRow()); });
    connect(lstMapsSelected_, &QListWidget::itemDoubleClicked, this,
        [this] { RemMap(lstMapsSelected_->currentRow()); });

    GetMapNames();
    adjustSize();
    setFixedSize(sizeHint());
}

void frmMapList::fillGotFromMapBox()
{
    lists_.fillGot(shell_.mapList());
}

void frmMapList::showLists(int gotRow, int selectedRow)
{
    fill(lstMapsGot_, lists_.got, gotRow);
    fill(lstMapsSelected_, lists_.selected, selectedRow);
}

void frmMapList::GetMapNames()
{
    log_.write(u"Editing map list..."_s);
    fillGotFromMapBox();
    lists_.selected = SplitMapList(ReadMapList());
    lists_.CheckDublicates();
    showLists(-1, -1);
}

void frmMapList::CheckDublicates()
{
    lists_.CheckDublicates();
    showLists(-1, lstMapsSelected_->currentRow());
}

void frmMapList::AddMap(int index)
{
    if (index < 0 || index >= lists_.got.size()) return;
    lists_.AddMap(index);
    showLists(index < lists_.got.size() ? index : int(lists_.got.size()) - 1, -1);
}

void frmMapList::RemMap(int index)
{
    if (index < 0 || index >= lists_.selected.size()) return;
    lists_.RemMap(index);
    showLists(-1, index < lists_.selected.size() ? index : int(lists_.selected.size()) - 1);
}

bool frmMapList::SaveMaps()
{
    if (SaveMapList(JoinMapList(lists_.selected))) return true;
    dialogs().message(u"Unable to save the map cycle list in"_s + kCrLf + u"'"_s
            + platform::SettingsStore::filePath(app::kTitle) + u"'"_s,
        u"Map List Not Saved"_s, Icon::Error);
    return false;
}

void frmMapList::cdmAdd_Click()
{
    AddMap(lstMapsGot_->currentRow());
}

void frmMapList::cmdRemove_Click()
{
    RemMap(lstMapsSelected_->currentRow());
}

void frmMapList::cmdUP_Click()
{
    const int row = lstMapsSelected_->currentRow();
    if (row < 1) return;
    showLists(lstMapsGot_->currentRow(), lists_.moveUp(row));
}

void frmMapList::cmdDown_Click()
{
    const int row = lstMapsSelected_->currentRow();
    if (row < 0 || row + 1 >= lists_.selected.size()) return;
    showLists(lstMapsGot_->currentRow(), lists_.moveDown(row));
}

void frmMapList::cmdClear_Click()
{
    const Answer sure
        = dialogs().message(u"Are you sure you want to clear"_s + kCrLf + u"all maps from the map list?"_s,
            u"Clear All Maps?"_s, Icon::Question, Buttons::YesNo);
    if (sure != Answer::Yes) return;
    const WaitState wait(this);
    for (int i = int(lists_.selected.size()) - 1; i >= 0; --i)
        lists_.RemMap(i);
    showLists(-1, -1);
}

void frmMapList::cmdRefreshGotMaps_Click()
{
    log_.write(u"\tRefreshing list of availible maps..."_s);
    const WaitState wait(this);
    lists_.got.clear();
    showLists(-1, lstMapsSelected_->currentRow());
    shell_.refreshMaps();
    fillGotFromMapBox();
    lists_.CheckDublicates();
    showLists(-1, lstMapsSelected_->currentRow());
}

void frmMapList::cmdRefreshSelectedMaps_Click()
{
    const Answer sure = dialogs().message(u"Are you sure you want to do this?"_s + kCrLf
            + u"The current map list will be replaced by the last saved map list"_s,
        u"Revert To Last Saved?"_s, Icon::Question, Buttons::YesNo);
    if (sure != Answer::Yes) return;
    log_.write(u"\trefreshing selected maps list..."_s);
    const WaitState wait(this);
    lists_.selected = SplitMapList(ReadMapList());
    showLists(-1, -1);
    cmdRefreshGotMaps_Click();
}

void frmMapList::cmdOK_Click()
{
    if (!SaveMaps()) return;
    log_.write(u"...map list changes saved"_s);
    done(QDialog::Accepted);
}

void frmMapList::cmdCancel_Click()
{
    log_.write(u"...map list changes canceled"_s);
    done(QDialog::Rejected);
}

void frmMapList::reject()
{
    cmdCancel_Click();
}
