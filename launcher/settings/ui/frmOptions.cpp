// The options dialog.
#include "launcher/settings/ui/frmOptions.h"

#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/serverbrowser/FinderSettings.h"
#include "launcher/uicommon/DialogButton.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "shared/AppInfo.h"
#include "shared/BusyPointer.h"
#include "shared/DebugLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Shows the option settings in a modal dialog and, on "OK", copies the boxes back into the
// caller's Options object. The constructor builds the widgets, lists the config files and then
// fills the boxes, in that order. "OK" first checks the two "Find Servers" boxes and writes
// nothing while either is refused; "Cancel" leaves the options as they were. The two clear buttons
// stand apart from this: they change the main window's state through the shell at once, so
// "Cancel" does not bring a history back. Only memory is changed here; writing to the settings
// store is left to others.
const QString kNone = u"[none]"_s;

// The object name makes the box reachable through findChild and style sheets, since the members
// that point to it are private.
QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The field has to exist before its label, because the buddy link is what lets a shortcut in the
// caption move the focus: "&local" sends Alt+L to the ports box. Plain text keeps Qt from reading
// a caption as rich text.
QLabel *labelFor(const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

// The list stays sorted as a sorted list box keeps it: ignoring case.
void addSorted(QComboBox *combo, const QString &text)
{
    int at = 0;
    // Steps past entries that sort before the text or equal it, so an equal name goes in after the
    // one already there and is not dropped. With "[none]", "autoexec.cfg" and "default.cfg" in the
    // list, "Custom.cfg" stops at "default.cfg" and goes in at index 2.
    while (at < combo->count() && QString::compare(combo->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    combo->insertItem(at, text);
}

// Any value but 0 counts as on, so a stored 1 ticks the box just as -1 does.
bool isOn(int16_t flag)
{
    return flag != 0;
}

// Ticked is -1, not 1. An option that came in as 1 therefore shows ticked and leaves as -1 after
// "OK".
int16_t flagOf(const QCheckBox *box)
{
    return box->isChecked() ? int16_t(-1) : int16_t(0);
}

} // namespace

// Keeps a reference to options, not a copy, so the caller's object must outlive the dialog. The
// shell parameter is moved into shell_, and the body must use the member from then on.
frmOptions::frmOptions(
    Options &options, ShellParts<StateAccess, ProgramLife, HostLists> shell, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , options_(options)
    , shell_(std::move(shell))
{
    setObjectName(u"frmOptions"_s);
    setWindowTitle(app::kTitle + u" Options"_s);
    setModal(true);
    // The parent may be any widget; window() climbs to its top-level window, whose icon is taken.
    // Without a parent the application's icon serves.
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    else
        setWindowIcon(QApplication::windowIcon());

    auto *fraConfig = new QGroupBox(u"Config Files"_s, this);
    fraConfig->setObjectName(u"fraConfig"_s);
    chkAutoCreateAutoexec_ = checkBox(u"chkAutoCreateAutoexec"_s,
        u"If no autoexec.cfg in mod directory, copy autoexec from base"_s, fraConfig);
    txtCFGAlwaysInc_ = new QComboBox(fraConfig);
    txtCFGAlwaysInc_->setObjectName(u"txtCFGAlwaysInc"_s);
    txtCFGAlwaysInc_->setEditable(true);
    // Text typed here and confirmed with Enter is not added to the list; it counts only as the
    // current text that "OK" reads.
    txtCFGAlwaysInc_->setInsertPolicy(QComboBox::NoInsert);
    txtCFGAlwaysInc_->addItems(
        { u"exec \"..\\baseq2\\autoexec.cfg\""_s, u"exec \"custom.cfg\""_s, u"exec \"user.cfg\""_s });
    cmbCFGAlwaysExec_ = new QComboBox(fraConfig);
    cmbCFGAlwaysExec_->setObjectName(u"cmbCFGAlwaysExec"_s);
    auto *configLayout = new QVBoxLayout(fraConfig);
    configLayout->addWidget(chkAutoCreateAutoexec_);
    configLayout->addWidget(
        labelFor(u"When creating autoexec.cfg always include this command"_s, txtCFGAlwaysInc_, fraConfig));
    configLayout->addWidget(txtCFGAlwaysInc_);
    configLayout->addWidget(
        labelFor(u"When running SiN always execute this file"_s, cmbCFGAlwaysExec_, fraConfig));
    configLayout->addWidget(cmbCFGAlwaysExec_);

    auto *fraMisc = new QGroupBox(u"Misc Options"_s, this);
    fraMisc->setObjectName(u"fraMisc"_s);
    chkAllErrors_ = checkBox(u"chkAllErrors"_s, u"Check for errors when SiN is launched"_s, fraMisc);
    chkJoinFromAddress_ = checkBox(
        u"chkJoinFromAddress"_s, u"Join to server when you double click it in the address book"_s, fraMisc);
    chkSaveOnExit_ = checkBox(u"chkSaveOnExit"_s, u"Save Settings on Exit"_s, fraMisc);
    cmdClearHostHistory_ = button(u"cmdClearHostHistory"_s, u"Clear Hostname History"_s, fraMisc);
    cmdClearHostHistory_->setToolTip(u"Clears the contents of the hostname combo box"_s);
    cmdClearComHistory_ = button(u"cmdClearComHistory"_s, u"Clear Command History"_s, fraMisc);
    cmdClearComHistory_->setToolTip(u"clears the contents of the command line parameters combo box"_s);
    auto *miscLayout = new QVBoxLayout(fraMisc);
    miscLayout->addWidget(chkAllErrors_);
    miscLayout->addWidget(chkJoinFromAddress_);
    miscLayout->addWidget(chkSaveOnExit_);
#ifndef Q_OS_WIN
    // Windows programs such as SiN.exe start through this program here.
    txtRunner_ = new QLineEdit(fraMisc);
    txtRunner_->setObjectName(u"txtRunner"_s);
    miscLayout->addWidget(
        labelFor(u"Program that starts Windows programs such as SiN.exe"_s, txtRunner_, fraMisc));
    miscLayout->addWidget(txtRunner_);
#endif
    // Where "Find Servers" looks besides the address book.
    txtLanPorts_ = new QLineEdit(fraMisc);
    txtLanPorts_->setObjectName(u"txtLanPorts"_s);
    txtLanPorts_->setToolTip(u"One port or a range such as 22450-22459"_s);
    miscLayout->addWidget(
        labelFor(u"Find Servers: &local network ports (first-last)"_s, txtLanPorts_, fraMisc));
    miscLayout->addWidget(txtLanPorts_);
    txtMasters_ = new QLineEdit(fraMisc);
    txtMasters_->setObjectName(u"txtMasters"_s);
    txtMasters_->setToolTip(u"Master servers that SiN servers report to; port 27900 when none is given"_s);
    miscLayout->addWidget(labelFor(
        u"Find Servers: &master servers (host[:port], separated by blanks)"_s, txtMasters_, fraMisc));
    miscLayout->addWidget(txtMasters_);
    auto *historyRow = new QHBoxLayout;
    historyRow->addWidget(cmdClearHostHistory_);
    historyRow->addWidget(cmdClearComHistory_);
    historyRow->addStretch();
    miscLayout->addLayout(historyRow);

    auto *fraMaps = new QGroupBox(u"Map Settings"_s, this);
    fraMaps->setObjectName(u"fraMaps"_s);
    chkDelMapStar_ = checkBox(
        u"chkDelMapStar"_s, u"Delete all associated (.pts etc) map files when maps are deleted."_s, fraMaps);
    chkDelMapStar_->setToolTip(u"This option is usefull if you are making custom maps"_s);
    chkCheckAllMaps_ = checkBox(u"chkCheckAllMaps"_s,
        u"Include the maps for a mod when it is selected from the list. This will cause a delay when the mod is changed"_s,
        fraMaps);
    chkAddIDMaps_ = checkBox(u"chkAddIDMaps"_s,
        u"Scan pak files for maps. This will slow down displaying the maps but will add all maps you have to the  list"_s,
        fraMaps);
    txtMapScript_ = new QLineEdit(fraMaps);
    txtMapScript_->setObjectName(u"txtMapScript"_s);
    auto *mapsLayout = new QVBoxLayout(fraMaps);
    mapsLayout->addWidget(chkDelMapStar_);
    mapsLayout->addWidget(chkCheckAllMaps_);
    mapsLayout->addWidget(chkAddIDMaps_);
    mapsLayout->addWidget(labelFor(u"Program to open map scritps"_s, txtMapScript_, fraMaps));
    mapsLayout->addWidget(txtMapScript_);

    cmdOK_ = button(u"cmdOK"_s, u"OK"_s, this);
    cmdCancel_ = button(u"cmdCancel"_s, u"Cancel"_s, this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraConfig);
    layout->addWidget(fraMisc);
    layout->addWidget(fraMaps);
    layout->addLayout(buttons);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdClearHostHistory_, &QPushButton::clicked, this, &frmOptions::cmdClearHostHistory_Click);
    connect(cmdClearComHistory_, &QPushButton::clicked, this, &frmOptions::cmdClearComHistory_Click);

    shell_.run().log().write(u"Chaning Options..."_s);
    // The list must be filled before showSettings, which looks the stored file up in it and adds
    // it only when it is not found.
    fillExecList();
    showSettings();
}

int frmOptions::exec()
{
    // A named local lives until QDialog::exec returns; an unnamed temporary would be gone before
    // the dialog opened.
    const BusyPointer pointer(Qt::ArrowCursor);
    return QDialog::exec();
}

void frmOptions::fillExecList()
{
    for (const QString &name : platform::listMatching(u"base\\*.cfg"_s, platform::EntryKind::Files))
        addSorted(cmbCFGAlwaysExec_, name);
    // Added whatever the listing returned, so "no file" can be chosen even when "base" holds no
    // config file. It takes its sorted place: "[" comes before the letters, so it stands above
    // "autoexec.cfg".
    addSorted(cmbCFGAlwaysExec_, kNone);
}

// Fills every box from options_ and writes nothing back. The flags kept as numbers pass through
// isOn.
void frmOptions::showSettings()
{
    chkAutoCreateAutoexec_->setChecked(options_.AutoCreateAutoexec);
    txtCFGAlwaysInc_->setEditText(options_.AlwaysIncCommand);
    // An empty setting and "[none]" both show as "[none]", so after "OK" an empty setting has
    // become the text "[none]".
    const QString exec = options_.AlwaysExecCFG.isEmpty() ? kNone : options_.AlwaysExecCFG;
    // A stored file that is no longer in "base" stays chosen rather than being lost on "OK".
    if (cmbCFGAlwaysExec_->findText(exec, Qt::MatchExactly) < 0) addSorted(cmbCFGAlwaysExec_, exec);
    // Looked up again because an insertion may just have shifted the indexes; by now the entry is
    // there. The match heeds case while the sorting ignores it, so a stored "User.cfg" beside a
    // listed "user.cfg" gets an entry of its own.
    cmbCFGAlwaysExec_->setCurrentIndex(cmbCFGAlwaysExec_->findText(exec, Qt::MatchExactly));

    chkAllErrors_->setChecked(isOn(options_.CheckAllErrors));
    chkJoinFromAddress_->setChecked(isOn(options_.AutoJoin));
    chkSaveOnExit_->setChecked(isOn(options_.AlwaysSave));
    // The box is created only off Windows; there the pointer stays null on Windows, and the stored
    // text is neither shown nor changed.
    if (txtRunner_) txtRunner_->setText(options_.Runner);
    txtLanPorts_->setText(options_.LanPorts);
    txtMasters_->setText(options_.Masters);

    chkDelMapStar_->setChecked(isOn(options_.DelAllMapFiles));
    chkCheckAllMaps_->setChecked(isOn(options_.CheckForMaps));
    chkAddIDMaps_->setChecked(isOn(options_.AddIDMaps));
    txtMapScript_->setText(options_.MapScriptEditor);
}

// Checks the ports first and stops at the first box that fails, so the user gets one message at a
// time. Neither the options nor the boxes' text are changed.
bool frmOptions::findServersBoxesRead()
{
    const QString ports = txtLanPorts_->text();
    if (!ParsePortRange(ports)) {
        platform::dialogs().message(u"The local network ports \""_s + ports + u"\" are not understood."_s
                + u"\r\nGive one port or a range such as "_s + kDefaultLanPorts
                + u" (ports 1 to 65535, at most "_s + QString::number(kMaxLanPorts) + u" of them)."_s,
            u"Ports Not Understood"_s, platform::Icon::Error);
        txtLanPorts_->setFocus();
        return false;
    }
    const MasterList masters = ParseMasterList(txtMasters_->text());
    // One refused entry is enough to hold back "OK", even when the others were read; the message
    // names all the refused ones.
    if (!masters.refused.isEmpty()) {
        platform::dialogs().message(u"These master servers are not understood: "_s
                + masters.refused.join(u", "_s)
                + u"\r\nGive each as host or host:port, separated by blanks."_s,
            u"Master Server Not Understood"_s, platform::Icon::Error);
        txtMasters_->setFocus();
        return false;
    }
    return true;
}

void frmOptions::cmdOK_Click()
{
    // Comes before the first assignment, so a refused box leaves the options untouched and the
    // dialog open for correction.
    if (!findServersBoxesRead()) return;
    shell_.run().log().write(u"\tChanges saved"_s);
    options_.AutoCreateAutoexec = chkAutoCreateAutoexec_->isChecked();
    options_.AlwaysIncCommand = txtCFGAlwaysInc_->currentText();
    // "[none]" is kept as it stands; the launch reads it as no file.
    options_.AlwaysExecCFG = cmbCFGAlwaysExec_->currentText();
    options_.CheckAllErrors = flagOf(chkAllErrors_);
    options_.AutoJoin = flagOf(chkJoinFromAddress_);
    options_.AlwaysSave = flagOf(chkSaveOnExit_);
    if (txtRunner_) options_.Runner = txtRunner_->text();
    // The result may be dereferenced without a test only because findServersBoxesRead has just
    // parsed this same text. What is stored is the parsed range written out again, not the text as
    // typed.
    options_.LanPorts = PortRangeText(*ParsePortRange(txtLanPorts_->text()));
    options_.Masters = MasterListText(ParseMasterList(txtMasters_->text()).masters);
    options_.DelAllMapFiles = flagOf(chkDelMapStar_);
    options_.CheckForMaps = flagOf(chkCheckAllMaps_);
    options_.AddIDMaps = flagOf(chkAddIDMaps_);
    options_.MapScriptEditor = txtMapScript_->text();
    // Pending events run here after the last assignment, so a handler that reads the options sees
    // the new values.
    QApplication::processEvents();
    QDialog::accept();
}

void frmOptions::cmdCancel_Click()
{
    shell_.run().log().write(u"\tchanges canceled"_s);
    // The class name is needed: a plain reject() would call the override below, which calls this
    // method again, without end.
    QDialog::reject();
}

// QDialog sends Escape and the close box here, so both leave the same log line as the button.
void frmOptions::reject()
{
    cmdCancel_Click();
}

void frmOptions::cmdClearHostHistory_Click()
{
    // Any answer but Yes, including closing the question, keeps the history.
    if (platform::dialogs().message(u"Are you sure want to clear the host name history?"_s,
            u"Clear Host Name History"_s, platform::Icon::Question, platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // Taken after the answer, so changes made while the question was open are not overwritten.
    // This is a local copy; clearing it has no effect until applyState hands it back.
    MainState state = shell_.state();
    state.hostHistory.clear();
    shell_.applyState(state);
    // Has to follow applyState, so that the address box is updated with the emptied history
    // already in place.
    shell_.updateAddressCombo();
}

void frmOptions::cmdClearComHistory_Click()
{
    if (platform::dialogs().message(u"Are you sure want to clear the command line history?"_s,
            u"Clear Command Line History"_s, platform::Icon::Question, platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // The same copy, clear and apply steps as for the host names, but with no address box to
    // update afterwards.
    MainState state = shell_.state();
    state.commandHistory.clear();
    shell_.applyState(state);
}

// Returns only when the dialog has closed. The result of exec is not needed, as "OK" has already
// written into options by then.
void ShowOptions(Options &options, ShellParts<StateAccess, ProgramLife, HostLists> shell, QWidget *mainWindow)
{
    frmOptions dialog(options, std::move(shell), mainWindow);
    dialog.exec();
}
