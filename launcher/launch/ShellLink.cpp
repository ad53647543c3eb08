// The launch code's view of the main window's life: ending the program and its state.
#include "launcher/launch/ShellLink.h"

#include <QVariant>
#include <QWidget>

#include "launcher/shell/frmMain.h"

namespace {
// Marks a window that was closed for want of the main form, so that a caller
// running on it still sees the end.
const char kEndedProperty[] = "tarvexEnded";
} // namespace

void EndTheProgram(QWidget *main)
{
    if (frmMain *f = MainForm()) {
        f->EndProgram();
        return;
    }
    if (main) {
        main->setProperty(kEndedProperty, true);
        main->close();
    }
}

bool ProgramEnded(QWidget *main)
{
    if (frmMain *f = MainForm()) return f->Ended();
    return main && main->property(kEndedProperty).toBool();
}

bool InterfaceIsHidden()
{
    if (frmMain *f = MainForm()) return f->InterfaceHidden();
    return false;
}
