// The parameters box (cboAddidCommand): inserting commands into its text and
// keeping its short history of earlier entries.
#include "launcher/commands/ParametersBox.h"

#include "launcher/core/ShellActions.h"
#include "platform/Dialogs.h"
#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

namespace {

// Plain containment on purpose: the pattern test would read "[", "?" or "*" in
// a custom command as wildcards and miss it (or find it where it is not).
bool holds(const QString &text, const QString &part)
{
    return text.toLower().contains(part.toLower());
}

bool listed(const QStringList &list, const QString &text)
{
    for (const QString &entry : list) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

template <typename Rule> bool onShell(StateAccess &shell, Rule rule)
{
    MainState state = shell.state();
    const MainState before = state;
    const bool result = rule(state);
    if (!(state == before)) shell.applyState(state);
    return result;
}

} // namespace

bool InsertCommand(MainState &state, const QString &command)
{
    if (holds(state.extraParams, command)) {
        platform::dialogs().message(u"'"_s + command + u"' is already in the command line"_s,
            u"Already in command line"_s, platform::Icon::Information);
        return false;
    }
    if (TrimSpaces(state.extraParams).isEmpty())
        state.extraParams = command;
    else
        state.extraParams += u' ' + command;
    return true;
}

bool InsertExecConfig(MainState &state, const QString &displayName)
{
    const QString exec = u"+exec "_s + displayName;
    if (holds(state.extraParams, exec)) {
        platform::dialogs().message(exec + u" is already in the command line"_s, u"Already In Command Line"_s,
            platform::Icon::Information);
        return false;
    }
    if (!state.extraParams.isEmpty()) state.extraParams += u' ';
    state.extraParams += exec;
    return true;
}

void CheckAddCom(MainState &state)
{
    const QString &text = state.extraParams;
    if (text.isEmpty() || listed(state.commandHistory, text)) return;
    QStringList history { text };
    for (const QString &entry : std::as_const(state.commandHistory)) {
        if (history.size() >= kCommandHistoryMax) break;
        // A hand-edited store may hold the same entry twice; the box lists it once.
        if (!entry.isEmpty() && !listed(history, entry)) history.append(entry);
    }
    state.commandHistory = history;
}

void CheckAddComOnLeave(MainState &state)
{
    state.extraParams = TrimSpaces(state.extraParams);
    CheckAddCom(state);
}

bool InsertCommand(StateAccess &shell, const QString &command)
{
    return onShell(shell, [&](MainState &s) { return InsertCommand(s, command); });
}

bool InsertExecConfig(StateAccess &shell, const QString &displayName)
{
    return onShell(shell, [&](MainState &s) { return InsertExecConfig(s, displayName); });
}

void CheckAddCom(StateAccess &shell)
{
    onShell(shell, [](MainState &s) {
        CheckAddCom(s);
        return true;
    });
}

void CheckAddComOnLeave(StateAccess &shell)
{
    onShell(shell, [](MainState &s) {
        CheckAddComOnLeave(s);
        return true;
    });
}
