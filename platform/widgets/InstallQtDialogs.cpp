// Makes the Qt message boxes, input boxes and file dialogs the program's dialogs.
#include "platform/widgets/InstallQtDialogs.h"

#include "platform/widgets/QtDialogs.h"

namespace platform {

void installQtDialogs()
{
    static QtDialogs real;
    installDialogs(&real);
}

} // namespace platform
