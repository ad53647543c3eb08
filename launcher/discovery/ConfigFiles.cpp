// Opening and creating config files, and giving a mod the "autoexec.cfg" of
// "base" before a launch.
#include "launcher/discovery/ConfigFiles.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "shared/DebugLog.h"
#include "shared/FileProcs.h"
#include "shared/TextFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Ends lines in the config texts and in the message boxes alike, so changing it changes the bytes
// written to disk.
const QString kCrLf = u"\r\n"_s;

// Gives the backslash form that the FileExists checks take; opening and writing go through
// GamePath instead.
QString joinPath(const QString &dir, const QString &name)
{
    return dir + QLatin1Char('\\') + name;
}

// The result hangs on the current folder, so that must already be the game folder.
QString absoluteGamePath(const QString &dir, const QString &piece)
{
    // An empty answer from GamePath is passed on as empty. Made absolute, it would turn into the
    // current folder's own path, and the callers' isEmpty checks would no longer catch it.
    const QString path = GamePath(dir, piece);
    return path.isEmpty() ? QString() : QDir::current().absoluteFilePath(path);
}

} // namespace

QString SuggestedConfigName(const QString &inDir, const QString &gameDir)
{
    if (!FileExists(joinPath(inDir, u"autoexec.cfg"_s))) return u"autoexec.cfg"_s;
    // With inDir "base", gameDir "ctf" and an autoexec.cfg already in "base", this offers
    // "ctf.cfg", unless that exists there too. With inDir "CTF" the names match ignoring case and
    // the offer is empty.
    if (!FileExists(joinPath(inDir, gameDir + u".cfg"_s)) && gameDir.compare(inDir, Qt::CaseInsensitive) != 0
        && !IsBaseDir(gameDir))
        return gameDir + u".cfg"_s;
    return QString();
}

QString NewConfigText(const QString &name, const QString &date, const QString &alwaysInclude)
{
    QString text = u"//created on "_s + date + kCrLf;
    // The name is compared in lower case, so "AutoExec.cfg" gets the extra line too.
    if (name.toLower() == u"autoexec.cfg"_s && !alwaysInclude.isEmpty()) text += alwaysInclude + kCrLf;
    return text;
}

QString ExecLineText(const QString &name)
{
    // The leading line break keeps the command on its own line when the existing file does not end
    // with one.
    return kCrLf + u"exec "_s + name + kCrLf + kCrLf;
}

QString ConfigDateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

void EditConfig(const QString &confName, const QString &dir2Use)
{
    if (confName.isEmpty()) return;
    const QString dir = dir2Use.isEmpty() ? u"base"_s : dir2Use;
    const QString path = absoluteGamePath(dir, confName);
    // An empty path counts as result 0 and so shares the failure message. The limit of 32 follows
    // the Windows ShellExecute convention, where only larger values mean success.
    const int result = path.isEmpty() ? 0 : ShellOpen(path, QCoreApplication::applicationDirPath());
    if (result <= 32) {
        platform::dialogs().message(u"You need to have notepad installed on your system for"_s + kCrLf
                + u"this to work. If you want to install it go to"_s + kCrLf
                + u"control panel, then 'Add/Remove Programs'"_s + kCrLf + u"then selected 'Windows Setup'"_s
                + kCrLf + u"double click 'Accesories' and tick 'Notepad'"_s + kCrLf + u"Finally press 'OK'"_s,
            u"You Need Notepad"_s, platform::Icon::Information);
    }
}

void NewConfig(
    const QString &inDir, const QString &gameDir, const QString &alwaysInclude, const DebugLog &log)
{
    const std::optional<QString> answer
        = platform::dialogs().input(u"Enter the filename of the new config (*.cfg)"_s, u"Enter Config Name"_s,
            SuggestedConfigName(inDir, gameDir));
    // A cancelled prompt and an empty answer both end here without a message.
    if (!answer || answer->isEmpty()) return;
    QString name = *answer;
    // The ending is added before the checks, so they judge the final name: "test" is checked and
    // created as "test.cfg".
    if (!name.endsWith(u".cfg"_s)) name += u".cfg"_s;
    if (!ValidFileName(name)) {
        platform::dialogs().message(
            name + u" is not a valid file name"_s, u"Invalid File Name!"_s, platform::Icon::Exclamation);
        return;
    }
    if (FileExists(joinPath(inDir, name))) {
        platform::dialogs().message(
            name + u" already exsits in "_s + inDir, u"File Already Exists"_s, platform::Icon::Exclamation);
        return;
    }
    // A folder name that would lead outside the game folder cannot be created in.
    const QString path = absoluteGamePath(inDir, name);
    const QByteArray bytes = platform::encode1252(NewConfigText(name, ConfigDateText(), alwaysInclude));
    // The file appears only once it is complete, so a failed write leaves none:
    // whatever the cause, it could not be created.
    QString reason;
    // An empty path skips the save and leaves reason empty, so the user sees the error but nothing
    // is logged.
    if (path.isEmpty() || !platform::saveFile(path, bytes, platform::FileMode::Shared, &reason)) {
        if (!reason.isEmpty()) log.write(u"\t#"_s + name + u" not created: "_s + reason);
        platform::dialogs().message(u"Error creating "_s + name + u" in "_s + inDir,
            u"Unable To Create File!"_s, platform::Icon::Error);
        return;
    }
    const bool isAutoexec = name.toLower() == u"autoexec.cfg"_s;
    ShellOpen(path);
    const QString autoexec = joinPath(inDir, u"autoexec.cfg"_s);
    // A new autoexec.cfg must not be offered a line that runs itself, and without an autoexec.cfg
    // there is nothing to append to.
    if (isAutoexec || !FileExists(autoexec)) return;
    const platform::Answer add = platform::dialogs().message(
        u"Do you want 'exec "_s + name + u"' added to the autoexec.cfg"_s + kCrLf + u"in "_s + inDir + u"?"_s,
        u"Add To Autoexec.cfg"_s, platform::Icon::Question, platform::Buttons::YesNo);
    if (add != platform::Answer::Yes) return;
    if (!platform::appendText1252(absoluteGamePath(inDir, u"autoexec.cfg"_s), ExecLineText(name))) {
        platform::dialogs().message(
            u"Unable to open 'autoexec.cfg'"_s, u"Cant Open Autoexec.cfg"_s, platform::Icon::Error);
    }
}

// True also covers every case where no copy is needed, so the launch goes on.
bool CopyAutoexecFromBase(const MainState &state, const Options &options, const DebugLog &log)
{
    if (!options.AutoCreateAutoexec) return true;
    log.write(u"\tAutoCreate autoexec.cfg is enabled, checking for autoexec.cfg..."_s);
    const QString dir = state.gameDir();
    if (FileExists(joinPath(dir, u"autoexec.cfg"_s))) return true;
    // When the selected folder is "base" itself, one of these two checks always returns, so the
    // file is never copied onto itself.
    if (!FileExists(u"base\\autoexec.cfg"_s)) return true;
    log.write(u"\tno autoexec.cfg found, copying from base"_s);
    const QString target = GamePath(dir, u"autoexec.cfg"_s);
    // QFile::copy does not overwrite: it fails if the target has appeared since the check above.
    const QString source = GamePath(u"base"_s, u"autoexec.cfg"_s);
    // A FIFO or a device in its place cannot be copied, and opening it would block.
    return !target.isEmpty() && platform::isRegularFile(source) && QFile::copy(source, target);
}
