// Every setting kept between runs in the per-user settings store: LoadStuff and SaveStuff.
#include "launcher/settings/RegistrySettings.h"

#include "launcher/addressbook/HostBox.h"
#include "launcher/commands/CustomCommands.h"
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "platform/Dialogs.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/NumberText.h"
#include "shared/RunContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QLocale>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Where a setting lives while the program runs: an option or a value of the window.
struct Target {
    // The kind says which one of the following members is filled; the rest stay null or empty.
    // Code must switch on it first, since a null member pointer cannot be followed and an empty
    // std::function throws when called.
    enum Kind { Int16Var, BoolVar, TextVar, StateText, StateFlag } kind;
    int16_t Options::*number = nullptr;
    bool Options::*flag = nullptr;
    QString Options::*text = nullptr;
    // An accessor instead of a member pointer, because some values sit inside a member of the
    // state, such as flags.extraText, where a plain pointer to a MainState member cannot reach.
    std::function<QString &(MainState &)> stateText;
    std::function<bool &(MainState &)> stateFlag;
};

// The overloads of var pick the kind from the option's own type, so a table row cannot pair an
// option with the wrong conversion. An option of another type needs a new kind, and a case for it
// in both writtenValue and applyValue.
Target var(int16_t Options::*v)
{
    return { Target::Int16Var, v, nullptr, nullptr, {}, {} };
}
Target var(bool Options::*v)
{
    return { Target::BoolVar, nullptr, v, nullptr, {}, {} };
}
Target var(QString Options::*v)
{
    return { Target::TextVar, nullptr, nullptr, v, {}, {} };
}
Target textOf(QString MainState::*member)
{
    return { Target::StateText, nullptr, nullptr, nullptr,
        [member](MainState &s) -> QString & { return s.*member; }, {} };
}
// For text nested deeper in the state. The accessor must return a reference into the state it is
// given, since applyValue assigns through it.
Target textOf(std::function<QString &(MainState &)> field)
{
    return { Target::StateText, nullptr, nullptr, nullptr, std::move(field), {} };
}
Target flagOf(bool MainState::*member)
{
    return { Target::StateFlag, nullptr, nullptr, nullptr, {},
        [member](MainState &s) -> bool & { return s.*member; } };
}
// The flag counterpart of the accessor form above, used for the tick boxes kept inside
// state.flags.
Target flagOf(std::function<bool &(MainState &)> field)
{
    return { Target::StateFlag, nullptr, nullptr, nullptr, {}, std::move(field) };
}

// One row serves both directions: readRow and applyValue use it for loading, writtenValue for
// saving. The two must agree, so that whatever writtenValue produces is accepted by applyValue on
// the next start.
struct SettingRow {
    QString section;
    QString key;
    // Mainly decides how the value is written. When reading, it matters for Secret, which is
    // looked up in the secret store first, and for a window flag, which is parsed as a truth text
    // or as a check state.
    StoredForm form;
    // Empty: the value the target holds when loading starts (its design value).
    std::optional<QString> defaultValue;
    Target target;
    // Read with the leading-number conversion instead of the strict one.
    bool forgiving = false;
};

const QString kSettings = u"Settings"_s;
const QString kCrLf = u"\r\n"_s;
const QString kDMFlagsSection = u"DMFlags"_s;
const QString kDownload = u"Settings\\allow download"_s;
const QString kFlood = u"Settings\\flood"_s;
const QString kHostSection = u"cboHostName"_s;
const QString kComSection = u"AddidComand"_s;
const QString kCustomSection = u"UserMenu"_s;
// Slots "Com 0" to "Com 5". The reader looks at these and no further, and the writer blanks those
// the history does not fill.
constexpr int kComHistory = 6;

// Joins word and index with one space, as in "Host 0". Reader and writer both build their keys
// here, so a changed format would leave the stored lists unread.
QString numbered(const QString &word, int index)
{
    return word + QLatin1Char(' ') + QString::number(index);
}

// The settings in the order LoadStuff reads them.
const QList<SettingRow> &settingsTable()
{
    // Built once on the first call and kept for the whole run, which is why findRow may hand out
    // pointers to its rows.
    static const QList<SettingRow> rows = [] {
        using F = StoredForm;
        using O = Options;
        using M = MainState;
        // Order matters: LoadStuff stops at the first row it cannot convert, and every row after
        // that keeps its value in memory and is not written back. Moving a row therefore changes
        // what a broken value earlier in the table holds back.
        QList<SettingRow> t = {
            { kSettings, u"AlwaysSave"_s, F::SpacedNumber, u"-1"_s, var(&O::AlwaysSave) },
            { kSettings, u"CheckAllErrors"_s, F::SpacedNumber, u"-1"_s, var(&O::CheckAllErrors) },
            { kSettings, u"AlwaysIncCommand"_s, F::Text, u""_s, var(&O::AlwaysIncCommand) },
            { kSettings, u"AlwaysExecCFG"_s, F::Text, u""_s, var(&O::AlwaysExecCFG) },
            { kSettings, u"CDLetter"_s, F::Text, u"D:"_s, var(&O::CDLetter) },
            { kSettings, u"MapName"_s, F::Text, u""_s, textOf(&M::mapName) },
            { kSettings, u"MaxPlayers"_s, F::Text, std::nullopt, textOf(&M::maxClients) },
            { kSettings, u"Frag"_s, F::Text, std::nullopt, textOf(&M::fragLimit) },
            { kSettings, u"Time"_s, F::Text, std::nullopt, textOf(&M::timeLimit) },
            { kSettings, u"GameDir"_s, F::Text, u""_s, textOf(&M::modName) },
            { kSettings, u"CheckForMaps"_s, F::SpacedNumber, u"0"_s, var(&O::CheckForMaps) },
            { kSettings, u"AutoJoin"_s, F::SpacedNumber, u"-1"_s, var(&O::AutoJoin) },
            { kSettings, u"Multiplayer"_s, F::SpacedNumber, u"1"_s, flagOf(&M::multiplayer) },
            { kSettings, u"CloseOnRun"_s, F::SpacedNumber, u"1"_s, flagOf(&M::closeOnRun) },
            { kSettings, u"ServerType"_s, F::TruthText, u"0"_s, flagOf(&M::dedicated) },
            { kSettings, u"DelAllMapFiles"_s, F::SpacedNumber, u"-1"_s, var(&O::DelAllMapFiles) },
            { kSettings, u"FirstRun"_s, F::AlwaysZero, u"1"_s, var(&O::FirstRun) },
            { kSettings, u"AddIDMaps"_s, F::SpacedNumber, u"-1"_s, var(&O::AddIDMaps) },
            { kSettings, u"UsePassword"_s, F::SpacedNumber, u"0"_s, flagOf(&M::usePassword), true },
            { kSettings, u"Password"_s, F::Secret, u""_s, textOf(&M::password) },
            { kSettings, u"AutoCreate autoexec.cfg"_s, F::TruthText, u"-1"_s, var(&O::AutoCreateAutoexec) },
            { kSettings, u"Use Port"_s, F::PlainNumber, std::nullopt, flagOf(&M::usePort) },
            { kSettings, u"Port"_s, F::Text, std::nullopt, textOf(&M::port) },
            { kSettings, u"MapScriptEditor"_s, F::Text, kDefaultMapScriptEditor, var(&O::MapScriptEditor) },
        };
        // The index is captured by value, so each row keeps its own flag after the loop has ended.
        // With no default text, a flag that is not stored stays as the state has it.
        for (int i = 0; i < kDMFlagCount; ++i)
            t.append({ kDMFlagsSection, u"Flag"_s + QString::number(i), F::SpacedNumber, std::nullopt,
                flagOf([i](MainState &s) -> bool & { return s.flags.ticked[static_cast<size_t>(i)]; }) });
        // The key text must match the one in saveOrder letter for letter. A respelled key would
        // miss the value already stored, and SaveStuff would pass over the row.
        t.append({ kDMFlagsSection, u"ExraFlag"_s, F::SpacedNumber, std::nullopt,
            flagOf([](MainState &s) -> bool & { return s.flags.extraTicked; }) });
        t.append({ kDMFlagsSection, u"ExraFlagVale"_s, F::Text, std::nullopt,
            textOf([](MainState &s) -> QString & { return s.flags.extraText; }) });
        t.append({
            { kDownload, u"allow_download"_s, F::PlainNumber, u"1"_s, var(&O::allow_download) },
            { kDownload, u"allow_download_players"_s, F::PlainNumber, u"1"_s,
                var(&O::allow_download_players) },
            { kDownload, u"allow_download_models"_s, F::PlainNumber, u"1"_s, var(&O::allow_download_models) },
            // The trailing space belongs to the key.
            { kDownload, u"allow_download_sounds "_s, F::PlainNumber, u"1"_s,
                var(&O::allow_download_sounds) },
            { kDownload, u"allow_download_maps"_s, F::PlainNumber, u"1"_s, var(&O::allow_download_maps) },
            { kFlood, u"flood_msgs"_s, F::PlainNumber, u"10"_s, var(&O::flood_msgs) },
            { kFlood, u"flood_persecond"_s, F::PlainNumber, u"1"_s, var(&O::flood_persecond) },
            { kFlood, u"flood_waitdelay"_s, F::PlainNumber, u"0"_s, var(&O::flood_waitdelay) },
            { kSettings, u"filterban"_s, F::PlainNumber, u"1"_s, var(&O::filterban) },
            { kSettings, u"HostType"_s, F::TruthText, u"True"_s, flagOf(&M::host) },
        });
        return t;
    }();
    return rows;
}

// Keys SaveStuff writes that no reader takes back from this table.
const QString kExePath = u"EXE Path"_s;
// Set in the options dialog or by hand; stored only once it is not the default,
// so the stored settings of a system that never changed it keep their form.
const QString kRunner = u"Runner"_s;
// The same for the two places "Find Servers" looks.
const QString kLanPorts = u"LanPorts"_s;
const QString kMasters = u"Masters"_s;
const QString kPrevVersion = u"Prev Version"_s;

// The keys of the table (and the two above) in the order SaveStuff writes them.
const QList<QPair<QString, QString>> &saveOrder()
{
    // A setting has to be in both lists. A key here without a row in the table is skipped by
    // SaveStuff, unless it has its own branch there, as EXE Path and Prev Version do; a table row
    // missing here is loaded but not saved.
    static const QList<QPair<QString, QString>> order = [] {
        QList<QPair<QString, QString>> o;
        for (const char16_t *k : { u"EXE Path", u"FirstRun", u"AlwaysSave", u"CheckAllErrors",
                 u"AlwaysIncCommand", u"AlwaysExecCFG", u"CDLetter", u"MapName", u"MaxPlayers", u"Frag",
                 u"Time", u"GameDir", u"CheckForMaps", u"AutoJoin", u"Multiplayer", u"CloseOnRun",
                 u"ServerType", u"HostType", u"DelAllMapFiles", u"AddIDMaps", u"UsePassword", u"Password",
                 u"AutoCreate autoexec.cfg", u"Prev Version", u"Use Port", u"Port", u"MapScriptEditor" })
            o.append({ kSettings, QString::fromUtf16(k) });
        for (int i = 0; i < 15; ++i)
            o.append({ kDMFlagsSection, u"Flag"_s + QString::number(i) });
        o.append({ kDMFlagsSection, u"ExraFlag"_s });
        o.append({ kDMFlagsSection, u"ExraFlagVale"_s });
        // The space at the end of the sounds key is needed here too, because findRow compares the
        // exact text.
        for (const char16_t *k : { u"allow_download", u"allow_download_players", u"allow_download_models",
                 u"allow_download_sounds ", u"allow_download_maps" })
            o.append({ kDownload, QString::fromUtf16(k) });
        for (const char16_t *k : { u"flood_msgs", u"flood_persecond", u"flood_waitdelay" })
            o.append({ kFlood, QString::fromUtf16(k) });
        o.append({ kSettings, u"filterban"_s });
        return o;
    }();
    return order;
}

QString truthText(bool on)
{
    return on ? u"True"_s : u"False"_s;
}

// For 1 the spaced form gives " 1" and the plain form "1"; for -1 both give "-1". Both read back
// alike, since the readers of whole numbers trim the text.
QString numberText(StoredForm form, int value)
{
    return form == StoredForm::SpacedNumber ? SpacedNumber(value) : QString::number(value);
}

// The row's value in its written form.
QString writtenValue(const SettingRow &row, const MainState &state, const Options &options)
{
    const Target &t = row.target;
    // Comes before the switch so that the value in memory is ignored. FirstRun reads as its
    // default "1" while nothing is stored, and as 0 once any save has written it.
    if (row.form == StoredForm::AlwaysZero) return u"0"_s;
    // The accessors hand out references; the value is only read here.
    auto &s = const_cast<MainState &>(state);
    switch (t.kind) {
    case Target::Int16Var:
        return numberText(row.form, options.*t.number);
    case Target::BoolVar:
        // An option that is on is written as -1, while a window flag that is on is written as 1
        // further down. The two must not be swapped: ReadCheckState refuses -1, so a window flag
        // stored that way would stop the next load.
        return row.form == StoredForm::TruthText ? truthText(options.*t.flag)
                                                 : numberText(row.form, options.*t.flag ? -1 : 0);
    case Target::TextVar:
        return options.*t.text;
    case Target::StateText:
        return t.stateText(s);
    case Target::StateFlag:
        return row.form == StoredForm::TruthText ? truthText(t.stateFlag(s))
                                                 : numberText(row.form, t.stateFlag(s) ? 1 : 0);
    }
    return QString();
}

// Puts a stored value where the row says; false when it cannot be converted.
bool applyValue(const SettingRow &row, MainState &state, Options &options, const QString &value)
{
    // Each case converts first and assigns afterwards, so a row that fails leaves its target as it
    // was.
    const Target &t = row.target;
    switch (t.kind) {
    case Target::Int16Var: {
        const auto n = row.forgiving ? ReadForgivingNumber(value) : ReadStoredNumber(value);
        if (!n) return false;
        options.*t.number = *n;
        return true;
    }
    case Target::BoolVar: {
        // Takes words and numbers alike whatever the row's form, so the default "-1" of AutoCreate
        // autoexec.cfg comes out as true.
        const auto b = ReadTruthText(value);
        if (!b) return false;
        options.*t.flag = *b;
        return true;
    }
    case Target::TextVar:
        options.*t.text = value;
        return true;
    case Target::StateText:
        t.stateText(state) = value;
        return true;
    case Target::StateFlag: {
        // Rows in this form may hold "True", "False" or a number: HostType defaults to "True" and
        // ServerType to "0", which gives false.
        if (row.form == StoredForm::TruthText) {
            const auto b = ReadTruthText(value);
            if (!b) return false;
            t.stateFlag(state) = *b;
            return true;
        }
        // A grayed box (2) shows its tick, so it counts as ticked.
        const auto checked = ReadCheckState(value, row.forgiving);
        // Anything outside 0 to 2 fails the whole load, for example a stored 3 or -1.
        if (!checked) return false;
        t.stateFlag(state) = *checked != 0;
        return true;
    }
    }
    return false;
}

QString readRow(const SettingRow &row, const MainState &state, const Options &options)
{
    // Without a default of its own, the row falls back to the present value in written form, which
    // then goes through the same conversion as a stored one. A ticked flag with nothing stored
    // gives " 1" and stays ticked.
    const QString def = row.defaultValue ? *row.defaultValue : writtenValue(row, state, options);
    // The secret store goes first; when it has no password, the plain entry in the settings store
    // is used. While PasswordPending is set the secret store is not asked at all, matching
    // SaveStuff, which then leaves it untouched.
    if (row.form == StoredForm::Secret && !options.PasswordPending) {
        if (const auto secret = platform::SecretStore::read(app::kTitle, kPasswordSecretKey)) return *secret;
    }
    return platform::SettingsStore::get(app::kTitle, row.section, row.key, def);
}

// Exact match on section and key, capitals included. Null means that the table does not know the
// key, and SaveStuff skips it.
const SettingRow *findRow(const QString &section, const QString &key)
{
    for (const SettingRow &row : settingsTable()) {
        if (row.section == section && row.key == key) return &row;
    }
    return nullptr;
}

void loadFailed()
{
    platform::dialogs().message(
        u"Error loading data from regisity"_s, u"Error Loading!"_s, platform::Icon::Error);
}

bool listHas(const QStringList &list, const QString &text)
{
    // Ignores case, so "Quake" and "quake" count as one entry and the spelling already in the list
    // stays.
    return list.contains(text, Qt::CaseInsensitive);
}

QString readName(const QString &section, const QString &key)
{
    // Gives for example "Settings\MapName". SettingsRead holds names in this form for single keys
    // and the bare section name for the host, command and custom lists; mayWrite has to be asked
    // with the same form.
    return section + QLatin1Char('\\') + key;
}

// A row's key, or a whole list section, may be written: it was read in this run,
// or no load stopped short of it.
bool mayWrite(const Options &options, const QString &name)
{
    // After a complete load everything may be written, whatever the set holds. After a stopped
    // one, a name missing from the set keeps its stored value, so defaults in memory do not
    // replace settings that were not reached. LoadStuff does not clear the stop mark, but a later
    // full load adds the missing names.
    return !options.SettingsLoadStopped || options.SettingsRead.contains(name);
}

} // namespace

QString SpacedNumber(int value)
{
    // Leaves a place for the sign: 5 becomes " 5", 0 becomes " 0" and -1 stays "-1".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

std::optional<int16_t> ReadStoredNumber(const QString &text)
{
    bool ok = false;
    // The C locale keeps the decimal point the same whatever region the user has set. The whole
    // trimmed text must be a number: " 8" gives 8, while "8x" or an empty text gives no value.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // The text may spell an infinity or a NaN. A NaN would slip through the range test below,
    // because every comparison with it is false.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // Halves go to the even neighbour, as the classic integer conversion does.
    const double r = std::nearbyint(v);
    // Tested after rounding and before the cast, which is undefined for a value outside the target
    // type. 32767.4 rounds to 32767 and passes; 32767.5 rounds to 32768 and is refused.
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int16_t> ReadForgivingNumber(const QString &text)
{
    // Does not demand that the whole text be a number, as ReadStoredNumber does. A result that is
    // not finite or does not fit 16 bits still gives no value, so even a forgiving row can fail
    // the load.
    const double r = std::nearbyint(LeadingNumberOrZero(text));
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<bool> ReadTruthText(const QString &text)
{
    // Words are tried before numbers, in any case. Any finite number other than zero is true and
    // nothing is rounded, so "-1" and "0.5" are both true; "yes" or an empty text gives no value.
    const QString t = text.trimmed();
    if (t.compare(u"True"_s, Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"False"_s, Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v != 0;
}

std::optional<int> ReadCheckState(const QString &text, bool forgiving)
{
    const auto n = forgiving ? ReadForgivingNumber(text) : ReadStoredNumber(text);
    // The range is checked after rounding, so "1.4" is taken as 1, while "-1" and "3" are refused.
    if (!n || *n < 0 || *n > 2) return std::nullopt;
    return *n;
}

bool LoadStuff(const DebugLog &log, MainState &state, Options &options, ModControlHost *modControl,
    CustomCommands *commands)
{
    // The steps run in a fixed order: table rows, the three separate keys, host and command lists,
    // custom commands, mod control. The first failure ends the load with false; what was applied
    // before it stays applied, and nothing after it is touched.
    log.write(u"loading settings from registry"_s);

    // A value that cannot be converted counts as read: what stands in for it is
    // saved over it, so the next start reads the rest again.
    for (const SettingRow &row : settingsTable()) {
        // If CheckForMaps held "abc", it and the rows before it would be marked as read, but
        // AutoJoin and later ones would not. The next save then writes the value in memory over
        // "abc" and leaves the stored AutoJoin alone.
        options.SettingsRead.insert(readName(row.section, row.key));
        if (!applyValue(row, state, options, readRow(row, state, options))) {
            options.SettingsLoadStopped = true;
            loadFailed();
            return false;
        }
    }

    const QString &app = app::kTitle;
    // These three are plain text and cannot fail to convert, so they need no row. They are reached
    // after a complete table; if the table stops, they stay unmarked and SaveStuff leaves them
    // alone.
    options.Runner = platform::SettingsStore::get(app, kSettings, kRunner, kDefaultRunner);
    options.SettingsRead.insert(readName(kSettings, kRunner));
    options.LanPorts = platform::SettingsStore::get(app, kSettings, kLanPorts, kDefaultLanPorts);
    options.SettingsRead.insert(readName(kSettings, kLanPorts));
    options.Masters = platform::SettingsStore::get(app, kSettings, kMasters, QString());
    options.SettingsRead.insert(readName(kSettings, kMasters));
    // A second load (a revert after a failed profile load) must not list a
    // history entry twice.
    for (int i = 0;; ++i) {
        // There is no stored count: the list ends at the first empty entry, which SaveStuff writes
        // on purpose behind the last host.
        const QString host = platform::SettingsStore::get(app, kHostSection, numbered(u"Host"_s, i));
        if (host.isEmpty()) break;
        if (!listHas(state.hostHistory, host)) state.hostHistory.append(host);
    }
    state.hostName = platform::SettingsStore::get(app, kHostSection, u"CurrentHost"_s);
    options.OldcboHostName = platform::SettingsStore::get(app, kHostSection, u"OldcboHostName"_s);

    for (int i = 0; i < kComHistory; ++i) {
        // Unlike the host list, an empty slot does not end the reading; all six are tried, so a
        // gap loses nothing behind it.
        const QString com = platform::SettingsStore::get(app, kComSection, numbered(u"Com"_s, i));
        if (!com.isEmpty() && !listHas(state.commandHistory, com)) state.commandHistory.append(com);
    }
    state.extraParams = platform::SettingsStore::get(app, kComSection, u"Current"_s);
    // The lists are marked by section, because the number of keys in them varies. The marks are
    // set after both sections have been read, and nothing between can stop the load.
    options.SettingsRead.insert(kHostSection);
    options.SettingsRead.insert(kComSection);

    // Stands in when the caller keeps no command list. The section is still read, so a bad entry
    // in it fails the load in either case.
    CustomCommands unused;
    // Marked before the attempt, as with the table rows: a custom section that fails to load
    // counts as read and may be saved over.
    options.SettingsRead.insert(kCustomSection);
    if (!LoadCustomCommands(options, commands ? *commands : unused)) {
        options.SettingsLoadStopped = true;
        loadFailed();
        return false;
    }

    if (modControl) {
        modControl->LoadData();
        // Set after LoadData has run, so SaveStuff can tell real mod control data from defaults
        // when an earlier step stopped the load.
        options.ModControlLoaded = true;
    }
    return true;
}

bool CheckSettingsReadable(SettingsSession &options, const DebugLog &log)
{
    using Damage = platform::SettingsStore::Damage;
    platform::SettingsStore::Failure failure;
    platform::SettingsStore::Kept kept;
    // Two checks in turn: whether the file can be read at all, and whether lines that are no
    // settings could be set aside in a copy. Failing either one leads to the same ending below,
    // with failure passed to both calls to name the file and reason.
    if (platform::SettingsStore::readable(app::kTitle, &failure)) {
        const Damage damage = platform::SettingsStore::keepDamaged(app::kTitle, &kept, &failure);
        if (damage == Damage::KeptNow) {
            log.write(u"\t#settings file has lines that are no settings, kept as "_s + kept.copy);
            platform::dialogs().message(SettingsKeptText(kept.file, kept.copy, kept.lines),
                kSettingsKeptTitle, platform::Icon::Exclamation);
        }
        // The user is told about a copy made just now; any other result except NotKept passes
        // without a message. NotKept falls through, because saving over the file would then lose
        // those lines.
        if (damage != Damage::NotKept) return true;
    }
    // Makes SaveStuff leave the settings and the stored password alone for the rest of this run.
    // Mod control data may still be saved.
    options.SettingsUnreadable = true;
    log.write(u"\t#settings file cannot be read, it will not be saved: "_s + failure.file);
    platform::dialogs().message(SettingsUnreadableText(failure.file, failure.reason),
        kSettingsUnreadableTitle, platform::Icon::Error);
    return false;
}

QString SettingsUnreadableText(const QString &file, const QString &reason)
{
    return u"The settings could not be read from:"_s + kCrLf + file + kCrLf + kCrLf + u"Reason: "_s + reason
        + kCrLf + kCrLf + app::kTitle
        + u" will not save over this file when it closes, so nothing in it is lost; settings changed in "
          u"this run are not kept. Make the file readable again, or move it away to start afresh."_s;
}

QString SettingsNotSavedText(const QString &file, const QString &reason)
{
    return u"The settings could not be saved to:"_s + kCrLf + file + kCrLf + kCrLf + u"Reason: "_s + reason
        + kCrLf + kCrLf
        + u"The file still holds the settings saved before; the changes of this run were not kept. Make "
          u"sure you may write to the file and its folder and that the disk has room, so that "_s
        + app::kTitle + u" can save its settings the next time."_s;
}

QString PasswordNotStoredText(const QString &file, const QString &reason)
{
    return u"The password could not be stored in:"_s + kCrLf + file + kCrLf + kCrLf + u"Reason: "_s + reason
        + kCrLf + kCrLf + u"Nothing was written there. Move what is there away, so that "_s + app::kTitle
        + u" can store the password the next time."_s;
}

QString LineNumbersText(const QList<int> &lines)
{
    constexpr qsizetype kShown = 10;
    QStringList shown;
    for (qsizetype i = 0; i < qMin(lines.size(), kShown); ++i)
        shown << QString::number(lines.at(i));
    if (lines.size() > kShown)
        return shown.join(u", "_s) + u" and "_s + QString::number(lines.size() - kShown) + u" more"_s;
    // Also covers an empty list, which gives an empty text; takeLast below needs at least one
    // entry.
    if (shown.size() < 2) return shown.join(QString());
    const QString last = shown.takeLast();
    return shown.join(u", "_s) + u" and "_s + last;
}

QString SettingsKeptText(const QString &file, const QString &copy, const QList<int> &lines)
{
    return u"Some lines of the settings file hold no setting, and would be lost when "_s + app::kTitle
        + u" saves over it:"_s + kCrLf + file + kCrLf + kCrLf + (lines.size() == 1 ? u"Line "_s : u"Lines "_s)
        + LineNumbersText(lines) + kCrLf + kCrLf + u"The file as it was is kept in:"_s + kCrLf + copy + kCrLf
        + kCrLf
        + u"Every setting the file holds is read, and saved as usual. Copy back from the kept file whatever "
          u"of those lines you still need."_s;
}

void SaveStuff(const RunContext &run, const MainState &state, const Options &options,
    ModControlHost *modControl, const CustomCommands *commands, const AddressBook *book)
{
    const DebugLog &log = run.log();
    log.write(u"Entering save function"_s);
    // Either switch stops the save before anything is written, the password and the mod control's
    // data included.
    if (run.has(u"/dontsave"_s) || run.has(u"/noio"_s)) {
        log.write(u"\tSave settings disabled..."_s);
        return;
    }
    // A mod control whose data was never read would write its defaults over it.
    const bool saveModControl = modControl && (options.ModControlLoaded || !options.SettingsLoadStopped);
    if (options.SettingsUnreadable) {
        log.write(u"\tSettings file could not be read, not saving over it..."_s);
        // Saved even so, since the refusal concerns the settings file; saveModControl has already
        // ruled out data that was not loaded after a stopped load.
        if (saveModControl) modControl->SaveData();
        return;
    }
    log.write(u"\tSaving settings to registry..."_s);

    // Everything goes to the store in one write: each write waits for the disk.
    QList<platform::SettingsStore::Entry> entries;
    // Merely queues the entry; nothing reaches the settings store before setAll near the end.
    auto put = [&entries](const QString &section, const QString &key, const QString &value) {
        entries.append({ section, key, value });
    };
    bool dropPlainPassword = false;
    for (const auto &[section, key] : saveOrder()) {
        // This key and the version below have no table row and must be handled before findRow,
        // which would otherwise make the loop skip them. They are written even after a stopped
        // load, as no stored value of the user's is at stake.
        if (key == kExePath) {
            put(section, key, QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
            continue;
        }
        if (key == kPrevVersion) {
            put(section, key, app::kVersion);
            continue;
        }
        const SettingRow *row = findRow(section, key);
        if (!row || !mayWrite(options, readName(section, key))) continue;
        const QString value = writtenValue(*row, state, options);
        if (row->form == StoredForm::Secret) {
            // Neither store is touched while the password is pending, so whatever is stored stays
            // as it is.
            if (options.PasswordPending) continue;
            // The plain copy goes only once the secret store holds the password,
            // so a keyring that fails cannot lose it.
            const bool stored = platform::SecretStore::write(app::kTitle, kPasswordSecretKey, value);
            // Asks whether a plain entry exists at all, so that the extra removal, which is a
            // write of its own, is made when there is something to remove.
            dropPlainPassword = stored && platform::SettingsStore::contains(app::kTitle, section, key);
            // Something in the fallback file's place that must not be written over is told.
            if (const QString why = stored ? QString() : platform::SecretStore::fallbackRefusal();
                !why.isEmpty()) {
                log.write(u"\t#password not stored: "_s + why);
                platform::dialogs().message(PasswordNotStoredText(platform::SecretStore::fallbackFile(), why),
                    kPasswordNotStoredTitle, platform::Icon::Error);
            }
            // Reached whether or not the password was stored, so it is not queued as a plain
            // setting.
            continue;
        }
        put(section, key, value);
    }

    // The contains test covers going back to the default: if another Runner is stored and the user
    // restores the default, it has to be written, or the old one would return on the next start.
    // The same holds for the next two keys.
    if (mayWrite(options, readName(kSettings, kRunner))
        && (options.Runner != kDefaultRunner
            || platform::SettingsStore::contains(app::kTitle, kSettings, kRunner)))
        put(kSettings, kRunner, options.Runner);
    if (mayWrite(options, readName(kSettings, kLanPorts))
        && (options.LanPorts != kDefaultLanPorts
            || platform::SettingsStore::contains(app::kTitle, kSettings, kLanPorts)))
        put(kSettings, kLanPorts, options.LanPorts);
    if (mayWrite(options, readName(kSettings, kMasters))
        && (!options.Masters.isEmpty()
            || platform::SettingsStore::contains(app::kTitle, kSettings, kMasters)))
        put(kSettings, kMasters, options.Masters);
    if (mayWrite(options, kHostSection)) {
        put(kHostSection, u"OldcboHostName"_s, options.OldcboHostName);
        put(kHostSection, u"CurrentHost"_s, state.hostName);
        // The book's aliases come back into the list from the book itself.
        const QStringList history = book ? RemoveAddressHosts(state.hostHistory, *book) : state.hostHistory;
        // With three hosts, Host 0 to Host 2 are written and Host 3 and Host 4 are blanked.
        // Counting must start from the history after the book's hosts are taken out, or gaps would
        // end the list early for the reader.
        const int hosts = int(history.size());
        for (int i = 0; i < hosts; ++i)
            put(kHostSection, numbered(u"Host"_s, i), history[i]);
        // Two empty keys end the list for the reader, whatever an earlier,
        // longer history left behind them.
        put(kHostSection, numbered(u"Host"_s, hosts), QString());
        put(kHostSection, numbered(u"Host"_s, hosts + 1), QString());
    }

    if (mayWrite(options, kComSection)) {
        put(kComSection, u"Current"_s, state.extraParams);
        const int coms = int(state.commandHistory.size());
        for (int i = 0; i < coms; ++i)
            put(kComSection, numbered(u"Com"_s, i), state.commandHistory[i]);
        // Two commands fill Com 0 and Com 1, and Com 2 to Com 5 are blanked. Every slot left over
        // has to be cleared, because the reader steps over empty slots and would pick up an old
        // command behind them.
        for (int i = coms; i < kComHistory; ++i)
            put(kComSection, numbered(u"Com"_s, i), QString());
    }

    if (mayWrite(options, kCustomSection)) {
        const CustomCommands unsetCommands;
        entries.append(CustomCommandEntries(options, commands ? *commands : unsetCommands));
    }

    // A failed write keeps the old file whole; the user is told once, whatever else fails after it.
    platform::SettingsStore::Failure failure;
    bool saved = platform::SettingsStore::setAll(app::kTitle, entries, &failure);
    // The plain password is removed after the other settings are safely written; if that write
    // fails, the entry stays for a later save to remove. Sharing saved and failure lets one
    // message below cover either failure.
    if (saved && dropPlainPassword)
        saved = platform::SettingsStore::remove(app::kTitle, kSettings, u"Password"_s, &failure);
    if (!saved) {
        log.write(u"\t#settings could not be saved to "_s + failure.file + u": "_s + failure.reason);
        platform::dialogs().message(SettingsNotSavedText(failure.file, failure.reason),
            kSettingsNotSavedTitle, platform::Icon::Error);
    }

    // Runs even when the settings could not be saved, so one failure does not cost the mod
    // control's changes as well.
    if (saveModControl) modControl->SaveData();
    log.write(u"\tcompleted saving settings..."_s);
}
