// What the launch rules need from the main window, gathered in one plain struct.
#include "launcher/launch/LaunchSnapshot.h"

#include "launcher/launch/ModLink.h"
#include "launcher/settings/OptionSettings.h"
#include "platform/SettingsStore.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "launcher/launch/DMFlags.h"

using namespace Qt::StringLiterals;

namespace {

QString comboText(QWidget *main, const QString &name, const QString &fallback = QString())
{
    if (auto *box = main->findChild<QComboBox *>(name)) return box->currentText();
    if (auto *edit = main->findChild<QLineEdit *>(name)) return edit->text();
    return fallback;
}

QString editText(QWidget *main, const QString &name, const QString &fallback = QString())
{
    if (auto *edit = main->findChild<QLineEdit *>(name)) return edit->text();
    return comboText(main, name, fallback);
}

bool checked(QWidget *main, const QString &name, bool fallback)
{
    if (auto *b = main->findChild<QAbstractButton *>(name)) return b->isChecked();
    return fallback;
}

} // namespace

LaunchSnapshot SnapshotFromWindow(QWidget *main, SnapshotParts parts)
{
    LaunchSnapshot s;
    s.alwaysExecCfg = AlwaysExecCFG;
    s.mapList = platform::SettingsStore::get(s.title, u"Settings"_s, u"MapList"_s);
    if (!main) return s;

    s.modText = comboText(main, u"cboMODName"_s);
    s.extraParams = comboText(main, u"cboAddidCommand"_s);
    s.mapText = comboText(main, u"cboMapName"_s);
    s.multiplayer = checked(main, u"chkMPOptions"_s, s.multiplayer);
    s.join = checked(main, u"optHost(1)"_s, s.join);
    s.listen = checked(main, u"ListenServer"_s, s.listen);
    s.dedicated = checked(main, u"DedicatedServer"_s, s.dedicated);
    s.usePort = checked(main, u"chkPort"_s, s.usePort);
    s.portText = editText(main, u"txtPort"_s);
    s.hostName = comboText(main, u"cboHostName"_s);
    s.maxClients = editText(main, u"txtMaxPlayers"_s, s.maxClients);
    s.fragLimit = editText(main, u"txtFrag"_s, s.fragLimit);
    s.timeLimit = editText(main, u"txtTime"_s, s.timeLimit);
    s.usePassword = checked(main, u"chkPassword"_s, s.usePassword);
    if (auto *box = main->findChild<QLineEdit *>(u"txtPassword"_s)) {
        s.password = box->text();
        s.passwordBoxEnabled = box->isEnabled();
    }
    if (parts == SnapshotParts::ControlsOnly) return s;

    const bool all = parts == SnapshotParts::Everything;
    const QString dir = s.currentGameDir();
    if (all || !s.join) {
        s.dmFlags = DMFlags(main);
        s.modCfgBefore = ModCfgBefore(dir);
        s.modCfgAfter = ModCfgAfter(dir);
    }
    if (all || s.multiplayer) {
        s.modComBefore = ModComLineBefore(dir);
        s.modComAfter = ModComLineAfter(dir);
    }
    // The address book is not read here yet, so no alias matches.
    return s;
}
