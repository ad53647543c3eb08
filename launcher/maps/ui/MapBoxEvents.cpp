// The map box's own events: a change recaptions its frame and sets its tooltip,
// leaving it trims its text, Enter hands on to the Run button.
#include "launcher/maps/ui/MapBoxEvents.h"

#include "launcher/maps/MapPicker.h"
#include "shared/TextFunctions.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

// Filters the events of the combo box and its line edit, and reaches the text through the hooks,
// not the widgets. Text changes come in through cboMapName_Change, which the constructor calls
// once for the initial text. A hold suspends just the tooltip part, until releaseToolTip or the
// first tooltip event ends it.
MapBoxEvents::MapBoxEvents(QWidget *cboMapName, QWidget *lineEdit, QGroupBox *fraMapName, Hooks hooks)
    : QObject(cboMapName)
    , box_(cboMapName)
    , edit_(lineEdit)
    , frame_(fraMapName)
    , hooks_(std::move(hooks))
{
    if (!cboMapName) return;
    cboMapName->installEventFilter(this);
    if (lineEdit) lineEdit->installEventFilter(this);
    cboMapName_Change();
}

QGroupBox *MapBoxEvents::frame() const
{
    return qobject_cast<QGroupBox *>(frame_.data());
}

void MapBoxEvents::cboMapName_Change()
{
    auto *box = qobject_cast<QWidget *>(box_.data());
    const std::optional<QString> current = box && hooks_.text ? hooks_.text() : std::nullopt;
    if (!current) return;
    const QString &text = *current;
    // Done before the hold is tested, so the caption keeps following the text while the tooltip
    // waits.
    if (QGroupBox *fra = frame()) fra->setTitle(MapFrameCaption(text));
    if (toolTipHeld_) return;
    box->setToolTip(SetMapToolTip(text, hooks_.gameDir ? hooks_.gameDir() : u"base"_s));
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
    // The tip is brought up to date first, then the event goes on, so Qt shows the new text.
    if (event->type() == QEvent::ToolTip) {
        releaseToolTip();
        return false;
    }
    if (event->type() != QEvent::FocusOut && event->type() != QEvent::KeyPress) return false;
    const std::optional<QString> text = box_ && hooks_.text ? hooks_.text() : std::nullopt;
    if (!text) return false;
    if (event->type() == QEvent::FocusOut) {
        if (watched != box_.data() && watched != edit_.data()) return false;
        const QString trimmed = TrimSpaces(*text);
        // Set back only when trimming changed something, so leaving a clean text causes no
        // needless change.
        if (trimmed != *text && hooks_.setText) hooks_.setText(trimmed);
    } else {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, which is masked out; Ctrl+Enter and the like
        // pass through.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (hooks_.enterPressed) hooks_.enterPressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
