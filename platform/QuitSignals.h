// A safety net under the desktop's quit signals (SIGTERM, SIGINT, SIGHUP) for
// the times the event loop cannot answer them: a start-up that is busy or
// blocked in a read.
#pragma once

#include <chrono>

namespace platform {

// Call once, after the handlers that turn the quit signals into events are
// installed. Each signal still reaches that handler first; when the process has
// not ended grace after it, or a second quit signal comes, the process ends as
// the signal's default action would (killed by that signal). A signal without a
// handler ends the process at once; one that is ignored stays ignored (nohup).
void installQuitSignalsFallback(std::chrono::seconds grace = std::chrono::seconds(5));

} // namespace platform
