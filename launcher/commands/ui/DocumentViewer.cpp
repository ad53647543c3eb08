// The document viewer behind the "About" button's right click and F1.
#include "launcher/commands/ui/DocumentViewer.h"

#include "launcher/commands/DocFiles.h"
#include "launcher/commands/ui/frmSelectTextFile.h"
#include "launcher/core/ShellActions.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"

using namespace Qt::StringLiterals;

// Finds the documents of a game directory and lets their number decide what happens; the list
// found here is handed on to frmSelectTextFile.
void ShowTextFile(const QString &gameDir, const DebugLog &log, QWidget *parent)
{
    const QStringList found = FindDocFiles(gameDir);
    if (found.isEmpty()) {
        platform::dialogs().message(u"No Document files found"_s, app::kTitle, platform::Icon::Information);
        return;
    }
    if (found.size() == 1) {
        OpenDocFile(gameDir, found.first());
        return;
    }
    frmSelectTextFile window(gameDir, found, log, parent);
    window.exec();
}

// The directory is taken from the state at each call, so a change of game needs no notice here.
void ShowTextFile(const StateAccess &shell, const DebugLog &log, QWidget *parent)
{
    ShowTextFile(shell.state().gameDir(), log, parent);
}
