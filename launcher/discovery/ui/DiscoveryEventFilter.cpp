// Calls back on one kind of event of a watched control (leaving the mod box,
// releasing the right button over "Edit Config") without subclassing it.
#include "launcher/discovery/ui/DiscoveryEventFilter.h"

DiscoveryEventFilter::DiscoveryEventFilter(QObject *watched, std::function<bool(QEvent *)> handler)
    : QObject(watched)
    , handler_(std::move(handler))
{
    watched->installEventFilter(this);
}

bool DiscoveryEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A message box shown by the handler must not run the handler again.
    if (busy_ || watched != parent()) return false;
    busy_ = true;
    const bool consumed = handler_(event);
    busy_ = false;
    return consumed;
}
