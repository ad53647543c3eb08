// Renaming and deleting what the map box shows: a map (with its script, or with
// every file of its base name), a demo or a cinematic.
#include "launcher/maps/MapRename.h"

#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/maps/MapFiles.h"
#include "platform/Dialogs.h"
#include "platform/Trash.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::dialogs;
using platform::Icon;

namespace {

// Renames and deletes the file named by the map box text, with the user's consent asked in
// dialogs. The two _Click functions read the shell's state and choose a path by the kind of the
// text. Demos and cinematics go through RenameFile or DeleteFile, which only report the outcome,
// so the click function logs it and updates the box. Maps go to RenameMap or DeleteMap, which also
// deal with companion files and update the list and the box themselves. GetFileDir supplies the
// folder for each of them, and an empty folder means the file was not found.
const QString kCrLf = u"\r\n"_s;

void noMapSelected()
{
    dialogs().message(u"No map selected"_s, u"No Map!"_s, Icon::Information);
}

void setMapText(StateAccess &shell, const QString &text)
{
    // Starts from the shell's current state, not from a copy the caller took earlier, so that only
    // the map name changes and newer values in other fields are not overwritten.
    MainState state = shell.state();
    state.mapName = text;
    shell.applyState(state);
}

// The real path of a name that does not exist yet in an existing game folder.
QString newPathIn(const QString &folder, const QString &name)
{
    return GameFilePath(folder + name);
}

bool renameIn(const QString &folder, const QString &from, const QString &to)
{
    // QFile::rename does not overwrite: if the new name is taken by the time it runs, it fails and
    // the result is false.
    return QFile::rename(GameFilePath(folder + from), newPathIn(folder, to));
}

void cannotRenameMap(const QString &map)
{
    dialogs().message(
        u"Unable To Rename Map "_s + map + kCrLf + u"Please ensure that the file is not in use "_s,
        u"Unable To Rename Map!"_s, Icon::Error);
}

// The rebuilt list holds the new name in place of the old one.
void showRenamedMap(MapShell shell, const QString &name)
{
    // The window stays disabled while the list is rebuilt, and the new name goes into the box only
    // after refreshMaps has run. An early return added in between would leave the window disabled.
    shell.setWindowEnabled(false);
    setMapText(shell, QString());
    shell.refreshMaps();
    shell.setWindowEnabled(true);
    setMapText(shell, name);
}

// Where a delete sends a file: the Trash when there is one, else nowhere.
bool removeFile(const QString &path, bool toTrash)
{
    return toTrash ? platform::moveToTrash(path) : QFile::remove(path);
}

// The files a delete takes, as the game folder names them ("base/maps/dm1.bsp"), after
// the question: so the user knows what goes, and where to find it again.
QString trashList(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QDir::current().relativeFilePath(path));
    return kCrLf + kCrLf
        + (names.size() == 1 ? u"This file goes to the Trash:"_s : u"These files go to the Trash:"_s) + kCrLf
        + names.join(kCrLf);
}

} // namespace

// Returns the new name with its extension, or an empty string when nothing was renamed, be it
// through cancelling, an unchanged or refused name, or a failure. FileExten must be lower case,
// since it is compared with the lowered name. MaxLen works as a lower bound: the full name must be
// longer than it. With ".dm2" and 4, "a.dm2" has 5 characters and passes, while ".dm2" alone is
// refused.
QString RenameFile(const QString &OriName, const QString &FilePath, const QString &FileType,
    const QString &FileExten, int MaxLen)
{
    const QString &oldName = OriName;
    if (FilePath.isEmpty()) {
        dialogs().message(u"Unable to find "_s + FileType, app::kTitle, Icon::Information);
        return QString();
    }
    const std::optional<QString> typed
        = dialogs().input(u"Enter a new name for this "_s + FileType, u"Enter new name"_s, oldName);
    if (!typed) return QString();
    QString name = TrimSpaces(*typed);
    if (name.isEmpty()) return QString();
    // "dm1" becomes "dm1.dm2", while "DM1.DM2" already ends in the extension and stays as typed.
    if (!name.toLower().endsWith(FileExten)) name += FileExten;
    // A change of case alone counts as no change. The lookup below ignores case and would
    // otherwise report the file itself as a name already taken.
    if (name.compare(oldName, Qt::CaseInsensitive) == 0) return QString();
    if (!ValidMapName(name) || name.size() <= MaxLen || !IsPlainItemName(name)) {
        dialogs().message(
            u"You need to enter a valid name for the "_s + FileType, u"Invalid Name!"_s, Icon::Exclamation);
        return QString();
    }
    // Folders count as well as files, so a folder of that name also blocks the rename.
    if (GameEntryExists(FilePath + name)) {
        dialogs().message(
            u"A "_s + FileType + u" named '"_s + name + u"' already exsists in '"_s + FilePath + u"'"_s,
            u"Can't rename "_s + FileType, Icon::Exclamation);
        return QString();
    }
    // The old name is checked too, because it comes from the box text. The order matters: the
    // plain name test must pass before the name is joined to the folder.
    if (!IsPlainItemName(oldName) || !GameFileExists(FilePath + oldName)
        || !renameIn(FilePath, oldName, name)) {
        dialogs().message(u"Error renaming "_s + FileType, u"Error renaming "_s + FileType, Icon::Error);
        return QString();
    }
    return name;
}

// True only when the file was removed. A missing file, a "No" and a failed removal all give false,
// and the box then keeps its text.
bool DeleteFile(const QString &FName, const QString &FilePath, const QString &FileType)
{
    if (FilePath.isEmpty()) {
        dialogs().message(u"Unable to find "_s + FileType + u" "_s + FName,
            u"Cant Find "_s + FileType + u" "_s + FName, Icon::Information);
        return false;
    }
    // A name that is not plain gets no path and no Trash note. The question is still asked, but a
    // "Yes" then leads to the error message without removeFile being called.
    const bool plain = IsPlainItemName(FName);
    const QString path = plain ? GameFilePath(FilePath + FName) : QString();
    // Asked once, before the question, so that the text the user agrees to and the way the file is
    // removed rest on the same answer.
    const bool toTrash = plain && platform::trashAvailable();
    const Answer sure = dialogs().message(u"Are you sure you want to delete"_s + kCrLf + u"the "_s + FileType
            + u"  "_s + FName + u"?"_s + (toTrash ? trashList({ path }) : QString()),
        u"Delete "_s + FileType + u"?"_s, Icon::Question, Buttons::YesNo);
    if (sure != Answer::Yes) return false;
    if (!plain || !removeFile(path, toTrash)) {
        dialogs().message(u"Unable to delete"_s + FileType, u"Unable To Delete "_s + FileType, Icon::Error);
        return false;
    }
    return true;
}

void RenameMap(MapShell shell)
{
    MainState state = shell.state();
    const QString map = TrimSpaces(state.mapName);
    // The trimmed name goes back to the shell first, so the box shows the name the messages use,
    // even if the user then cancels.
    if (state.mapName != map) {
        state.mapName = map;
        shell.applyState(state);
    }
    if (map.isEmpty()) {
        noMapSelected();
        return;
    }
    const QString folder = GetFileDir(map + u".bsp"_s, u"maps\\"_s, state.gameDir());
    if (folder.isEmpty() || !GameFileExists(folder + map + u".bsp"_s)) {
        dialogs().message(u"Map '"_s + map + u"' not found"_s + kCrLf + u"Unable to rename"_s,
            u"Unable To Rename Map!"_s, Icon::Information);
        return;
    }

    QString name;
    // Asks again until a name passes every test. Cancelling, an empty name or the old name
    // unchanged leaves the function with nothing renamed.
    for (;;) {
        const std::optional<QString> typed
            = dialogs().input(u"Enter new name for '"_s + map + u"'"_s, u"Rename Map"_s, map);
        if (!typed) return;
        name = TrimSpaces(*typed);
        // This comparison heeds case: "DM1" typed for "dm1" goes on to the lookup below, which
        // ignores case and finds the map itself.
        if (name == map || name.isEmpty()) return;
        // Only a name that stays in the folder is looked up there.
        const bool plain = IsPlainItemName(name);
        if (plain && GameEntryExists(folder + name + u".bsp"_s)) {
            dialogs().message(u"A map named "_s + name + u" aleady exists in"_s + kCrLf + u"'"_s + folder
                    + u".Please use another name"_s,
                u"Map "_s + name + u" already exists"_s, Icon::Information);
            continue;
        }
        // The bare name is looked up as well, so an entry without an extension, such as a folder
        // called "dm2", also rules that name out.
        if (plain && GameEntryExists(folder + name)) {
            dialogs().message(u"A map named '"_s + name + u"' already exsists in '"_s + folder + u"'"_s,
                u"Already Exsits"_s, Icon::Information);
            continue;
        }
        // The only way on to the rename. A name that is not plain skips both lookups above and
        // ends up at the message below; a blank inside the name is refused here as well.
        if (plain && ValidMapName(name) && !name.contains(QLatin1Char(' '))) break;
        dialogs().message(u"A map name can not contain any of the following characters:"_s + kCrLf
                + u"      \\ / : ; * \" ? < > | or a space"_s,
            u"Rename Map"_s, Icon::Error);
    }

    // The map goes first: if it cannot be renamed, the script has not been touched and the two
    // still match.
    if (!renameIn(folder, map + u".bsp"_s, name + u".bsp"_s)) {
        cannotRenameMap(map);
        return;
    }
    if (GameFileExists(folder + map + u".scr"_s)) {
        const Answer script
            = dialogs().message(u"A map script was found for this map, do you want to remane the"_s + kCrLf
                    + u"script file to '"_s + name + u".scr'?"_s,
                app::kTitle, Icon::Question, Buttons::YesNo);
        // The map itself is renamed by now, so the list follows it even when the script stays behind.
        if (script == Answer::Yes && !renameIn(folder, map + u".scr"_s, name + u".scr"_s))
            cannotRenameMap(map);
    }
    showRenamedMap(shell, name);
}

QStringList MapCompanionFiles(const QString &folder, const QString &map)
{
    // An empty result here keeps a name with a separator or wildcard from choosing files to
    // delete.
    if (!IsPlainItemName(map)) return {};
    const QString real = GameFilePath(folder);
    // The dot ends the base name: for "dm1" the prefix "dm1." takes "dm1.bsp" and "DM1.scr" but
    // not "dm10.bsp". A name with more dots, such as "dm1.old.bsp", is taken too.
    const QString prefix = map + QLatin1Char('.');
    QStringList files;
    // Without the Hidden and System flags such files would be left out of the list; the Files flag
    // keeps folders out of a delete.
    const QStringList names = QDir(real).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)) files.append(real + QLatin1Char('/') + name);
    }
    return files;
}

// Deletes the map's loose file, or every file of its base name when DelAllMapFiles is set. The
// list and the box change only once the ".bsp" file is really gone, whatever became of its
// companions.
void DeleteMap(MapShell shell, const Options &options)
{
    const MainState state = shell.state();
    const QString map = state.mapName;
    const QString folder = GetFileDir(map + u".bsp"_s, u"maps\\"_s, state.gameDir());
    const QString bsp = folder + map + u".bsp"_s;
    if (folder.isEmpty() || !GameFileExists(bsp)) {
        dialogs().message(u"Can't find '"_s + map + u".bsp' "_s + kCrLf
                + u"The map must be a seperate .bsp file"_s + kCrLf + u"to be deleted."_s,
            u"Delete Map Error!"_s, Icon::Exclamation);
        return;
    }
    // The list is settled before the question, so the files named in the dialog are the same ones
    // the loop below removes.
    const QStringList files
        = options.DelAllMapFiles != 0 ? MapCompanionFiles(folder, map) : QStringList { GameFilePath(bsp) };
    const bool toTrash = platform::trashAvailable();
    const Answer sure = dialogs().message(u"Are you sure you want to delete the map "_s + kCrLf + u"'"_s + map
            + u"'?"_s + (toTrash ? trashList(files) : QString()),
        u"Confirm Map Deletion"_s, Icon::Question, Buttons::YesNo, 1);
    if (sure != Answer::Yes) return;

    QStringList kept;
    // One failure does not stop the rest; the files that could not be removed are gathered for a
    // single message.
    for (const QString &file : files) {
        if (!removeFile(file, toTrash)) kept.append(QDir::current().relativeFilePath(file));
    }
    if (!kept.isEmpty()) {
        // A file the Trash would not take stays where it is: the user agreed to a Trash, not to less.
        const QString detail
            = toTrash ? kCrLf + kCrLf + u"Not moved to the Trash:"_s + kCrLf + kept.join(kCrLf) : QString();
        dialogs().message(u"Error deleting map '"_s + map + u"'"_s + detail, app::kTitle, Icon::Exclamation);
    }
    // A map that is still there keeps its entry.
    if (GameFileExists(bsp)) return;

    // This copy is taken before the entry is removed. EntryAfterRemoval below needs the old list
    // together with the old index; a list already shortened would give the wrong neighbour.
    const QStringList list = shell.mapList();
    int index = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(map, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    if (index >= 0) shell.removeMapEntry(index);
    // A map that was not in the list has no neighbour to move to, so the box is emptied.
    setMapText(shell, index >= 0 ? EntryAfterRemoval(list, index) : QString());
}

// Gives the entry that takes the removed one's place, or the new last one. From "a", "b", "c",
// index 1 gives "c" and index 2 gives "b". A list of one entry, or an index outside the list,
// gives an empty string.
QString EntryAfterRemoval(const QStringList &list, int index)
{
    if (index < 0 || index >= list.size()) return QString();
    QStringList rest = list;
    rest.removeAt(index);
    if (rest.isEmpty()) return QString();
    return index < rest.size() ? rest.at(index) : rest.last();
}

void cmdRenameMap_Click(MapShell shell)
{
    const MainState state = shell.state();
    const QString text = state.mapName;
    if (text.isEmpty()) {
        noMapSelected();
        return;
    }
    shell.run().log().write(u"renaming file "_s + text + u"..."_s);
    QString renamed;
    // Maps leave from inside the switch, as RenameMap does its own reporting; the code after it
    // handles demos and cinematics alone.
    switch (MapItemKindOf(text)) {
    case MapItemKind::Demo:
        renamed = RenameFile(text, GetFileDir(text, u"demos\\"_s, state.gameDir()), u"demo"_s, u".dm2"_s, 4);
        break;
    case MapItemKind::Cinematic:
        renamed = RenameFile(text, GetFileDir(text, u"video\\"_s, state.gameDir()), u"cin"_s, u".cin"_s, 4);
        break;
    case MapItemKind::Map:
        RenameMap(shell);
        return;
    }
    if (!renamed.isEmpty()) {
        shell.run().log().write(u"\t"_s + text + u" is now "_s + renamed);
        // Only the box text changes here; the map list is not rebuilt as it is after renaming a
        // map.
        setMapText(shell, renamed);
    } else {
        shell.run().log().write(u"\trename canceled"_s);
    }
}

void cmdDeleteMap_Click(MapShell shell, const Options &options)
{
    const MainState state = shell.state();
    const QString text = state.mapName;
    if (text.isEmpty()) {
        noMapSelected();
        return;
    }
    shell.run().log().write(u"Deleting file "_s + text + u"..."_s);
    bool deleted = false;
    // As with renaming, a map returns from inside the switch, so "deleted" speaks only for demos
    // and cinematics.
    switch (MapItemKindOf(text)) {
    case MapItemKind::Demo:
        deleted = DeleteFile(text, GetFileDir(text, u"demos\\"_s, state.gameDir()), u"demo"_s);
        break;
    case MapItemKind::Cinematic:
        deleted = DeleteFile(text, GetFileDir(text, u"video\\"_s, state.gameDir()), u"cin"_s);
        break;
    case MapItemKind::Map:
        DeleteMap(shell, options);
        return;
    }
    if (deleted) {
        shell.run().log().write(u"\t"_s + text + u" deleted"_s);
        // The box is emptied so that it no longer holds the name just deleted; unlike DeleteMap,
        // no neighbour from the list is chosen.
        setMapText(shell, QString());
    } else {
        shell.run().log().write(u"\tdelete canceled"_s);
    }
}
