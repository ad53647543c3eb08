// A stand-in main window holding the controls the launch reads, by their object names.
#include "LaunchWindow.h"

#include <QButtonGroup>

using namespace Qt::StringLiterals;

namespace {

// Builds a bare widget whose children carry the object names the launch looks for. The constructor
// makes each child through named(), keeps a pointer to it in a member and sets the starting
// values. The window is the parent and owner of the children, so the pointers are valid as long as
// it lives.
template <typename T> T *named(QWidget *parent, const QString &name)
{
    auto *w = new T(parent);
    w->setObjectName(name);
    return w;
}

QComboBox *editableCombo(QWidget *parent, const QString &name)
{
    auto *box = named<QComboBox>(parent, name);
    box->setEditable(true);
    return box;
}

} // namespace

LaunchWindow::LaunchWindow()
{
    setObjectName(u"frmMain"_s);
    map = editableCombo(this, u"cboMapName"_s);
    mod = editableCombo(this, u"cboMODName"_s);
    extra = editableCombo(this, u"cboAddidCommand"_s);
    host = editableCombo(this, u"cboHostName"_s);
    multiplayer = named<QCheckBox>(this, u"chkMPOptions"_s);
    closeOnRun = named<QCheckBox>(this, u"chkCloseOnRun"_s);
    // Radio buttons with the same parent exclude one another by default. The two groups keep the
    // host/join choice apart from dedicated/listen; without them, ticking "listen" below would
    // untick "hostGame".
    auto *hostGroup = new QButtonGroup(this);
    hostGame = named<QRadioButton>(this, u"optHost(0)"_s);
    joinGame = named<QRadioButton>(this, u"optHost(1)"_s);
    hostGroup->addButton(hostGame);
    hostGroup->addButton(joinGame);
    hostGame->setChecked(true);
    auto *serverGroup = new QButtonGroup(this);
    dedicated = named<QRadioButton>(this, u"DedicatedServer"_s);
    listen = named<QRadioButton>(this, u"ListenServer"_s);
    serverGroup->addButton(dedicated);
    serverGroup->addButton(listen);
    listen->setChecked(true);
    usePort = named<QCheckBox>(this, u"chkPort"_s);
    port = named<QLineEdit>(this, u"txtPort"_s);
    port->setText(u"22450"_s);
    usePassword = named<QCheckBox>(this, u"chkPassword"_s);
    password = named<QLineEdit>(this, u"txtPassword"_s);
    maxPlayers = named<QLineEdit>(this, u"txtMaxPlayers"_s);
    maxPlayers->setText(u"8"_s);
    frag = named<QLineEdit>(this, u"txtFrag"_s);
    frag->setText(u"0"_s);
    time = named<QLineEdit>(this, u"txtTime"_s);
    time->setText(u"0"_s);
    // The flag boxes as the window starts: the number is 0.
    for (int i = 0; i < 15; ++i) {
        auto *flag = named<QCheckBox>(this, u"chkDMFlag(%1)"_s.arg(i));
        // Four boxes start ticked although the number is 0, so a tick does not simply stand for a
        // set bit.
        flag->setChecked(i == 0 || i == 1 || i == 3 || i == 11);
    }
    run = named<QPushButton>(this, u"cmdRun"_s);
    run->setText(u"Host &Game"_s);
}
