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
    if (!cboMapName) return;
    cboMapName->installEventFilter(this);
    if (QLineEdit *edit = cboMapName->lineEdit()) edit->installEventFilter(this);
    connect(cboMapName, &QComboBox::editTextChanged, this, &MapBoxEvents::cboMapName_Change);
    connect(cboMapName, &QComboBox::currentTextChanged, this, &MapBoxEvents::cboMapName_Change);
    cboMapName_Change();
}

QComboBox *MapBoxEvents::box() const
{
    return qobject_cast<QComboBox *>(box_.data());
}

QGroupBox *MapBoxEvents::frame() const
{
    return qobject_cast<QGroupBox *>(frame_.data());
}

void MapBoxEvents::cboMapName_Change()
{
    QComboBox *cbo = box();
    if (!cbo) return;
    const QString text = cbo->currentText();
    if (QGroupBox *fra = frame()) fra->setTitle(MapFrameCaption(text));
    if (toolTipHeld_) return;
    cbo->setToolTip(SetMapToolTip(text, hooks_.gameDir ? hooks_.gameDir() : u"base"_s));
}

void MapBoxEvents::holdToolTip()
{
    toolTipHeld_ = true;
}

void MapBoxEvents::releaseToolTip()
{
    if (!toolTipHeld_) return;
    toolTipHeld_ = false;
    cboMapName_Change();
}

bool MapBoxEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        releaseToolTip();
        return false;
    }
    if (event->type() != QEvent::FocusOut && event->type() != QEvent::KeyPress) return false;
    QComboBox *cbo = box();
    if (!cbo) return false;
    if (event->type() == QEvent::FocusOut) {
        if (watched != cbo && watched != cbo->lineEdit()) return false;
        const QString text = cbo->currentText();
        const QString trimmed = TrimSpaces(text);
        if (trimmed != text) cbo->setEditText(trimmed);
    } else {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (hooks_.enterPressed) hooks_.enterPressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
