// How hard the finder's queries try, and how fast they go out.
#pragma once

#include "launcher/serverstatus/ServerStatus.h"

struct SweepLimits {
    // The tries and their timeout, as for the address book (two tries of 1.5 s).
    StatusLimits status;
    // Requests sent in one go, then the event loop runs again: 1,000 servers go
    // out in about 30 ms, and their replies never pile up past the socket's buffer.
    int burst = 64;
    int tickMs = 2;
    // Servers asked in one refresh; more are given up as "too many servers".
    int maxServers = 65536;
};
