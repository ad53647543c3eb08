// The launcher's side of the mod control: loading the add-in, the one control, and its guarded calls.
#include "launcher/shell/ModControlHost.h"

#include "addin/ControlFactory.h"
#include "addin/ModControl.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
// Finds the add-in library, has it build the mod control, places that control in the main window
// and passes the launcher's calls on to it. AttachModControl creates the host as a child of the
// window, and this pointer lets the free functions reach it. Those functions first ask whether the
// control serves the current game directory, and give an empty text, 0 or nothing when it does
// not. A failed load leaves the host in place without a control, so callers need no special case.
ModControlHost *g_host = nullptr;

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
    g_host = this;
}

// Only the host that is still current clears the pointer, so destroying an older one does not cut
// off a newer one.
ModControlHost::~ModControlHost()
{
    if (g_host == this) g_host = nullptr;
}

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

QStringList ModControlHost::LibraryCandidates()
{
    return { QCoreApplication::applicationDirPath() + u"/"_s + LibraryFileName(),
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/tarvex/"_s + LibraryFileName() };
}

// Files that do not exist are passed over silently. Each loader is a child of the host; one that
// fails is deleted, and one whose library lacks the control is kept. The failure text is gathered
// in a local because CreateFrom writes m_failure itself.
bool ModControlHost::Load(const QStringList &libraries, QWidget *parent)
{
    QString failure;
    for (const QString &path : libraries) {
        if (!QFileInfo::exists(path)) continue;
        auto *loader = new QPluginLoader(path, this);
        QObject *instance = loader->instance();
        if (!instance) {
            WriteLog(u"#Add-in library '"_s + path + u"' not loaded: "_s + loader->errorString());
            // Only the first load failure is kept, while a library without the control replaces it
            // further down. If A does not load and B lacks the control, the user reads about B; in
            // the reverse order B is still the one that loaded.
            if (failure.isEmpty()) failure = NotLoadedMessage(path);
            delete loader;
            continue;
        }
        if (CreateFrom(instance, parent, path)) {
            m_loader = loader;
            return true;
        }
        WriteLog(u"#Add-in library '"_s + path + u"' has no "_s + kModControlClass);
        failure = m_failure;
        // The library stays loaded: unloading code that may have made objects is not safe.
    }
    // If no file existed at all, the message names the first candidate, or the bare library name
    // when the list is empty.
    m_failure = failure.isEmpty() ? NotLoadedMessage(libraries.value(0, LibraryFileName())) : failure;
    return false;
}

// A null object, an object that is no factory and a widget that is no ModControl all end in the
// same failure. In the last case the widget is deleted, which also takes it out of its parent; in
// the others the delete does nothing. The members for the control are set only on success.
bool ModControlHost::CreateFrom(QObject *pluginInstance, QWidget *parent, const QString &libraryPath)
{
    auto *factory = qobject_cast<ControlFactory *>(pluginInstance);
    QWidget *widget = factory ? factory->CreateControl(kModControlClass, parent) : nullptr;
    ModControl *control = qobject_cast<ModControl *>(widget);
    if (!control) {
        delete widget;
        m_failure = NoControlMessage(libraryPath);
        return false;
    }
    m_widget = widget;
    m_control = control;
    m_failure.clear();
    return true;
}

// Both members point at the same object, but only m_widget is a QPointer and turns null when the
// widget is destroyed, for instance together with its page. Testing it first keeps the plain
// m_control from being used after that, so calls should come through here.
ModControl *ModControlHost::Control() const
{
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

ModControlHost *ModHost()
{
    return g_host;
}

bool ModControlServes(const QString &modDir, const QString &currentGameDir)
{
    // "CTF" and "ctf" match, while "ctf" and "ctf " do not.
    return modDir.toLower() == currentGameDir.toLower();
}

namespace {
// The one gate for the functions below: it needs a host, a live control and a matching directory,
// and answers null otherwise.
ModControlHost *ServingHost(const QString &currentGameDir)
{
    ModControlHost *host = ModHost();
    return host && host->Serves(currentGameDir) ? host : nullptr;
}
} // namespace

QString ComStringMODBeforeMap(const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(currentGameDir);
    // The blanks on both sides keep the text apart from its neighbours on the command line. They
    // are added even when the control has nothing to say, whereas a mod that is not served adds
    // nothing at all.
    return host ? u" "_s + host->ComLineBeforeMap() + u" "_s : QString();
}

QString ComStringMODAftereMap(const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(currentGameDir);
    return host ? u" "_s + host->ComLineAfterMap() + u" "_s : QString();
}

QString MODcfgBeforeMap(const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(currentGameDir);
    return host ? host->ServerCFGFileBeforeMap() : QString();
}

QString MODcfgAfterMap(const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(currentGameDir);
    return host ? host->ServerCFGFileAfterMap() : QString();
}

double MODDMFlags(const QString &currentGameDir)
{
    ModControlHost *host = ServingHost(currentGameDir);
    return host ? host->DMFlags() : 0.0;
}

void MODStartGame(const QString &currentGameDir)
{
    if (ModControlHost *host = ServingHost(currentGameDir)) host->StartGame();
}

namespace {
struct Placement {
    QTabWidget *tabs = nullptr;
    QWidget *page = nullptr;
};

Placement FindPlacement(QWidget *main)
{
    Placement p;
    p.tabs = main->findChild<QTabWidget *>(u"tabGameType"_s);
    p.page = main->findChild<QWidget *>(u"ModControlPage"_s);
    // The page with the expected name is preferred; failing that, index 1 is the second tab, which
    // exists only when the count is above 1. Either member may still be null afterwards.
    if (!p.page && p.tabs && p.tabs->count() > 1) p.page = p.tabs->widget(1);
    return p;
}

// The control fills the second tab's page; without it the tab goes and the user is told once.
void Place(QWidget *main, ModControlHost *host, const Placement &p, bool created)
{
    if (!created) {
        // indexOf gives -1 for a page that is not in these tabs, and then nothing is removed.
        // removeTab takes the tab away without deleting the page.
        if (p.tabs && p.page && p.tabs->indexOf(p.page) >= 0) p.tabs->removeTab(p.tabs->indexOf(p.page));
        platform::dialogs().message(host->FailureMessage(), app::kTitle, platform::Icon::Exclamation);
        return;
    }
    QWidget *control = host->ControlWidget();
    if (p.page) {
        // A widget can have only one layout, so an existing one is reused.
        if (!p.page->layout()) {
            auto *layout = new QVBoxLayout(p.page);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        p.page->layout()->addWidget(control);
    } else {
        // With no page the control's parent is the main window itself, where it would lie over the
        // other boxes. Hidden, it still answers the host's calls.
        control->hide();
    }
    // clicked, not toggled: only the user's clicks count, after the window's own handlers.
    for (int i = 0; i < 2; ++i) {
        // Button 0 means hosting and button 1 joining. With the host as context object, Qt drops
        // the connection when the host is destroyed.
        if (auto *option = main->findChild<QAbstractButton *>(u"optHost(%1)"_s.arg(i)))
            QObject::connect(option, &QAbstractButton::clicked, host, [host, i] { host->Server(i == 0); });
    }
}
} // namespace

// One control per main window, however often start-up asks.
static bool Attached(QWidget *main)
{
    // A host whose load failed counts as well, so a second call shows no second message.
    return ModHost() && ModHost()->parent() == main;
}

void AttachModControl(QWidget *main)
{
    AttachModControl(main, ModControlHost::LibraryCandidates());
}

void AttachModControl(QWidget *main, const QStringList &libraries)
{
    if (!main || Attached(main)) return;
    auto *host = new ModControlHost(main);
    // The placement is worked out before loading because the control is created with the page as
    // its parent, or the main window if there is no page.
    const Placement p = FindPlacement(main);
    Place(main, host, p, host->Load(libraries, p.page ? p.page : main));
}

void AttachModControl(QWidget *main, QObject *pluginInstance, const QString &libraryPath)
{
    if (!main || Attached(main)) return;
    auto *host = new ModControlHost(main);
    const Placement p = FindPlacement(main);
    Place(main, host, p, host->CreateFrom(pluginInstance, p.page ? p.page : main, libraryPath));
}
