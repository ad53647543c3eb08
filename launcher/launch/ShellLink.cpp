// The launch code's view of the main window's life: ending the program and its state.
#include "launcher/launch/ShellLink.h"

#include <QVariant>
#include <QWidget>

#if __has_include("launcher/shell/frmMain.h")
#include "launcher/shell/frmMain.h"
#define TARVEX_HAS_FRMMAIN 1
#endif

namespace {
// Marks a window that was closed for want of the main form, so that a caller
// running on it still sees the end.
const char kEndedProperty[] = "tarvexEnded";
} // namespace

void EndTheProgram(QWidget *main)
{
#ifdef TARVEX_HAS_FRMMAIN
    if (frmMain *f = MainForm()) {
        f->EndProgram();
        return;
    }
#endif
    if (main) {
        main->setProperty(kEndedProperty, true);
        main->close();
    }
}

bool ProgramEnded(QWidget *main)
{
#ifdef TARVEX_HAS_FRMMAIN
    if (frmMain *f = MainForm()) return f->Ended();
#endif
    return main && main->property(kEndedProperty).toBool();
}

bool InterfaceIsHidden()
{
#ifdef TARVEX_HAS_FRMMAIN
    if (frmMain *f = MainForm()) return f->InterfaceHidden();
#endif
    return false;
}
