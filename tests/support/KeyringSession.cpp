// A child mode inside a private session bus with gnome-keyring.
#include "tests/support/KeyringSession.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace testsupport {

// Starts a private bus through dbus-run-session and runs a shell script in it, which unlocks the
// keyring daemon, waits until it owns its bus name, looks up its pid and then starts this program
// again in the child mode. For the stalled state the daemon is stopped only after those lookups,
// and continued before it is killed, as a stopped process doesn't act on the signal. The child's
// exit code is passed on; 3 can also mean that the keyring did not come up.
ChildResult runUnderKeyring(
    const TempEnv &env, const QString &mode, KeyringState state, const QStringList &args)
{
    // gnome-keyring unlocked by an empty password (it needs the newline).
    const QString script = uR"sh(
printf '\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
i=0
until [ "$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null)" = "(true,)" ]; do
  i=$((i+1)); [ $i -gt 100 ] && { echo "gnome-keyring did not come up"; exit 3; }
  sleep 0.1
done
pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.secrets \
      | sed -n 's/^(uint32 \([0-9][0-9]*\),)$/\1/p')
[ -n "$pid" ] || { echo "no keyring daemon pid"; exit 3; }
mode=$1
state=$2
shift 2
[ "$state" = stalled ] && kill -STOP "$pid"
"$0" --tarvex-child "$mode" "$@"
rc=$?
kill -CONT "$pid" 2>/dev/null
kill "$pid" 2>/dev/null
exit $rc
)sh"_s;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    // Without a display nothing in the session can open a window on the user's screen.
    pe.remove(u"DISPLAY"_s);
    pe.remove(u"WAYLAND_DISPLAY"_s);
    pe.insert(u"TARVEX_TEST_REAL_BUS"_s, u"1"_s);
    const QString runtime = env.root() + u"/run"_s;
    QDir().mkpath(runtime);
    // A runtime folder must belong to its user alone, with mode 0700.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    pe.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    // After "sh -c script" the next argument is $0, here this program's path; mode and state are
    // $1 and $2, and the rest reaches the child.
    return runWrapped(u"dbus-run-session"_s,
        QStringList { u"--"_s, u"sh"_s, u"-c"_s, script, u"{self}"_s, mode,
            state == KeyringState::Stalled ? u"stalled"_s : u"live"_s }
            + args,
        pe);
}

bool keyringToolsMissing(std::string *why)
{
    // Stops at the first missing tool; why is left untouched when all are found.
    for (const QString &tool : { u"dbus-run-session"_s, u"gnome-keyring-daemon"_s, u"gdbus"_s }) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            *why = tool.toStdString() + " is not installed";
            return true;
        }
    }
    return false;
}

} // namespace testsupport
