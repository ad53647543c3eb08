// The process-wide dialogs seam.
#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"

namespace platform {

namespace {

Dialogs *g_override = nullptr;

} // namespace

Dialogs &dialogs()
{
    if (g_override) return *g_override;
    static QtDialogs real;
    return real;
}

void setDialogs(Dialogs *d)
{
    g_override = d;
}

} // namespace platform
