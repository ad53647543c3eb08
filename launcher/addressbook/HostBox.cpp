// The host box: history, alias lookup, tooltips, the clear/restore button and
// a server picked from a list.
#include "launcher/addressbook/HostBox.h"

#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// The result points into the book's own list, so use it before the book changes. An empty text
// matches an entry with an empty alias; callers for whom that is wrong test for empty first.
const AddressEntry *FindAlias(const AddressBook &book, const QString &text)
{
    for (const AddressEntry &e : book.AddressEntries()) {
        if (sameText(e.Alias, text)) return &e;
    }
    return nullptr;
}

// One lookup only: if the address found is itself the alias of another entry, it is not followed
// further.
QString AliasAddress(const AddressBook &book, const QString &text)
{
    const AddressEntry *e = FindAlias(book, text);
    return e ? e->Address : text;
}

QList<AddressAlias> AddressAliases(const AddressBook &book)
{
    QList<AddressAlias> aliases;
    for (const AddressEntry &e : book.AddressEntries())
        aliases.append(AddressAlias { e.Alias, e.Address });
    return aliases;
}

QStringList UpdateAddressCombo(const QStringList &list, const AddressBook &book)
{
    QStringList result = list;
    for (const AddressEntry &e : book.AddressEntries()) {
        if (!e.Alias.isEmpty()) result.append(e.Alias);
    }
    return result;
}

QStringList RemoveAddressHosts(const QStringList &list, const AddressBook &book)
{
    QStringList result = list;
    // Runs from the end because removeAt moves the later items down; going forward would skip the
    // item after each removed one.
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        if (FindAlias(book, result.at(i))) result.removeAt(i);
    }
    return result;
}

void CheckHost(MainState &state, const AddressBook &book)
{
    const QString typed = state.hostName;
    if (typed.isEmpty()) return;
    // An alias is already listed through the book, so it leaves the history untouched.
    if (FindAlias(book, typed)) return;
    // The aliases are taken out and put back at the end, which keeps them behind the typed names.
    // With the alias Home, a history of "a", "Home" and a newly typed "b" becomes "a", "b",
    // "Home".
    QStringList list = RemoveAddressHosts(state.hostHistory, book);
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (TrimSpaces(list.at(i)).isEmpty()) list.removeAt(i);
    }
    bool listed = false;
    for (const QString &entry : std::as_const(list)) {
        if (sameText(entry, typed)) {
            listed = true;
            break;
        }
    }
    if (!listed) list.append(typed);
    state.hostHistory = UpdateAddressCombo(list, book);
    state.hostName = typed;
}

void HostBoxLostFocus(MainState &state, const AddressBook &book)
{
    state.hostName = TrimSpaces(state.hostName);
    CheckHost(state, book);
}

HostToolTips HostBoxToolTips(const QString &hostText, const WindowLeftovers &options, const AddressBook &book)
{
    HostToolTips tips;
    if (!hostText.isEmpty())
        tips.clearButton = u"Clear the host name"_s;
    else if (!options.OldcboHostName.isEmpty())
        tips.clearButton = u"Restore the host name to '"_s + options.OldcboHostName + u"'"_s;
    // An empty box must not be looked up, since it would match an entry with an empty alias and
    // show that entry's address.
    const AddressEntry *e = hostText.isEmpty() ? nullptr : FindAlias(book, hostText);
    if (e) tips.hostBox = u"Server address = "_s + e->Address;
    return tips;
}

void ClearOrRestoreHost(MainState &state, WindowLeftovers &options)
{
    // The two branches make the button a toggle: the first click stores and empties, the next
    // brings the same text back.
    if (!state.hostName.isEmpty()) {
        options.OldcboHostName = state.hostName;
        state.hostName.clear();
    } else {
        state.hostName = options.OldcboHostName;
    }
}

void JoinPicked(JoinShell shell, const QString &host, const UserSettings &options)
{
    MainState state = shell.state();
    state.hostName = host;
    state.host = false;
    // The new host and mode are applied before the calls below, so that whatever they trigger
    // finds the picked server in the window's state.
    shell.applyState(state);
    shell.hostChanged(false);
    shell.bringForward(WindowPresence::Focus::HostName);
    if (options.AutoJoin != 0)
        shell.runCommand();
    else
        shell.bringForward(WindowPresence::Focus::RunButton);
}
