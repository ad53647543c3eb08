// "--query host[:port]": the status of one server as text, for scripts.
#pragma once

#include <QStringList>
#include <optional>

// For main() before any window is built: nothing when args hold no "--query";
// otherwise prints the status on stdout and answers the exit code: 0 when the
// server answered, 1 when not, 2 when no address follows the switch.
// args may hold the program as its first entry. Needs no display.
std::optional<int> RunStatusQueryCommand(const QStringList &args);
