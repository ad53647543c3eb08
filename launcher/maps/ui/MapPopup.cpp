// The map popup of the ">" button beside the map box: demos, map scripts, the map
// cycle list, refreshing the map list, a random map and the map's note.
#include "launcher/maps/ui/MapPopup.h"

#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/maps/Demos.h"
#include "launcher/maps/MapPicker.h"
#include "launcher/maps/MapScripts.h"
#include "launcher/maps/ui/frmMapList.h"
#include "shared/FolderNames.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Builds the popup once and refills its changing parts right before it is shown. The constructor
// makes the fixed entries and three item arrays (demos, scripts in base, scripts of the mod);
// Prepare fills these through AddToMenu from the current game folder. A click on an array item is
// turned back into its file name by arrayEntry and then goes to the map box or the script editor.
// Demo and random picks travel as a changed copy of the shell's state handed to applyState.
const QString kNoDemos = u"<No .dm2 Files Found>"_s;
const QString kNoScripts = u"<No Map Scrips Found>"_s;

// File names may hold "&", which a caption would take for a mnemonic.
QString caption(const QString &entry)
{
    QString c = entry;
    return c.replace(QLatin1Char('&'), u"&&"_s);
}

QAction *entry(QMenu *menu, const QString &name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

QMenu *submenu(QMenu *menu, const QString &name, const QString &title)
{
    QMenu *sub = menu->addMenu(title);
    sub->setObjectName(name);
    // The submenu and the action that stands for it in the parent menu are separate objects, so
    // the action gets a name of its own, such as "mnuMapPopup_DemosItem".
    sub->menuAction()->setObjectName(name + u"Item"_s);
    return sub;
}

// An item of the array (not the submenu's "New..."), with the entry it stands for.
QString arrayEntry(const MenuItemArray &array, QAction *action)
{
    // Matched by pointer, so "New..." and other actions outside the array give an empty string,
    // which the callers take as nothing to open.
    for (int i = 0; i < array.count(); ++i) {
        if (array.item(i) == action) return MenuItemEntry(action);
    }
    return QString();
}

} // namespace

MapPopup::MapPopup(ShellParts<StateAccess, ProgramLife, MapBoxList> shell, const Options &options,
    QWidget *parent, NoteActions notes)
    : QObject(parent)
    , shell_(std::move(shell))
    , options_(options)
    , parent_(parent)
    , notes_(std::move(notes))
{
    // Owned by parent but also deleted in the destructor; whichever comes first, the QPointer
    // turns null.
    mnuMapPopup_ = new QMenu(parent);
    mnuMapPopup_->setObjectName(u"mnuMapPopup"_s);

    mnuDemos_ = submenu(mnuMapPopup_, u"mnuMapPopup_Demos"_s, u"&Demos"_s);
    demos_ = std::make_unique<MenuItemArray>(mnuDemos_, u"mnuMapPopup_DemosList"_s);

    QMenu *scripts = submenu(mnuMapPopup_, u"mnuMapPopup_Scripts"_s, u"Map &Scripts"_s);
    mnuScriptsBase_ = submenu(scripts, u"mnuMapPopup_ScriptsBase"_s, u"In 'base'"_s);
    mnuScriptsMod_ = submenu(scripts, u"mnuMapPopup_ScriptsMOD"_s, u"No MOD Selected"_s);
    // The table holds the addresses of the members, so the loop below fills baseScripts_,
    // modScripts_ and both "New..." actions with the same steps.
    const struct {
        QMenu *menu;
        QString name;
        std::unique_ptr<MenuItemArray> *array;
        QAction **newItem;
    } scriptMenus[] = {
        { mnuScriptsBase_, u"mnuMapPopup_ScriptsBase"_s, &baseScripts_, &mnuNewBase_ },
        { mnuScriptsMod_, u"mnuMapPopup_ScriptsMOD"_s, &modScripts_, &mnuNewMod_ },
    };
    for (const auto &m : scriptMenus) {
        // The separator must have its name before the array is made, because the array is told of
        // it by that name.
        QAction *line = m.menu->addSeparator();
        line->setObjectName(m.name + u"Line"_s);
        *m.newItem = entry(m.menu, m.name + u"New"_s, u"&New..."_s);
        *m.array = std::make_unique<MenuItemArray>(m.menu, m.name + u"List"_s, line->objectName());
    }

    mnuMapPopup_->addSeparator();
    QAction *editList = entry(mnuMapPopup_, u"mnuMapPopup_EditMapList"_s, u"&Edit Map Cycle List"_s);
    QAction *refresh = entry(mnuMapPopup_, u"mnuMapPopup_Refresh"_s, u"&Refresh Maps List"_s);
    QAction *random = entry(mnuMapPopup_, u"mnuMapPopup_Random"_s, u"Choose Random &Map"_s);
    mnuMapPopup_->addSeparator();
    const struct {
        QString name;
        QString text;
        std::function<void(const QString &)> action;
    } noteEntries[] = {
        { u"mnuMapPopup_EditNote"_s, u"Edit Map &Note"_s, notes_.editNote },
        { u"mnuMapPopup_DeleteNote"_s, u"De&lete Map Note"_s, notes_.deleteNote },
        { u"mnuMapPopup_NoteManager"_s, u"&Open Map Note Manager"_s, notes_.openManager },
    };
    for (const auto &n : noteEntries) {
        QAction *a = entry(mnuMapPopup_, n.name, n.text);
        // An empty std::function converts to false, so the entry stays visible but greyed out and
        // gets no connection.
        a->setEnabled(bool(n.action));
        if (n.action)
            connect(
                a, &QAction::triggered, this, [this, action = n.action] { action(shell_.state().mapName); });
    }

    connect(editList, &QAction::triggered, this, &MapPopup::mnuEditMapList_Click);
    connect(refresh, &QAction::triggered, this, &MapPopup::mnuRefreshMaps_Click);
    connect(random, &QAction::triggered, this, &MapPopup::mnuRandomMap_Click);
    // Connected to the submenu instead of its items, because Prepare destroys and creates items
    // whenever the popup is opened.
    connect(mnuDemos_, &QMenu::triggered, this, [this](QAction *a) {
        const QString demo = arrayEntry(*demos_, a);
        if (!demo.isEmpty()) demoPicked(demo);
    });
    connect(mnuScriptsBase_, &QMenu::triggered, this, [this](QAction *a) {
        // Tested before the array, in which this action has no entry.
        if (a == mnuNewBase_) {
            NewMapScript(options_, u"base\\maps"_s, shell_.state().mapName);
            return;
        }
        const QString script = arrayEntry(*baseScripts_, a);
        if (!script.isEmpty()) OpenMapScript(options_, u"base\\maps\\"_s + script);
    });
    connect(mnuScriptsMod_, &QMenu::triggered, this, [this](QAction *a) {
        // Read at the click, so the path uses the game folder that is selected then.
        const QString gameDir = shell_.state().gameDir();
        if (a == mnuNewMod_) {
            NewMapScript(options_, gameDir + u"\\maps"_s, shell_.state().mapName);
            return;
        }
        const QString script = arrayEntry(*modScripts_, a);
        if (!script.isEmpty()) OpenMapScript(options_, gameDir + u"\\maps\\"_s + script);
    });
}

MapPopup::~MapPopup()
{
    // Harmless when the parent has already deleted the menu: the QPointer is null then, and
    // deleting null does nothing.
    delete mnuMapPopup_;
}

// Item 0 is the one item that is never destroyed: it serves as the placeholder and as the first
// entry. For three files it is reused for the first, and create(1) and create(2) add the others.
void MapPopup::AddToMenu(
    const QString &DefCaption, MenuItemArray &AddMenu, const QStringList &Source, bool ClearFirst)
{
    QAction *zero = AddMenu.item(0);
    if (!zero) return;
    if (ClearFirst) {
        zero->setText(caption(DefCaption));
        zero->setData(QString());
        zero->setEnabled(false);
        // Drops the items of the previous filling, so that the loop below can create the indexes
        // from 1 upwards again.
        AddMenu.destroyFrom(1);
    }
    if (Source.isEmpty()) {
        zero->setText(caption(DefCaption));
        zero->setData(QString());
        zero->setEnabled(false);
        // Set here as well as in the loop, so the placeholder shows even if item 0 was hidden
        // before.
        zero->setVisible(true);
        return;
    }
    for (int i = 0; i < Source.size(); ++i) {
        QAction *item = i == 0 ? zero : AddMenu.create(i);
        // Without an item for this index the filling stops; the entries set so far remain.
        if (!item) return;
        item->setText(caption(Source.at(i)));
        // The unescaped name is kept beside the caption: "a&b.scr" is shown through "a&&b.scr",
        // but the data still holds the real file name.
        item->setData(Source.at(i));
        item->setEnabled(true);
        item->setVisible(true);
    }
}

void MapPopup::Prepare()
{
    const QString gameDir = shell_.state().gameDir();
    AddToMenu(kNoDemos, *demos_, DemoFiles(gameDir));
    mnuScriptsBase_->setTitle(u"In 'base'"_s);
    AddToMenu(kNoScripts, *baseScripts_, MapScriptFiles(u"base\\maps"_s));
    // With base selected the second submenu would repeat the first, so it is disabled; its items
    // are left as they were, since they cannot be reached.
    if (!IsBaseDir(gameDir)) {
        AddToMenu(kNoScripts, *modScripts_, MapScriptFiles(gameDir + u"\\maps"_s));
        mnuScriptsMod_->setTitle(u"In '"_s + caption(gameDir) + u"'"_s);
        mnuScriptsMod_->setEnabled(true);
    } else {
        mnuScriptsMod_->setTitle(u"No MOD Selected"_s);
        mnuScriptsMod_->setEnabled(false);
    }
}

void MapPopup::cmdInsertMap_Click(QWidget *cmdInsertMap, QWidget *cboMapName)
{
    // Filled before popup(), so the menu is laid out with its new entries.
    Prepare();
    if (cboMapName) cboMapName->setFocus(Qt::PopupFocusReason);
    // The button's top right corner in screen coordinates; without a button the popup opens at the
    // screen origin.
    const QPoint at = cmdInsertMap ? cmdInsertMap->mapToGlobal(QPoint(cmdInsertMap->width(), 0)) : QPoint();
    mnuMapPopup_->popup(at);
}

void MapPopup::demoPicked(const QString &demo)
{
    // A copy is changed and handed back whole, so the other fields keep their current values.
    MainState state = shell_.state();
    state.mapName = demo;
    shell_.applyState(state);
}

void MapPopup::mnuEditMapList_Click()
{
    // The dialog holds a reference to shell_, which is fine on the stack here because exec()
    // returns only once it is closed.
    frmMapList editor(shell_, shell_.run().log(), parent_);
    editor.exec();
}

void MapPopup::mnuRefreshMaps_Click()
{
    shell_.refreshMaps();
}

void MapPopup::mnuRandomMap_Click()
{
    MainState state = shell_.state();
    // The choice is made from the list at the time of the click, so a refresh before it counts.
    state.mapName = RandomMap(shell_.mapList());
    shell_.applyState(state);
}
