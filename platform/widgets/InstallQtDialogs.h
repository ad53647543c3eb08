// Makes the Qt message boxes, input boxes and file dialogs the program's dialogs.
#pragma once

namespace platform {
void installQtDialogs();
}
