#include "rowbar.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Blue for a score above nothing, red below it, as the class knows right and wrong answers.
const QColor Above(30, 91, 216);
const QColor Below(222, 38, 46);
const QColor ZeroLine(38, 40, 62);
const QColor Track(232, 236, 246);

} // namespace

RowBar::RowBar(QWidget* parent, int row) : QWidget(parent)
{
    setObjectName(QStringLiteral("Bar%1").arg(row));
    setAccessibleName(QStringLiteral("Полоса %1 ряда").arg(row));
    setToolTip(QStringLiteral("Сумма баллов %1 ряда полосой: вправо от черты нуля — больше нуля, влево — меньше")
                   .arg(row));
    // Paints its whole rectangle, so nothing behind it need be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RowBar::setValue(std::optional<double> value, double lowest, double highest)
{
    if (value == value_ && lowest == lowest_ && highest == highest_)
        return;
    value_ = value;
    lowest_ = lowest;
    highest_ = highest;
    update();
}

int RowBar::xOf(double v) const
{
    // A little room at both ends, so the longest bar still shows its rounded end.
    const double margin = height() * 0.1;
    const double span = highest_ > lowest_ ? highest_ - lowest_ : 1.0;
    return int(std::lround(margin + (v - lowest_) / span * (width() - 2 * margin)));
}

int RowBar::zeroX() const { return xOf(0.0); }

int RowBar::endX() const { return xOf(value_.value_or(0.0)); }

void RowBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = height();
    const QRectF track(0, h * 0.2, width(), h * 0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Track);
    painter.drawRoundedRect(track, h * 0.12, h * 0.12);

    const int zero = zeroX();
    if (value_) {
        const int end = endX();
        const QRectF bar(QPointF(std::min(zero, end), h * 0.24), QPointF(std::max(zero, end), h * 0.76));
        painter.setBrush(*value_ < 0 ? Below : Above);
        painter.drawRoundedRect(bar, h * 0.1, h * 0.1);
    }
    const double line = std::max(2.0, h * 0.05);
    painter.fillRect(QRectF(zero - line / 2, 0, line, h), ZeroLine);
}
