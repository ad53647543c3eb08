// Map scripts (".scr" beside the maps): opening one in the configured editor and
// creating a new one.
#include "launcher/maps/MapScripts.h"

#include "launcher/core/Options.h"
#include "launcher/maps/MapFiles.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::dialogs;
using platform::Icon;

namespace {

// Turns a script path relative to the game folder into a running editor, and creates an empty
// script before doing the same. NewMapScript checks the folder, asks for the name and checks it,
// writes the file and passes it to OpenMapScript, which calls EditMapScript and reports a false
// return to the user. Paths stay relative, with backslashes, until GameFilePath turns them into
// real ones for the file system or the editor.
const QString kCrLf = u"\r\n"_s;

// Every part of a game-relative folder is one plain name, so the folder stays in the game folder.
bool isGameFolder(const QString &windowsFolder)
{
    // The name test comes first, so a folder it refuses is never looked up on disk.
    return IsGameFolderPath(windowsFolder) && QFileInfo(GameFilePath(windowsFolder)).isDir();
}

// A bare program name is looked up on the search path; anything else is a path.
QString programPath(const QString &program)
{
    // An empty result means "no such program" to EditMapScript, so an empty setting ends there as
    // a failed start.
    if (program.isEmpty()) return QString();
    if (!program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\')))
        return QStandardPaths::findExecutable(program);
    // With either kind of slash the setting counts as a path: "tools\edit.exe" goes through
    // GameFilePath, while "edit.exe" is searched for.
    const QFileInfo info(GameFilePath(program));
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

} // namespace

EditorCommand MapScriptEditorCommand(const QString &editorSetting, const QString &scriptPath)
{
    QString program = editorSetting;
#ifndef Q_OS_WIN
    // The whole setting is compared, ignoring case: "Notepad.EXE" is replaced, but the same name
    // with a folder before it is kept.
    if (program.compare(kDefaultMapScriptEditor, Qt::CaseInsensitive) == 0) program = u"xdg-open"_s;
#endif
    return { program, { scriptPath } };
}

bool EditMapScript(const Options &options, const QString &MapScriptFile)
{
    const QString script = QFileInfo(GameFilePath(MapScriptFile)).absoluteFilePath();
    const EditorCommand command = MapScriptEditorCommand(options.MapScriptEditor, script);
    const QString program = programPath(command.program);
    if (program.isEmpty()) return false;
    // True means the process was started; nothing is known of how the editor fares afterwards.
    return QProcess::startDetached(program, command.arguments, QDir::currentPath());
}

void OpenMapScript(const Options &options, const QString &MapScriptFile)
{
    if (EditMapScript(options, MapScriptFile)) return;
    dialogs().message(u"Unable to start the map script editor '"_s + options.MapScriptEditor + u"'"_s + kCrLf
            + u"to open '"_s + MapScriptFile + u"'"_s,
        u"Unable To Open Map Script"_s, Icon::Exclamation);
}

void NewMapScript(const Options &options, const QString &MapScriptDir, const QString &mapBoxText)
{
    const QString &folder = MapScriptDir;
    if (!isGameFolder(folder)) {
        dialogs().message(u"Unable to create map script, directory '"_s + folder + u"' does not exist"_s,
            u"Directory does not exist"_s, Icon::Information);
        return;
    }
    QString suggestion = mapBoxText + u".scr"_s;
    // With "dm1" in the map box the suggestion is "dm1.scr"; if that exists the field starts
    // empty, so accepting the default does not lead straight to the overwrite question.
    if (GameEntryExists(folder + QLatin1Char('\\') + suggestion)) suggestion.clear();
    const std::optional<QString> typed
        = dialogs().input(u"Enter the name of this map script"_s, u"Enter Map Script Name"_s, suggestion);
    // Cancel gives no value and OK may give an empty one; both end here without a message.
    if (!typed || typed->isEmpty()) return;
    QString name = *typed;
    // "dm1" becomes "dm1.scr" and "dm1.SCR" stays as typed, but "dm1.bsp" becomes "dm1.bsp.scr".
    if (!name.toLower().endsWith(u".scr"_s)) name += u".scr"_s;
    // The name is joined to the folder: it must stay in it.
    if (!IsPlainItemName(name)) {
        dialogs().message(
            u"You need to enter a valid name for the map script"_s, u"Invalid Name!"_s, Icon::Exclamation);
        return;
    }
    const QString path = folder + QLatin1Char('\\') + name;
    if (GameEntryExists(path)) {
        const Answer overwrite
            = dialogs().message(u"The file "_s + name + u" already exists!"_s + kCrLf + u"Overwrite?"_s,
                u"Overwrite file?"_s, Icon::Question, Buttons::YesNo);
        // Any answer but Yes leaves the existing script untouched and opens nothing.
        if (overwrite != Answer::Yes) return;
    }
    // Written before the editor starts, so a failed write ends with its own message and no editor.
    if (!platform::writeText1252(GameFilePath(path), QString())) {
        dialogs().message(u"Unabel to create '"_s + name + u"' in '"_s + folder + u"'"_s + kCrLf
                + u"Check that the drive is not full"_s,
            u"Unable To Create File"_s, Icon::Error);
        return;
    }
    OpenMapScript(options, path);
}
