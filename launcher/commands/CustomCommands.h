// The custom commands of the insert-command menu (mnuRMB_UserCom(0..20)) and
// their place in the settings store, section "UserMenu".
#pragma once

#include "launcher/core/Options.h"
#include "platform/SettingsStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The caption an item has before anything was stored in it.
inline const QString kUnsetCustomCommand = QStringLiteral("UserCommand");

// The fixed run of custom items; Options::CustomCommandCount says how many
// of them are in use.
struct CustomCommands {
    std::array<QString, kMaxCustomCommands> caption;
    std::array<bool, kMaxCustomCommands> shown {};

    CustomCommands() { caption.fill(kUnsetCustomCommand); }

    // The commands in use, in menu order (what the editor lists).
    QStringList commands(const Options &options) const;
    // The editor's "OK": the list becomes the commands and their count.
    void setCommands(Options &options, const QStringList &list);

    friend bool operator==(const CustomCommands &, const CustomCommands &) = default;
};

// Reads "Number" (forgiving conversion) and "Item 0" ... into options and
// commands. False, with both left as they were, when "Number" is no count the
// menu can hold; the caller reports the failed load.
bool LoadCustomCommands(Options &options, CustomCommands &commands);
// "Number", then "Item" + index for every item in use, for the one write of the
// settings at shutdown.
QList<platform::SettingsStore::Entry> CustomCommandEntries(
    const Options &options, const CustomCommands &commands);
bool SaveCustomCommands(const Options &options, const CustomCommands &commands);
