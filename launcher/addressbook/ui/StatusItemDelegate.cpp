// The two-line entry of the address book list.
#include "launcher/addressbook/ui/StatusItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

// Used by both paint() and sizeHint(), so the width asked for and the width drawn in leave the
// same room at each side. An option without a widget falls back to the application's style.
int textMargin(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 2;
}

} // namespace

void StatusItemDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Taken before the text is cleared below: initStyleOption() has just put the alias there.
    const QString alias = opt.text;
    const QString status = index.data(kStatusLineRole).toString();
    const bool online = index.data(kStatusOnlineRole).toBool();

    // The style draws the background, the selection and the focus frame; the texts are ours.
    opt.text.clear();
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const int margin = textMargin(opt);
    const QRect area = opt.rect.adjusted(margin, 1, -margin, -1);
    const int lineHeight = opt.fontMetrics.height();
    const QRect first(area.left(), area.top(), area.width(), lineHeight);
    const QRect second(area.left(), area.top() + lineHeight, area.width(), lineHeight);

    // Disabled is tested first, so a disabled entry keeps the disabled colours even in an active
    // window.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active)                                ? QPalette::Active
                                                                            : QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    const QColor text = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // Made from the colour chosen above, so that the dimmed line also suits the highlight of a
    // selected entry.
    QColor dim = text;
    if (!online) dim.setAlphaF(0.6f);

    // The view goes on painting with the same painter, so the font and pen set here must not
    // outlast this entry.
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(text);
    painter->drawText(first, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
        opt.fontMetrics.elidedText(alias, Qt::ElideRight, first.width()));
    painter->setPen(dim);
    painter->drawText(second, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
        opt.fontMetrics.elidedText(status, Qt::ElideRight, second.width()));
    painter->restore();
}

QSize StatusItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The status line is cut to the list's width rather than widening it: its tooltip holds it whole.
    return { opt.fontMetrics.horizontalAdvance(opt.text) + 2 * textMargin(opt),
        2 * opt.fontMetrics.height() + 2 };
}
