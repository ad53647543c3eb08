// The window double of the address book and Find Servers windows.
#pragma once

#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/HostBox.h"
#include "launcher/launch/ComString.h"
#include "tests/support/FakeShell.h"

#include <QStringList>

namespace booktest {

using namespace Qt::StringLiterals;

// The shared window double as the address book windows see it: what was asked
// of it, in order, and the join line the Run button composes from the state and
// the book.
class BookShell : public testsupport::FakeShell {
public:
    BookShell()
    {
        onApply = [this] { events.append(u"applyState"_s); };
        onHostChanged
            = [this](bool host) { events.append(host ? u"hostChanged(host)"_s : u"hostChanged(join)"_s); };
        onBringForward = [this](Focus focus) {
            events.append(focus == Focus::HostName ? u"focus cboHostName"_s : u"focus cmdRun"_s);
        };
        onRun = [this] {
            events.append(u"runCommand"_s);
            LaunchSnapshot s;
            s.multiplayer = current.multiplayer;
            s.join = !current.host;
            s.hostName = current.hostName;
            s.addressBook = AddressAliases(*book);
            launched = HowToJoin(s);
        };
    }
    BookShell(const BookShell &) = delete;
    BookShell &operator=(const BookShell &) = delete;

    QStringList events;
    QString launched;
    const AddressBook *book = nullptr;
};

} // namespace booktest
