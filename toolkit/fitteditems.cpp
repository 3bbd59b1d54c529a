#include "fitteditems.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// The least a stretch narrows letters (percent) and a font shrinks (of its own size).
constexpr int NarrowestStretch = 80;
constexpr qreal SmallestSize = 0.75;

int PixelSize(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize(); }

// The room of a line ends where the list's visible part does.
void KeepWithinView(QStyleOptionViewItem& option, const QWidget* widget)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        option.rect.setRight(std::min(option.rect.right(), view->viewport()->width() - 1));
}

// The text cut with «…» to width. The cut is measured in fractions of a pixel and its width in
// whole ones, which can round past the room at some scales: it is cut once more then.
QString Cut(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    QString cut;
    for (int room = std::max(0, width);; --room) {
        cut = metrics.elidedText(text, Qt::ElideRight, room);
        if (room == 0 || metrics.horizontalAdvance(cut) <= width)
            return cut;
    }
}

} // namespace

FittingItemDelegate::Shown FittingItemDelegate::fit(QStyleOptionViewItem& option, const QWidget* widget) const
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The style keeps this much between the line's edges and its text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    const QString text = option.text;
    QFont font = option.font;
    const int smallest = std::max(1, int(std::lround(PixelSize(font) * SmallestSize)));
    const auto room = [&](const QFont& f) {
        option.font = f;
        option.fontMetrics = QFontMetrics(f);
        return style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    };
    const auto fitsIn = [&](const QFont& f, const QRect& r, const QString& t) {
        return QFontMetrics(f).horizontalAdvance(t) + 2 * margin <= r.width();
    };
    // Most names fit as they are: measured once, and shown whole without being cut to fit.
    const QRect asGiven = room(font);
    if (fitsIn(font, asGiven, text))
        return {font, text, asGiven.adjusted(margin, 0, -margin, 0)};
    if (shorter_) {
        const QString shorter = shorter_(text);
        return {font, fitsIn(font, asGiven, shorter) ? shorter : Cut(font, shorter, asGiven.width() - 2 * margin),
                asGiven.adjusted(margin, 0, -margin, 0)};
    }
    // The designed font is known too wide: the tries start with the first step from it.
    do {
        if (font.stretch() == QFont::AnyStretch)
            font.setStretch(QFont::Unstretched);
        if (font.stretch() > NarrowestStretch)
            font.setStretch(std::max(NarrowestStretch, font.stretch() - 4));
        else if (PixelSize(font) > smallest)
            font.setPixelSize(PixelSize(font) - 1);
        else
            break;
    } while (!fitsIn(font, room(font), text));
    const QRect textRoom = room(font);
    return {font, Cut(font, text, textRoom.width() - 2 * margin), textRoom.adjusted(margin, 0, -margin, 0)};
}

QStyleOptionViewItem FittingItemDelegate::optionFor(const QAbstractItemView* view, const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.rect = view->visualRect(index);
    option.widget = view;
    initStyleOption(&option, index);
    KeepWithinView(option, view);
    return option;
}

FittingItemDelegate::Shown FittingItemDelegate::shown(const QAbstractItemView* view, const QModelIndex& index) const
{
    QStyleOptionViewItem option = optionFor(view, index);
    return fit(option, view);
}

QRect FittingItemDelegate::tickBox(const QAbstractItemView* view, const QModelIndex& index) const
{
    QStyleOptionViewItem option = optionFor(view, index);
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
}

void FittingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const
{
    QStyleOptionViewItem option = given;
    initStyleOption(&option, index);
    KeepWithinView(option, option.widget);
    const Shown shown = fit(option, option.widget);
    option.font = shown.font;
    option.fontMetrics = QFontMetrics(shown.font);
    option.text = shown.text;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
}

QSize FittingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // As wide as the tick and a few letters: a longer text is fitted, never scrolled to.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::min(size.width(), option.fontMetrics.height() * 3));
    return size;
}
