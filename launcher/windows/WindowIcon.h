// The program's icon on every window it opens.
#pragma once

#include <QIcon>

// The program icon at every size it is drawn in, from the compiled-in resource,
// so the windows have it also when the program is run from its build folder.
QIcon ProgramIcon();

// Makes ProgramIcon() the application's window icon and names the desktop entry,
// through which Wayland compositors and task bars find the installed icon.
// Call once, after the QApplication is made.
void InstallWindowIcon();
// The same at start-up: the desktop entry is named now (desktops that find the
// icon through it show it at once), the icon's six sizes are decoded on a thread
// of their own (with Qt's first scan of its image plug-ins) while the window is
// built, and the icon goes on every window a moment after the first frame.
void InstallWindowIconSoon();
