// A test's child mode run in a private session bus whose Secret Service is a real
// gnome-keyring: unlocked (live) or stopped so that it owns its name and never
// answers (stalled), as a keyring waiting on a prompt nobody answers.
#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempEnv.h"

#include <QString>
#include <QStringList>
#include <string>

namespace testsupport {

enum class KeyringState { Live, Stalled };

ChildResult runUnderKeyring(
    const TempEnv &env, const QString &mode, KeyringState state, const QStringList &args = {});
// True, with the reason, when a program runUnderKeyring needs is not installed.
bool keyringToolsMissing(std::string *why);

} // namespace testsupport
