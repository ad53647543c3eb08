// The launcher's side of the mod control: loading the add-in, the one control, and its guarded calls.
#include "launcher/modcontrol/ModControlHost.h"

#include "modcontract/ModControl.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>

using namespace Qt::StringLiterals;

namespace {

// Finds the add-in library, has the caller's creator make one control from it, and passes launcher
// calls on to that control. Load walks the candidate paths and hands each loaded root object to
// CreateFrom, which keeps either the widget with its ModControl interface or a failure text. The
// forwarding methods all fetch the control through Control(), so before a successful load, or once
// the widget is destroyed, they do nothing or give empty values. The free functions at the end add
// a second gate: the control's MODDir must match the current game folder before it is asked for
// anything.
const QString kUnavailable = u"The ReDeMpTiOn bot panel is unavailable."_s;

QString NotLoadedMessage(const QString &path)
{
    return u"The add-in library '"_s + path + u"' could not be loaded."_s + u"\r\n"_s + kUnavailable;
}

QString NoControlMessage(const QString &path)
{
    return u"The add-in library '"_s + path + u"' does not offer the control '"_s + kModControlClass + u"'."_s
        + u"\r\n"_s + kUnavailable;
}
} // namespace

ModControlHost::ModControlHost(QObject *owner)
    : QObject(owner)
{
}

// The loaders go with this object because they are its children. The widget does not: m_widget
// only watches it, so its lifetime is up to whoever parents or deletes it.
ModControlHost::~ModControlHost() = default;

QString ModControlHost::LibraryFileName()
{
#if defined(Q_OS_WIN)
    return u"TarvexAddin.dll"_s;
#elif defined(Q_OS_MACOS)
    return u"libTarvexAddin.dylib"_s;
#else
    return u"libTarvexAddin.so"_s;
#endif
}

// The order is the search order of Load. TARVEX_ADDIN_DIR_FROM_BIN has to be a string literal,
// since it is joined to its neighbours at compile time, and the application object must exist
// before applicationDirPath is asked.
QStringList ModControlHost::LibraryCandidates()
{
    // Beside the program in a build, under the install prefix's library folder once installed.
    return { QCoreApplication::applicationDirPath() + u"/"_s + LibraryFileName(),
        QCoreApplication::applicationDirPath() + u"/" TARVEX_ADDIN_DIR_FROM_BIN "/"_s + LibraryFileName(),
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/tarvex/"_s + LibraryFileName() };
}

bool ModControlHost::Load(const QStringList &libraries, const Creator &create, const DebugLog &log)
{
    QString failure;
    for (const QString &path : libraries) {
        // A candidate that is not there is passed over without a log line or a failure text; only
        // a file that exists can be reported as broken.
        if (!QFileInfo::exists(path)) continue;
        auto *loader = new QPluginLoader(path, this);
        QObject *instance = loader->instance();
        if (!instance) {
            log.write(u"#Add-in library '"_s + path + u"' not loaded: "_s + loader->errorString());
            // Only the first load error is kept for the user, and a text already set by a library
            // without the control stays. The log still gets each one.
            if (failure.isEmpty()) failure = NotLoadedMessage(path);
            delete loader;
            continue;
        }
        if (CreateFrom(instance, create, path)) {
            m_loader = loader;
            return true;
        }
        log.write(u"#Add-in library '"_s + path + u"' has no "_s + kModControlClass);
        // Copied unconditionally, so "no control" outranks an earlier load error. With A broken
        // and B lacking the control, the user reads about B; with A lacking it and B broken, about
        // A.
        failure = m_failure;
        // The library stays loaded: unloading code that may have made objects is not safe.
    }
    // With no failure noted, no candidate existed, and the message names the first path, or the
    // bare file name when the list is empty.
    m_failure = failure.isEmpty() ? NotLoadedMessage(libraries.value(0, LibraryFileName())) : failure;
    return false;
}

bool ModControlHost::CreateFrom(QObject *pluginInstance, const Creator &create, const QString &libraryPath)
{
    // A null root object or an empty creator ends as a null widget and takes the same failure path
    // as a library that does not offer the control.
    QObject *widget = pluginInstance && create ? create(pluginInstance) : nullptr;
    ModControl *control = qobject_cast<ModControl *>(widget);
    if (!control) {
        // What the creator returned is owned here until it is accepted, so an object without the
        // interface is deleted. A control accepted earlier stays in place, as the members are
        // untouched.
        delete widget;
        m_failure = NoControlMessage(libraryPath);
        return false;
    }
    // Both members refer to one object. They must be set together, because only the QPointer
    // notices when that object is deleted.
    m_widget = widget;
    m_control = control;
    m_failure.clear();
    return true;
}

ModControl *ModControlHost::Control() const
{
    // m_control is a plain pointer and would dangle after the widget's destruction, so the
    // QPointer is asked first.
    return m_widget ? m_control : nullptr;
}

bool ModControlHost::Serves(const QString &currentGameDir) const
{
    ModControl *control = Control();
    return control && ModControlServes(control->MODDir(), currentGameDir);
}

void ModControlHost::LoadData()
{
    if (ModControl *control = Control()) control->LoadData();
}

void ModControlHost::SaveData()
{
    if (ModControl *control = Control()) control->SaveData();
}

void ModControlHost::Clear()
{
    if (ModControl *control = Control()) control->Clear();
}

void ModControlHost::AddItem(const QString &item)
{
    if (ModControl *control = Control()) control->AddItem(item, std::nullopt);
}

void ModControlHost::Server(bool host)
{
    if (ModControl *control = Control()) control->Server(host);
}

void ModControlHost::StartGame()
{
    if (ModControl *control = Control()) control->StartGame();
}

QString ModControlHost::MODDir() const
{
    ModControl *control = Control();
    // Empty text can also be the control's own answer; ask Control() to tell the two apart.
    return control ? control->MODDir() : QString();
}

QString ModControlHost::ComLineBeforeMap()
{
    ModControl *control = Control();
    return control ? control->ComLineBeforeMap() : QString();
}

QString ModControlHost::ComLineAfterMap()
{
    ModControl *control = Control();
    return control ? control->ComLineAfterMap() : QString();
}

QString ModControlHost::ServerCFGFileBeforeMap()
{
    ModControl *control = Control();
    return control ? control->ServerCFGFileBeforeMap() : QString();
}

QString ModControlHost::ServerCFGFileAfterMap()
{
    ModControl *control = Control();
    return control ? control->ServerCFGFileAfterMap() : QString();
}

double ModControlHost::DMFlags()
{
    ModControl *control = Control();
    return control ? control->DMFlags() : 0.0;
}

// The whole names must match: "CTF" serves "ctf", but "ctf " with a trailing blank does not. Two
// empty names match as well.
bool ModControlServes(const QString &modDir, const QString &currentGameDir)
{
    return modDir.toLower() == currentGameDir.toLower();
}

namespace {
// Accepts a null host, so callers need no check of their own. A non-null result means that a
// control was present and matched just now.
ModControlHost *ServingHost(ModControlHost *host, const QString &currentGameDir)
{
    return host && host->Serves(currentGameDir) ? host : nullptr;
}
} // namespace

// The blanks keep the contribution apart from its neighbours on the command line. A serving
// control with empty text therefore yields two blanks, while no serving control yields an empty
// string.
QString ComStringMODBeforeMap(ModControlHost *serving, const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(serving, currentGameDir);
    return host ? u" "_s + host->ComLineBeforeMap() + u" "_s : QString();
}

QString ComStringMODAftereMap(ModControlHost *serving, const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(serving, currentGameDir);
    return host ? u" "_s + host->ComLineAfterMap() + u" "_s : QString();
}

// Unlike the command-line pieces, the configuration text is passed on without added blanks.
QString MODcfgBeforeMap(ModControlHost *serving, const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(serving, currentGameDir);
    return host ? host->ServerCFGFileBeforeMap() : QString();
}

QString MODcfgAfterMap(ModControlHost *serving, const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(serving, currentGameDir);
    return host ? host->ServerCFGFileAfterMap() : QString();
}

double MODDMFlags(ModControlHost *serving, const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(serving, currentGameDir);
    return host ? host->DMFlags() : 0.0;
}

void MODStartGame(ModControlHost *serving, const QString &currentGameDir)
{
    if (ModControlHost *host = ServingHost(serving, currentGameDir)) host->StartGame();
}
