// Every setting kept between runs in the per-user settings store: LoadStuff and SaveStuff.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class AddressBook;
class DebugLog;
class ModControlHost;
class RunContext;
struct CustomCommands;
struct MainState;
struct Options;
struct SettingsSession;

// The four forms a value takes in the store, plus the two special rows.
enum class StoredForm {
    SpacedNumber, // " 1", " 0", "-1"
    PlainNumber, // "1", "10"
    TruthText, // "True", "False"
    Text, // as it stands
    AlwaysZero, // the first-run marker: every save writes "0"
    Secret, // kept in the secret store, not in the plain settings
};

// A 16-bit number with one leading space when it is not negative.
QString SpacedNumber(int value);
// A well-formed number, blanks around it ignored; empty when it is none or
// does not fit 16 bits.
std::optional<int16_t> ReadStoredNumber(const QString &text);
// The leading number of the text, 0 when there is none; empty when it does
// not fit 16 bits.
std::optional<int16_t> ReadForgivingNumber(const QString &text);
// "True", "False" (any case) or any number, 0 being false.
std::optional<bool> ReadTruthText(const QString &text);
// The check-box state 0, 1 or 2 in the text; empty for anything else.
std::optional<int> ReadCheckState(const QString &text, bool forgiving = false);

// The multiplayer password's key in the secret store, under the application title.
inline const QString kPasswordSecretKey = QStringLiteral("Password");
// A launch or a profile needed the stored password, and the keyring did not hand it over in time.
inline const QString kPasswordNotReadTitle = QStringLiteral("Password Not Read");
inline const QString kPasswordNotReadText
    = QStringLiteral("The stored password has not come from the keyring (it may be locked, waiting for "
                     "its own password).\r\nUnlock the keyring, or type the password in the Password box, "
                     "then try again.");

// Reads every setting into the window's state and the option settings, then the
// mod control's data. A value that cannot be converted stops the reading with a
// message (false); what was read before it stays. options records what was read
// (SettingsRead, SettingsLoadStopped, ModControlLoaded) for SaveStuff.
// The custom commands go into commands when given.
bool LoadStuff(const DebugLog &log, MainState &state, Options &options, ModControlHost *modControl,
    CustomCommands *commands = nullptr);
// Writes every setting back, unless "/dontsave" or "/noio" is among run's switches. The host
// history is stored without the address book's aliases when a book is given.
// After a load that stopped, only what was read is written (the stored rest
// stays), and the mod control's SaveData only follows its LoadData; nothing is
// written over a settings file that CheckSettingsReadable found unreadable. A
// write that fails leaves the old file and is told once, naming file and reason.
void SaveStuff(const RunContext &run, const MainState &state, const Options &options,
    ModControlHost *modControl, const CustomCommands *commands = nullptr, const AddressBook *book = nullptr);

// Before LoadStuff at start-up: false, after one message naming the file and
// the reason, when the settings file is there but cannot be read; saving is
// then off for the run (Options::SettingsUnreadable), so the file is kept.
// A file with lines that hold no setting (a save would leave them out) is kept
// beside itself first, and the user told once, naming both files; when that
// copy cannot be made, the file counts as unreadable.
bool CheckSettingsReadable(SettingsSession &session, const DebugLog &log);

inline const QString kSettingsUnreadableTitle = QStringLiteral("Settings Not Read");
inline const QString kSettingsNotSavedTitle = QStringLiteral("Settings Not Saved");
inline const QString kSettingsKeptTitle = QStringLiteral("Settings File Damaged");
inline const QString kPasswordNotStoredTitle = QStringLiteral("Password Not Saved");
// The messages of an unreadable settings file and of a failed save.
QString SettingsUnreadableText(const QString &file, const QString &reason);
QString SettingsNotSavedText(const QString &file, const QString &reason);
// The secret store's file was refused (a FIFO, a device, a link to one).
QString PasswordNotStoredText(const QString &file, const QString &reason);
// lines: the file's lines that hold no setting, counted from 1.
QString SettingsKeptText(const QString &file, const QString &copy, const QList<int> &lines);
// "3", "3 and 7", "3, 7 and 9"; the first ten, then "and N more".
QString LineNumbersText(const QList<int> &lines);
