// The label that cuts its text to fit.
#include "launcher/uicommon/ElidedLabel.h"

#include <QResizeEvent>

using namespace Qt::StringLiterals;

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    // The text comes from a server: never markup.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // One line even while empty, so that the layout does not move when text comes.
    setMinimumHeight(fontMetrics().height());
}

void ElidedLabel::setFullText(const QString &text)
{
    full_ = text;
    // Escaped inside markup, so that text that looks like markup shows as sent.
    setToolTip(text.isEmpty() ? QString() : u"<p>"_s + text.toHtmlEscaped() + u"</p>"_s);
    elide();
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    const int room = contentsRect().width();
    setText(room > 0 ? fontMetrics().elidedText(full_, Qt::ElideRight, room) : full_);
}
