// Every setting kept between runs in the per-user settings store: LoadStuff and SaveStuff.
#include "launcher/settings/RegistrySettings.h"

#include "launcher/launch/LaunchNumbers.h"
#include "launcher/settings/OptionSettings.h"
#include "platform/Dialogs.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include "launcher/shell/ModControlHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QRadioButton>
#include <QWidget>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Where a setting lives while the program runs.
struct Target {
    enum Kind { Int16Var, BoolVar, TextVar, ControlText, CheckBox, Option } kind;
    int16_t *number = nullptr;
    bool *flag = nullptr;
    QString *text = nullptr;
    QString control; // object name on the main window
    QString other; // Option: the option selected when this one ends up false
};

Target var(int16_t &v)
{
    return { Target::Int16Var, &v, nullptr, nullptr, {}, {} };
}
Target var(bool &v)
{
    return { Target::BoolVar, nullptr, &v, nullptr, {}, {} };
}
Target var(QString &v)
{
    return { Target::TextVar, nullptr, nullptr, &v, {}, {} };
}
Target textBox(const QString &name)
{
    return { Target::ControlText, nullptr, nullptr, nullptr, name, {} };
}
Target checkBox(const QString &name)
{
    return { Target::CheckBox, nullptr, nullptr, nullptr, name, {} };
}
Target option(const QString &name, const QString &other)
{
    return { Target::Option, nullptr, nullptr, nullptr, name, other };
}

struct SettingRow {
    QString section;
    QString key;
    StoredForm form;
    // Empty: the value the target holds when loading starts (its design value).
    std::optional<QString> defaultValue;
    Target target;
    // Read with the leading-number conversion instead of the strict one.
    bool forgiving = false;
};

const QString kSettings = u"Settings"_s;
const QString kDMFlagsSection = u"DMFlags"_s;
const QString kDownload = u"Settings\\allow download"_s;
const QString kFlood = u"Settings\\flood"_s;
const QString kHostSection = u"cboHostName"_s;
const QString kComSection = u"AddidComand"_s;
const QString kUserMenu = u"UserMenu"_s;
constexpr int kComHistory = 6;

QString numbered(const QString &word, int index)
{
    return word + QLatin1Char(' ') + QString::number(index);
}

// The settings in the order LoadStuff reads them.
const QList<SettingRow> &settingsTable()
{
    static const QList<SettingRow> rows = [] {
        using F = StoredForm;
        QList<SettingRow> t = {
            { kSettings, u"AlwaysSave"_s, F::SpacedNumber, u"-1"_s, var(AlwaysSave) },
            { kSettings, u"CheckAllErrors"_s, F::SpacedNumber, u"-1"_s, var(CheckAllErrors) },
            { kSettings, u"AlwaysIncCommand"_s, F::Text, u""_s, var(AlwaysIncCommand) },
            { kSettings, u"AlwaysExecCFG"_s, F::Text, u""_s, var(AlwaysExecCFG) },
            { kSettings, u"CDLetter"_s, F::Text, u"D:"_s, var(CDLetter) },
            { kSettings, u"MapName"_s, F::Text, u""_s, textBox(u"cboMapName"_s) },
            { kSettings, u"MaxPlayers"_s, F::Text, std::nullopt, textBox(u"txtMaxPlayers"_s) },
            { kSettings, u"Frag"_s, F::Text, std::nullopt, textBox(u"txtFrag"_s) },
            { kSettings, u"Time"_s, F::Text, std::nullopt, textBox(u"txtTime"_s) },
            { kSettings, u"GameDir"_s, F::Text, u""_s, textBox(u"cboMODName"_s) },
            { kSettings, u"CheckForMaps"_s, F::SpacedNumber, u"0"_s, var(CheckForMaps) },
            { kSettings, u"AutoJoin"_s, F::SpacedNumber, u"-1"_s, var(AutoJoin) },
            { kSettings, u"Multiplayer"_s, F::SpacedNumber, u"1"_s, checkBox(u"chkMPOptions"_s) },
            { kSettings, u"CloseOnRun"_s, F::SpacedNumber, u"1"_s, checkBox(u"chkCloseOnRun"_s) },
            { kSettings, u"ServerType"_s, F::TruthText, u"0"_s,
                option(u"DedicatedServer"_s, u"ListenServer"_s) },
            { kSettings, u"DelAllMapFiles"_s, F::SpacedNumber, u"-1"_s, var(DelAllMapFiles) },
            { kSettings, u"FirstRun"_s, F::AlwaysZero, u"1"_s, var(FirstRun) },
            { kSettings, u"AddIDMaps"_s, F::SpacedNumber, u"-1"_s, var(AddIDMaps) },
            { kSettings, u"UsePassword"_s, F::SpacedNumber, u"0"_s, checkBox(u"chkPassword"_s), true },
            { kSettings, u"Password"_s, F::Secret, u""_s, textBox(u"txtPassword"_s) },
            { kSettings, u"AutoCreate autoexec.cfg"_s, F::TruthText, u"-1"_s, var(AutoCreateAutoexec) },
            { kSettings, u"Use Port"_s, F::PlainNumber, std::nullopt, checkBox(u"chkPort"_s) },
            { kSettings, u"Port"_s, F::Text, std::nullopt, textBox(u"txtPort"_s) },
            { kSettings, u"MapScriptEditor"_s, F::Text, kDefaultMapScriptEditor, var(MapScriptEditor) },
        };
        for (int i = 0; i < 15; ++i)
            t.append({ kDMFlagsSection, u"Flag"_s + QString::number(i), F::SpacedNumber, std::nullopt,
                checkBox(u"chkDMFlag(%1)"_s.arg(i)) });
        t.append(
            { kDMFlagsSection, u"ExraFlag"_s, F::SpacedNumber, std::nullopt, checkBox(u"chkExtraDMFlag"_s) });
        t.append({ kDMFlagsSection, u"ExraFlagVale"_s, F::Text, std::nullopt, textBox(u"txtExtraDMFlag"_s) });
        t.append({
            { kDownload, u"allow_download"_s, F::PlainNumber, u"1"_s, var(allow_download) },
            { kDownload, u"allow_download_players"_s, F::PlainNumber, u"1"_s, var(allow_download_players) },
            { kDownload, u"allow_download_models"_s, F::PlainNumber, u"1"_s, var(allow_download_models) },
            // The trailing space belongs to the key.
            { kDownload, u"allow_download_sounds "_s, F::PlainNumber, u"1"_s, var(allow_download_sounds) },
            { kDownload, u"allow_download_maps"_s, F::PlainNumber, u"1"_s, var(allow_download_maps) },
            { kFlood, u"flood_msgs"_s, F::PlainNumber, u"10"_s, var(flood_msgs) },
            { kFlood, u"flood_persecond"_s, F::PlainNumber, u"1"_s, var(flood_persecond) },
            { kFlood, u"flood_waitdelay"_s, F::PlainNumber, u"0"_s, var(flood_waitdelay) },
            { kSettings, u"filterban"_s, F::PlainNumber, u"1"_s, var(filterban) },
            { kSettings, u"HostType"_s, F::TruthText, u"True"_s, option(u"optHost(0)"_s, u"optHost(1)"_s) },
        });
        return t;
    }();
    return rows;
}

// Keys SaveStuff writes that no reader takes back from this table.
const QString kExePath = u"EXE Path"_s;
const QString kPrevVersion = u"Prev Version"_s;

// The keys of the table (and the two above) in the order SaveStuff writes them.
const QList<QPair<QString, QString>> &saveOrder()
{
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

QString controlText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText();
    return QString();
}

void setControlText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    }
}

int checkState(QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

void setCheckState(QCheckBox *box, int state)
{
    // The grayed state exists only on a box built for three states; elsewhere it
    // counts as ticked, as a grayed box shows its tick.
    if (state == 2 && box->isTristate())
        box->setCheckState(Qt::PartiallyChecked);
    else
        box->setChecked(state != 0);
}

QString numberText(StoredForm form, int value)
{
    return form == StoredForm::SpacedNumber ? SpacedNumber(value) : QString::number(value);
}

// The row's value in its written form; empty optional when its control is missing.
std::optional<QString> writtenValue(const SettingRow &row, QWidget *main)
{
    const Target &t = row.target;
    if (row.form == StoredForm::AlwaysZero) return u"0"_s;
    switch (t.kind) {
    case Target::Int16Var:
        return numberText(row.form, *t.number);
    case Target::BoolVar:
        return row.form == StoredForm::TruthText ? truthText(*t.flag)
                                                 : numberText(row.form, *t.flag ? -1 : 0);
    case Target::TextVar:
        return *t.text;
    case Target::ControlText:
        if (auto *w = main->findChild<QWidget *>(t.control)) return controlText(w);
        return std::nullopt;
    case Target::CheckBox:
        if (auto *box = main->findChild<QCheckBox *>(t.control)) return numberText(row.form, checkState(box));
        return std::nullopt;
    case Target::Option:
        if (auto *opt = main->findChild<QRadioButton *>(t.control)) return truthText(opt->isChecked());
        return std::nullopt;
    }
    return std::nullopt;
}

// Puts a stored value where the row says; false when it cannot be converted.
bool applyValue(const SettingRow &row, QWidget *main, const QString &value)
{
    const Target &t = row.target;
    switch (t.kind) {
    case Target::Int16Var: {
        const auto n = row.forgiving ? ReadForgivingNumber(value) : ReadStoredNumber(value);
        if (!n) return false;
        *t.number = *n;
        return true;
    }
    case Target::BoolVar: {
        const auto b = ReadTruthText(value);
        if (!b) return false;
        *t.flag = *b;
        return true;
    }
    case Target::TextVar:
        *t.text = value;
        return true;
    case Target::ControlText:
        if (auto *w = main->findChild<QWidget *>(t.control)) setControlText(w, value);
        return true;
    case Target::CheckBox: {
        const auto state = ReadCheckState(value, row.forgiving);
        if (!state) return false;
        if (auto *box = main->findChild<QCheckBox *>(t.control)) setCheckState(box, *state);
        return true;
    }
    case Target::Option: {
        const auto b = ReadTruthText(value);
        if (!b) return false;
        auto *opt = main->findChild<QRadioButton *>(*b ? t.control : t.other);
        if (opt) opt->setChecked(true);
        return true;
    }
    }
    return false;
}

QString readRow(const SettingRow &row, QWidget *main)
{
    QString def;
    if (row.defaultValue)
        def = *row.defaultValue;
    else if (const auto current = writtenValue(row, main))
        def = *current;
    if (row.form == StoredForm::Secret) {
        if (const auto secret = platform::SecretStore::read(app::kTitle, kPasswordSecretKey)) return *secret;
    }
    return platform::SettingsStore::get(app::kTitle, row.section, row.key, def);
}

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

bool listHas(QComboBox *box, const QString &text)
{
    return box->findText(text, Qt::MatchFixedString) >= 0;
}

} // namespace

QString SpacedNumber(int value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

std::optional<int16_t> ReadStoredNumber(const QString &text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // Halves go to the even neighbour, as the classic integer conversion does.
    const double r = std::nearbyint(v);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int16_t> ReadForgivingNumber(const QString &text)
{
    const double r = std::nearbyint(LeadingNumber(text));
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<bool> ReadTruthText(const QString &text)
{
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
    if (!n || *n < 0 || *n > 2) return std::nullopt;
    return *n;
}

void LoadStuff(QWidget *main)
{
    if (!main) return;
    WriteLog(u"loading settings from registry"_s);

    for (const SettingRow &row : settingsTable()) {
        if (!applyValue(row, main, readRow(row, main))) {
            loadFailed();
            return;
        }
    }
    auto *hostOption = main->findChild<QRadioButton *>(u"optHost(0)"_s);
    if (auto *joinOption = main->findChild<QRadioButton *>(u"optHost(1)"_s);
        hostOption && !hostOption->isChecked())
        joinOption->setChecked(true);

    const QString &app = app::kTitle;
    // A second load (a revert after a failed profile load) must not list a
    // history entry twice.
    if (auto *hostBox = main->findChild<QComboBox *>(u"cboHostName"_s)) {
        for (int i = 0;; ++i) {
            const QString host = platform::SettingsStore::get(app, kHostSection, numbered(u"Host"_s, i));
            if (host.isEmpty()) break;
            if (!listHas(hostBox, host)) hostBox->addItem(host);
        }
        setControlText(hostBox, platform::SettingsStore::get(app, kHostSection, u"CurrentHost"_s));
    }
    OldcboHostName = platform::SettingsStore::get(app, kHostSection, u"OldcboHostName"_s);

    if (auto *comBox = main->findChild<QComboBox *>(u"cboAddidCommand"_s)) {
        for (int i = 0; i < kComHistory; ++i) {
            const QString com = platform::SettingsStore::get(app, kComSection, numbered(u"Com"_s, i));
            if (!com.isEmpty() && !listHas(comBox, com)) comBox->addItem(com);
        }
        setControlText(comBox, platform::SettingsStore::get(app, kComSection, u"Current"_s));
    }

    const auto count = ReadForgivingNumber(platform::SettingsStore::get(app, kUserMenu, u"Number"_s, u"0"_s));
    // A negative count names no entries either; both would send the custom
    // command menu past its ends.
    if (!count || *count < 0 || *count > kMaxCustomCommands) {
        loadFailed();
        return;
    }
    CustomCommandCount = *count;
    for (int i = 0; i < CustomCommandCount; ++i) {
        const QString item = platform::SettingsStore::get(app, kUserMenu, numbered(u"Item"_s, i));
        if (item.isEmpty() || item == u"UserCommand"_s) continue;
        if (auto *entry = main->findChild<QAction *>(u"mnuRMB_UserCom(%1)"_s.arg(i))) {
            entry->setText(item);
            entry->setVisible(true);
        }
    }

    if (ModControlHost *host = ModHost()) host->LoadData();
}

void SaveStuff(QWidget *main)
{
    if (!main) return;
    WriteLog(u"Entering save function"_s);
    if (CommandLineHas(u"/dontsave"_s) || CommandLineHas(u"/noio"_s)) {
        WriteLog(u"\tSave settings disabled..."_s);
        return;
    }
    WriteLog(u"\tSaving settings to registry..."_s);

    // Everything goes to the store in one write: each write waits for the disk.
    QList<platform::SettingsStore::Entry> entries;
    auto put = [&entries](const QString &section, const QString &key, const QString &value) {
        entries.append({section, key, value});
    };
    bool dropPlainPassword = false;
    for (const auto &[section, key] : saveOrder()) {
        if (key == kExePath) {
            put(section, key, QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
            continue;
        }
        if (key == kPrevVersion) {
            put(section, key, app::kVersion);
            continue;
        }
        const SettingRow *row = findRow(section, key);
        if (!row) continue;
        const auto value = writtenValue(*row, main);
        if (!value) continue;
        if (row->form == StoredForm::Secret) {
            // The plain copy goes only once the secret store holds the password,
            // so a keyring that fails cannot lose it.
            dropPlainPassword = platform::SecretStore::write(app::kTitle, kPasswordSecretKey, *value)
                && platform::SettingsStore::contains(app::kTitle, section, key);
            continue;
        }
        put(section, key, *value);
    }

    if (auto *hostBox = main->findChild<QComboBox *>(u"cboHostName"_s)) {
        put(kHostSection, u"OldcboHostName"_s, OldcboHostName);
        put(kHostSection, u"CurrentHost"_s, hostBox->currentText());
        const int n = hostBox->count();
        for (int i = 0; i < n; ++i)
            put(kHostSection, numbered(u"Host"_s, i), hostBox->itemText(i));
        // Two empty keys end the list for the reader, whatever an earlier,
        // longer history left behind them.
        put(kHostSection, numbered(u"Host"_s, n), QString());
        put(kHostSection, numbered(u"Host"_s, n + 1), QString());
    }

    if (auto *comBox = main->findChild<QComboBox *>(u"cboAddidCommand"_s)) {
        put(kComSection, u"Current"_s, comBox->currentText());
        const int n = comBox->count();
        for (int i = 0; i < n; ++i)
            put(kComSection, numbered(u"Com"_s, i), comBox->itemText(i));
        for (int i = n; i < kComHistory; ++i)
            put(kComSection, numbered(u"Com"_s, i), QString());
    }

    put(kUserMenu, u"Number"_s, SpacedNumber(CustomCommandCount));
    for (int i = 0; i < CustomCommandCount; ++i) {
        auto *entry = main->findChild<QAction *>(u"mnuRMB_UserCom(%1)"_s.arg(i));
        put(kUserMenu, numbered(u"Item"_s, i), entry ? entry->text() : QString());
    }

    // A failed write is not reported; the file keeps what it held.
    platform::SettingsStore::setAll(app::kTitle, entries);
    if (dropPlainPassword)
        platform::SettingsStore::remove(app::kTitle, u"Settings"_s, u"Password"_s);

    if (ModControlHost *host = ModHost()) host->SaveData();
    WriteLog(u"\tcompleted saving settings..."_s);
}
