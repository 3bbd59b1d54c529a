#pragma once

#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

// Draws a list's items as a screen fits its other texts: an item too wide for its line is
// narrowed first, then made smaller (never below three quarters of the list's own size, so a
// long name stays readable from the back row), and only then cut with «…». The line's room is
// the list's visible width, so a list never needs to scroll sideways.
class FittingItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Keeps every item in the view's own font, one type size for the whole list however long
    // some texts are: an item too wide is shown in the shorter form this gives, and cut with «…»
    // only where even that does not fit.
    void keepOneSize(std::function<QString(const QString&)> shorter) { shorter_ = std::move(shorter); }

    // An item as it is drawn: its font, its text (whole or cut) and the room the text has.
    struct Shown {
        QFont font;
        QString text;
        QRect room;
    };
    Shown shown(const QAbstractItemView* view, const QModelIndex& index) const;
    // Where the item's tick box is, so a click on it can be told from one on the text.
    QRect tickBox(const QAbstractItemView* view, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QString(const QString&)> shorter_;
    QStyleOptionViewItem optionFor(const QAbstractItemView* view, const QModelIndex& index) const;
    Shown fit(QStyleOptionViewItem& option, const QWidget* widget) const;
};
