// The host box of the main window: its history of typed host names with the
// book's aliases listed after it, the alias lookup, its tooltips and the
// clear/restore button, and joining a server picked from a list.
#pragma once

#include "launcher/addressbook/AddressBook.h"
#include "launcher/core/AddressAlias.h"
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"

#include <QStringList>

// The first entry whose alias equals text ignoring case; nullptr when none does.
const AddressEntry *FindAlias(const AddressBook &book, const QString &text);
// The address of the alias text names, or text itself.
QString AliasAddress(const AddressBook &book, const QString &text);
// The book as the join rule (AddressToUse) looks aliases up in it, in book order.
QList<AddressAlias> AddressAliases(const AddressBook &book);

// The host box list with every non-empty alias appended.
QStringList UpdateAddressCombo(const QStringList &list, const AddressBook &book);
// The host box list without every entry equal, ignoring case, to an alias.
QStringList RemoveAddressHosts(const QStringList &list, const AddressBook &book);
// Adds a newly typed host name (not an alias) to the history once, in the case
// first typed; the box text stays as it is.
void CheckHost(MainState &state, const AddressBook &book);
// Leaving the host box: the text loses its outer blanks, then CheckHost.
void HostBoxLostFocus(MainState &state, const AddressBook &book);

struct HostToolTips {
    QString clearButton; // cmdClearHost
    QString hostBox; // cboHostName
};
// The tooltips for the host box text as it stands (empty: no tooltip).
HostToolTips HostBoxToolTips(
    const QString &hostText, const WindowLeftovers &options, const AddressBook &book);
// The clear button: a box with text is emptied and the text kept in
// OldcboHostName; an empty box gets OldcboHostName back (which keeps its value).
void ClearOrRestoreHost(MainState &state, WindowLeftovers &options);

// What joining a server picked from a list asks of the window.
using JoinShell = ShellParts<StateAccess, WindowPresence, LaunchSteps, HostLists>;
// A server picked from a list (an alias of the book, a found server's address):
// the host box takes it in join mode, then "Auto Join" launches, or the focus
// goes on to the Run button.
void JoinPicked(JoinShell shell, const QString &host, const UserSettings &options);
