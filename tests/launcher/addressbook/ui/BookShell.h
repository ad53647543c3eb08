// The main window as the address book windows see it: a state, and a record of
// what was asked of it in order.
#pragma once

#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/HostBox.h"
#include "launcher/core/ShellActions.h"
#include "launcher/launch/ComString.h"

#include <QStringList>

namespace booktest {

using namespace Qt::StringLiterals;

// The Run button composes the join line from the state and the book.
class FakeShell : public ShellActions {
public:
    MainState state() const override { return current; }
    void applyState(const MainState &s) override
    {
        current = s;
        events.append(u"applyState"_s);
    }
    void endProgram() override { ended = true; }
    bool programEnded() const override { return ended; }
    bool interfaceHidden() const override { return false; }
    void runCommand() override
    {
        events.append(u"runCommand"_s);
        LaunchSnapshot s;
        s.multiplayer = current.multiplayer;
        s.join = !current.host;
        s.hostName = current.hostName;
        s.addressBook = AddressAliases(*book);
        launched = HowToJoin(s);
    }
    void findGame() override { }
    void stateLoaded() override { }
    void hostChanged(bool host) override
    {
        events.append(host ? u"hostChanged(host)"_s : u"hostChanged(join)"_s);
    }
    void bringForward(Focus focus) override
    {
        events.append(focus == Focus::HostName ? u"focus cboHostName"_s : u"focus cmdRun"_s);
    }

    MainState current;
    QStringList events;
    QString launched;
    bool ended = false;
    const AddressBook *book = nullptr;
};

} // namespace booktest
