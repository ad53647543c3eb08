// The command-line viewer: read, edit and run the SiN command line.
#include "launcher/launch/ui/frmComLine.h"

#include "launcher/core/MainState.h"
#include "launcher/core/ShellActions.h"
#include "launcher/launch/RunSiN.h"
#include "platform/Paths.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "shared/FileProcs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds a modal window of fixed size that shows the SiN command line in an editable box, with
// buttons to open the server config, run the line or close. The constructor composes the line from
// a copy of the shell's state and gives that state back before it fills the box. Running sends
// whatever text the box holds at that moment, so the user's edits count and the viewer does not
// compose the line again.
frmComLine::frmComLine(LaunchShell shell, Options &options, ModControlHost *modControl, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_shell(shell)
    , m_options(options)
    , m_modControl(modControl)
{
    setObjectName(u"frmComLine"_s);
    setWindowTitle(u"SiN Command Line"_s);
    setModal(true);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(u"txtComLine"_s);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setMinimumSize(420, 90);

    m_serverConfig = new QPushButton(app::kTitle + u"Server.cfg"_s, this);
    m_serverConfig->setObjectName(u"cmdServerConfig"_s);
    m_run = new QPushButton(u"Run SiN"_s, this);
    m_run->setObjectName(u"cmdRun"_s);
    m_close = new QPushButton(u"&Close"_s, this);
    m_close->setObjectName(u"cmdClose"_s);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_serverConfig);
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    connect(m_serverConfig, &QPushButton::clicked, this, &frmComLine::openServerConfig);
    connect(m_run, &QPushButton::clicked, this, &frmComLine::runSiN);
    connect(m_close, &QPushButton::clicked, this, &frmComLine::closeViewer);

    m_shell.run().log().write(u"previewing command line..."_s);
    if (parent) setWindowIcon(parent->windowIcon());
    MainState state = shell.state();
    const QString line = ComString(state, options, modControl, shell.run().log(), shell.addressAliases());
    // Any change that composing the line made to this copy of the state would be lost if it were
    // not handed back here.
    shell.applyState(state);
    m_text->setPlainText(line);
    // Both the name and the line are lowered before the search, so the case used in the line does
    // not matter. The button shows only when the line mentions the config and the file exists in
    // "base".
    const QString fileName = (app::kTitle + u"server.cfg"_s).toLower();
    m_serverConfig->setVisible(
        FileExists(u"base\\"_s + app::kTitle + u"server.cfg"_s) && line.toLower().contains(fileName));

    // The line is what the user came to read and edit; Enter there is a line
    // break, never a click on the first button (which opens the config).
    m_text->setFocus();

    // Fixed border: the size the layout asks for, never resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmComLine::openServerConfig()
{
    // absoluteFilePath joins a relative path to the current folder and leaves an absolute one as
    // it is, so ShellOpen gets a full path either way.
    const QString path = platform::resolvePath(u"base\\"_s + app::kTitle + u"Server.cfg"_s);
    ShellOpen(QDir::current().absoluteFilePath(path));
}

void frmComLine::runSiN()
{
    m_shell.run().log().write(u"\tRunning SiN"_s);
    RunSiN(m_shell, m_options, m_modControl, m_text->toPlainText());
    // The viewer stays open after a run unless the program has ended, so the line can be changed
    // and run again.
    if (m_shell.programEnded()) reject();
}

// Serves the Close button only: Esc reaches the dialog's own reject without passing here, so it
// leaves no log line.
void frmComLine::closeViewer()
{
    m_shell.run().log().write(u"\tclosing command line window"_s);
    reject();
}
