// Draws a bot line's tab-separated fields in fixed columns, so long names do not shift the others.
#include "addin/BotListDelegate.h"

#include <QApplication>
#include <QPainter>

using namespace Qt::StringLiterals;

QList<int> BotListDelegate::columnWidths(const QFontMetrics &metrics, int available)
{
    // Shares of the row, but never narrower than a few characters.
    const int width = std::max(available, metrics.averageCharWidth() * 40);
    return { width * 30 / 100, width * 27 / 100, width * 31 / 100, width * 12 / 100 };
}

void BotListDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStringList fields = opt.text.split(QLatin1Char('\t'));
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    const QList<int> widths = columnWidths(opt.fontMetrics, area.width());
    const int gap = opt.fontMetrics.averageCharWidth();
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    int x = area.left();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // A hand-written line may have more fields than columns; the rest share the last.
        const bool last = i >= widths.size() - 1;
        const int width = last ? std::max(area.right() - x, 0) : widths.at(i);
        const QRect cell(x, area.top(), std::max(width - gap, 0), area.height());
        const QString text = last ? QStringList(fields.mid(i)).join(u" "_s) : fields.at(i);
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
            opt.fontMetrics.elidedText(text, Qt::ElideRight, cell.width()));
        if (last) break;
        x += width;
    }
    painter->restore();
}

QSize BotListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(option.fontMetrics.averageCharWidth() * 40);
    return size;
}
