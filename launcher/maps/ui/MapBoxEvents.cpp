// The map box's own events: a change recaptions its frame and sets its tooltip,
// leaving it trims its text, Enter hands on to the Run button.
#include "launcher/maps/ui/MapBoxEvents.h"

#include "launcher/maps/MapPicker.h"
#include "shared/TextFunctions.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

MapBoxEvents::MapBoxEvents(QComboBox *cboMapName, QGroupBox *fraMapName, Hooks hooks)
    : QObject(cboMapName)
    , box_(cboMapName)
    , frame_(fraMapName)
    , hooks_(std::move(hooks))
{
    if (!box_) return;
    box_->installEventFilter(this);
    if (QLineEdit *edit = box_->lineEdit()) edit->installEventFilter(this);
    connect(box_, &QComboBox::editTextChanged, this, &MapBoxEvents::cboMapName_Change);
    connect(box_, &QComboBox::currentTextChanged, this, &MapBoxEvents::cboMapName_Change);
    cboMapName_Change();
}

void MapBoxEvents::cboMapName_Change()
{
    if (!box_) return;
    const QString text = box_->currentText();
    if (frame_) frame_->setTitle(MapFrameCaption(text));
    box_->setToolTip(SetMapToolTip(text, hooks_.gameDir ? hooks_.gameDir() : u"base"_s));
}

bool MapBoxEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (!box_) return false;
    if (event->type() == QEvent::FocusOut && (watched == box_ || watched == box_->lineEdit())) {
        const QString text = box_->currentText();
        const QString trimmed = TrimSpaces(text);
        if (trimmed != text) box_->setEditText(trimmed);
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (hooks_.enterPressed) hooks_.enterPressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
