// The modal dialog that edits one bot line of the Redemption panel.
#include "addin/frmEditBot.h"

#include "addin/BotLine.h"
#include "platform/Dialogs.h"
#include "shared/TextFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace {
// Turns a bot line into three text fields and an optional accuracy, and builds a new line from
// them when OK is clicked. The constructor makes the widgets, connects them, loads the fields from
// m_line and only then fills the two lists. okClicked runs the way out: OKBotSettings checks the
// fields, PutBotSettings rebuilds m_line, and a question about spaces may still send the user
// back. m_accepted records how the dialog ended, and edited() hands out m_line only when it is
// set.
QComboBox *EditableBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // Enter moves on to the next field; it must not add the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // What the user types stays as typed: no inline completion to a longer listed name.
    box->setCompleter(nullptr);
    box->setEditText(text);
    return box;
}

QLabel *FieldLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Clearing an editable box and adding items to it both change the edit text, the second because
// the first item added becomes the current one. The text is therefore saved first and put back
// last, even when the new list does not contain it.
void SetItemsKeepingText(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}
} // namespace

frmEditBot::frmEditBot(const QString &line, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Label1(FieldLabel(u"Label1"_s, u"Name"_s, this))
    , Label2(FieldLabel(u"Label2"_s, u"Model"_s, this))
    , Label3(FieldLabel(u"Label3"_s, u"Skin"_s, this))
    , txtName(new QLineEdit(u"<Name>"_s, this))
    , cboModel(EditableBox(u"cboModel"_s, u"<model>"_s, this))
    , cboSkin(EditableBox(u"cboSkin"_s, u"<skin>"_s, this))
    , chkAccuracy(new QCheckBox(u"Accuracy"_s, this))
    , slAccuracy(new QSlider(Qt::Horizontal, this))
    , cmdOK(new QPushButton(u"&OK"_s, this))
    , cmdCancel(new QPushButton(u"&Cancel"_s, this))
    , m_openedWith(line)
    , m_line(line)
{
    setObjectName(u"frmEditBot"_s);
    setWindowTitle(u"Edit Bot"_s);
    setModal(true);
    txtName->setObjectName(u"txtName"_s);
    chkAccuracy->setObjectName(u"chkAccuracy"_s);
    chkAccuracy->setToolTip(u"Un-check this to use Bot Skill value"_s);
    slAccuracy->setObjectName(u"slAccuracy"_s);
    slAccuracy->setRange(0, 10);
    slAccuracy->setSingleStep(1);
    slAccuracy->setPageStep(5);
    slAccuracy->setTickPosition(QSlider::TicksBelow);
    slAccuracy->setTickInterval(1);
    // The tip is set by hand because accuracyMoved is not connected yet.
    slAccuracy->setToolTip(AccuracyTip(slAccuracy->value()));
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    cmdOK->setAutoDefault(true);
    // Only OK can become the dialog's default button, so Enter on the slider or the check box
    // presses OK.
    cmdCancel->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(chkAccuracy, 0, 3);
    grid->addWidget(txtName, 1, 0);
    grid->addWidget(cboModel, 1, 1);
    grid->addWidget(cboSkin, 1, 2);
    grid->addWidget(slAccuracy, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 3);
    grid->setColumnMinimumWidth(0, 110);
    grid->setColumnMinimumWidth(1, 120);
    grid->setColumnMinimumWidth(2, 140);
    grid->setColumnMinimumWidth(3, 150);
    // The dialog always takes the layout's preferred size, and the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // A combo box and its inner line edit are separate objects and a key press can reach either,
    // so both are watched.
    for (QObject *field : { static_cast<QObject *>(txtName), static_cast<QObject *>(cboModel),
             static_cast<QObject *>(cboModel->lineEdit()), static_cast<QObject *>(cboSkin),
             static_cast<QObject *>(cboSkin->lineEdit()) })
        field->installEventFilter(this);
    connect(slAccuracy, &QSlider::valueChanged, this, &frmEditBot::accuracyMoved);
    connect(cmdOK, &QPushButton::clicked, this, &frmEditBot::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEditBot::reject);

    // The order matters: SetSkins looks up the skins by the model text, which GetBotSettings has
    // to load from the line first.
    GetBotSettings();
    SetItemsKeepingText(cboModel, BotModels());
    SetSkins();
}

// Fields 0 to 2 go into the boxes as they are. Without an accuracy in field 3 the check box is
// cleared and the slider stays where it was, since its position then has no effect on the line.
void frmEditBot::GetBotSettings()
{
    const std::optional<int> accuracy = AccuracyOfField(BotField(m_line, 3));
    txtName->setText(BotField(m_line, 0));
    cboModel->setEditText(BotField(m_line, 1));
    cboSkin->setEditText(BotField(m_line, 2));
    if (!accuracy) {
        chkAccuracy->setChecked(false);
        return;
    }
    // The check box and the tip are set here as well as in accuracyMoved, because setValue sends
    // no signal when the value does not change: an accuracy of 0 on a new slider, which already
    // stands at 0, would otherwise leave the box unchecked.
    chkAccuracy->setChecked(true);
    slAccuracy->setValue(*accuracy);
    slAccuracy->setToolTip(AccuracyTip(*accuracy));
}

// Called again whenever the model box loses the focus. The skin text survives a change of model,
// so a skin typed by hand is not lost.
void frmEditBot::SetSkins()
{
    SetItemsKeepingText(cboSkin, SkinsForModel(cboModel->currentText()));
}

// The table's order is the order of the questions: name, model, skin. Checking stops at the first
// blank field, so the user sees one message at a time. Trimming serves the test only; the fields
// keep their blanks.
bool frmEditBot::OKBotSettings()
{
    struct Check {
        QString text;
        QString message;
        QString caption;
    };
    const Check checks[] = {
        { txtName->text(), u"You need to enter a name"_s, u"No Name"_s },
        { cboModel->currentText(), u"You need to select a model"_s, u"No Model"_s },
        { cboSkin->currentText(), u"You need to select a skin"_s, u"No Skin"_s },
    };
    for (const Check &check : checks) {
        if (check.text.trimmed().isEmpty()) {
            platform::dialogs().message(check.message, check.caption, platform::Icon::Information);
            return false;
        }
    }
    return true;
}

// An unchecked box passes no accuracy at all, wherever the slider stands. Only m_line changes
// here; the dialog stays open and m_accepted is untouched.
void frmEditBot::PutBotSettings()
{
    const std::optional<int> accuracy
        = chkAccuracy->isChecked() ? std::optional<int>(slAccuracy->value()) : std::nullopt;
    m_line = BotLineFromFields(txtName->text(), cboModel->currentText(), cboSkin->currentText(), accuracy);
}

// The blank check comes before the spaces are removed, so a name made only of spaces is refused
// instead of being stored empty. The spaces are looked for in the finished line, which covers all
// fields with one question: a model typed as "big one" is stored as "bigone".
void frmEditBot::okClicked()
{
    if (!OKBotSettings()) return;
    PutBotSettings();
    if (ContainsText(m_line, u" "_s)) {
        const platform::Answer answer
            = platform::dialogs().message(u"Spaces are not allowed, all spaces will be removed"_s,
                u"Can't Have Spaces"_s, platform::Icon::Information, platform::Buttons::OKCancel);
        if (answer != platform::Answer::OK) {
            // The user corrects the fields; a later Cancel must leave the line as it came.
            m_line = m_openedWith;
            return;
        }
        m_line = ReplaceText(m_line, u" "_s, QString());
    }
    m_accepted = true;
    accept();
}

// Cancel and Escape both end here, since QDialog calls this virtual method for Escape.
void frmEditBot::reject()
{
    m_accepted = false;
    QDialog::reject();
}

// exec blocks until the dialog is accepted or rejected. The editor lives on the stack, so the
// result is copied out before it is destroyed.
std::optional<QString> frmEditBot::Edit(const QString &line, QWidget *owner)
{
    frmEditBot editor(line, owner);
    editor.exec();
    return editor.edited();
}

// Moving the slider also ticks the box, so a newly chosen accuracy counts without a second click.
void frmEditBot::accuracyMoved(int value)
{
    slAccuracy->setToolTip(AccuracyTip(value));
    chkAccuracy->setChecked(true);
}

// Enter walks from name to model to skin to the OK button. Returning true swallows the key; passed
// on, it could reach the dialog and press OK while the user is still filling in fields. Once OK
// has the focus, the next Enter presses it.
bool frmEditBot::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtName) {
                cboModel->setFocus();
                return true;
            }
            if (watched == cboModel || watched == cboModel->lineEdit()) {
                cboSkin->setFocus();
                return true;
            }
            if (watched == cboSkin || watched == cboSkin->lineEdit()) {
                cmdOK->setFocus();
                return true;
            }
        }
    }
    // The model may have been changed by typing or from the list, so the skins are looked up on
    // leaving the box. The event is still passed on, because the box needs it for its own focus
    // handling.
    if (event->type() == QEvent::FocusOut && watched == cboModel) SetSkins();
    return QDialog::eventFilter(watched, event);
}
