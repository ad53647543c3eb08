// The HTML export window.
#include "launcher/notes/ui/frmExport.h"

#include "launcher/notes/MapNote.h"
#include "launcher/windows/FixedDialog.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// The hourglass while the page is read and written.
class BusyPointer {
public:
    // Override cursors form a stack in Qt, so each set needs exactly one restore. Tying the pair
    // to a scope gives the pointer back on every way out of that scope.
    BusyPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the pointer a second time and take away an override that is not its
    // own.
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Keeps the order of maps. The result can be shorter than maps, down to an empty list.
QList<MapNote> readNotes(const QStringList &maps)
{
    QList<MapNote> notes;
    for (const QString &map : maps) {
        // A note deleted behind the manager's back has nothing to export.
        if (MapNoteExists(map)) notes.append(ReadMapNote(map));
    }
    return notes;
}

} // namespace

// Builds the controls with their default texts first, then puts the stored settings over them.
// Both option buttons have fraLayout as parent, which is what makes Qt treat them as exclusive.
frmExport::frmExport(const QStringList &maps, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , maps_(maps)
{
    setObjectName(u"frmExport"_s);
    setWindowTitle(u"HTML Export"_s);
    setModal(true);
    TakeOwnerIcon(this, parent);

    auto *fraLayout = new QGroupBox(u"HTML Layout"_s, this);
    fraLayout->setObjectName(u"fraLayout"_s);
    optLayout_[0] = new QRadioButton(u"Default"_s, fraLayout);
    optLayout_[0]->setObjectName(u"optLayout0"_s);
    optLayout_[1] = new QRadioButton(u"Template : "_s, fraLayout);
    optLayout_[1]->setObjectName(u"optLayout1"_s);
    txtLayoutTemplate_ = new QLineEdit(kNoTemplate, fraLayout);
    txtLayoutTemplate_->setObjectName(u"txtLayoutTemplate"_s);
    txtLayoutTemplate_->setMinimumWidth(280);
    optLayout_[0]->setChecked(true);
    auto *layoutGrid = new QGridLayout(fraLayout);
    layoutGrid->addWidget(optLayout_[0], 0, 0, 1, 2);
    layoutGrid->addWidget(optLayout_[1], 1, 0);
    layoutGrid->addWidget(txtLayoutTemplate_, 1, 1);

    auto *fraOutput = new QGroupBox(u"Output File"_s, this);
    fraOutput->setObjectName(u"fraOutput"_s);
    txtOutput_ = new QLineEdit(DefaultExportOutput(), fraOutput);
    txtOutput_->setObjectName(u"txtOutput"_s);
    auto *outputLayout = new QVBoxLayout(fraOutput);
    outputLayout->addWidget(txtOutput_);

    cmdStart_ = new QPushButton(u"Start"_s, this);
    cmdStart_->setObjectName(u"cmdStart"_s);
    cmdClose_ = new QPushButton(u"Close"_s, this);
    cmdClose_->setObjectName(u"cmdClose"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStart_);
    buttons->addWidget(cmdClose_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraLayout);
    layout->addWidget(fraOutput);
    layout->addLayout(buttons);

    // Each call starts at the control where the one before ended, so together they form one chain;
    // a new control has to be linked in at its place.
    setTabOrder(optLayout_[0], optLayout_[1]);
    setTabOrder(optLayout_[1], txtLayoutTemplate_);
    setTabOrder(txtLayoutTemplate_, txtOutput_);
    setTabOrder(txtOutput_, cmdStart_);
    setTabOrder(cmdStart_, cmdClose_);

    // toggled, not clicked: the option may be chosen by keys or by an assistive tool too.
    for (QRadioButton *o : optLayout_)
        connect(o, &QRadioButton::toggled, this, &frmExport::optLayout_Click);
    connect(cmdStart_, &QPushButton::clicked, this, &frmExport::cmdStart_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmExport::cmdClose_Click);

    // settings() reads the controls, so LoadExportSettings receives the defaults set above. The
    // boxes must therefore be filled before this line.
    const ExportSettings stored = LoadExportSettings(settings());
    // A stored layout other than 1 selects the default layout, so the index stays within the two
    // buttons.
    optLayout_[stored.layout == 1 ? 1 : 0]->setChecked(true);
    txtLayoutTemplate_->setText(stored.templatePath);
    txtOutput_->setText(stored.output);
    // Called by hand because setChecked on a button that is already checked emits no toggled. With
    // a stored layout of 0 nothing changes above, and the template box would stay enabled.
    optLayout_Click();
}

// FixAndCentre has to come first, as QDialog::exec shows the window and returns only when it is
// closed.
int frmExport::exec()
{
    FixAndCentre(this);
    return QDialog::exec();
}

// Serves twice: the constructor passes the result on as defaults, and done() stores it. The
// template path is kept even while the default layout is chosen.
ExportSettings frmExport::settings() const
{
    ExportSettings s;
    s.layout = optLayout_[1]->isChecked() ? 1 : 0;
    s.templatePath = txtLayoutTemplate_->text();
    s.output = txtOutput_->text();
    return s;
}

// QDialog routes Escape, the title bar's close box and close() through reject() to this method, so
// storing here covers them all.
void frmExport::done(int result)
{
    StoreExportSettings(settings());
    QDialog::done(result);
}

// A change of option toggles both buttons, so this runs twice. That does no harm, since it reads
// the present state instead of relying on the sender.
void frmExport::optLayout_Click()
{
    txtLayoutTemplate_->setEnabled(optLayout_[1]->isChecked());
}

// The window is disabled so that Start cannot be pressed again during the export. Enabling it
// afterwards leaves the template box disabled if optLayout_Click had disabled it, because Qt
// remembers a child's own setting. The result of exportPage is not needed, as it has shown any
// failure itself; the beep marks the end either way.
void frmExport::cmdStart_Click()
{
    setEnabled(false);
    exportPage();
    setEnabled(true);
    QApplication::beep();
}

// Builds the whole page in memory before the output is touched, so a missing or unreadable
// template leaves an earlier output file as it was.
bool frmExport::exportPage()
{
    QString page;
    if (optLayout_[0]->isChecked()) {
        // Asked before the BusyPointer exists, so the hourglass does not stand over the question.
        const bool screenShots = platform::dialogs().message(u"Include cells for screen shots?"_s,
                                     app::kTitle, Icon::Question, Buttons::YesNo)
            == Answer::Yes;
        const BusyPointer busy;
        page = DefaultHtmlPage(readNotes(maps_), screenShots);
    } else {
        const QString templatePath = txtLayoutTemplate_->text();
        // Tested apart from reading, so that a wrong path and an unreadable file get different
        // messages.
        if (!FileExists(templatePath)) {
            platform::dialogs().message(
                templatePath + u" does not exist"_s, u"Template File Doesn't Exist"_s, Icon::Exclamation);
            return false;
        }
        // Declared outside the block so that it outlives the BusyPointer: the normal pointer is
        // back before a message is shown. An empty template file still counts as read, because the
        // test is for a value and not for text.
        std::optional<QString> templateText;
        {
            const BusyPointer busy;
            templateText = platform::readText1252(platform::resolvePath(templatePath));
            if (templateText) page = TemplateHtmlPage(readNotes(maps_), *templateText);
        }
        if (!templateText) {
            platform::dialogs().message(
                u"Unable to read the template '"_s + templatePath + u"'"_s, u"Export Failed"_s, Icon::Error);
            return false;
        }
    }
    const QString output = txtOutput_->text();
    bool written = false;
    {
        const BusyPointer busy;
        // An empty output name never reaches resolvePath or the writer. It counts as a failed
        // write and gets the same message, with nothing between the quotes.
        written = !output.isEmpty() && platform::writeText1252(platform::resolvePath(output), page);
    }
    if (!written) {
        platform::dialogs().message(
            u"Unable to write the HTML page to '"_s + output + u"'"_s, u"Export Failed"_s, Icon::Error);
        return false;
    }
    return true;
}

void frmExport::cmdClose_Click()
{
    close();
}
