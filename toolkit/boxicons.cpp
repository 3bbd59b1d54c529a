/*
 * Draws the message-box signs as vector icons. BoxIcon maps a standard pixmap to a SignEngine for
 * its sign. Each pixmap request paints through paint() into a transparent pixmap at device-pixel
 * size. paint() draws a coloured disc with a white mark, sized in fractions of the largest centred
 * square.
 */
#include "boxicons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

enum class Sign { Error, Information, Question };

// Draws the sign into any square: a disc of its colour with a white mark, all in fractions of
// the side, so it is as sharp at 128 px as at 32.
class SignEngine final : public QIconEngine {
public:
    explicit SignEngine(Sign sign) : sign_(sign) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal side = std::min(rect.width(), rect.height());
        // Centres the largest square in rect; a 100×60 rect at the origin gives side 60 and a
        // square starting at x 20, y 0.
        const QRectF square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        const auto at = [&](qreal x, qreal y) { return QPointF(square.x() + x * side, square.y() + y * side); };
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor disc = sign_ == Sign::Error ? QColor(0xD3, 0x2F, 0x2F) : QColor(0x1E, 0x5A, 0xC8);
        // Disabled mode greys the disc for every sign, and the mark stays white.
        if (mode == QIcon::Disabled)
            disc = QColor(0x90, 0x90, 0x90);
        painter->setPen(Qt::NoPen);
        painter->setBrush(disc);
        // The disc is inset by 3% of the side on every edge, so at side 100 it spans 3 to 97.
        painter->drawEllipse(square.adjusted(side * 0.03, side * 0.03, -side * 0.03, -side * 0.03));
        QPen mark(Qt::white, side * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // The white brush fills the dots of Information and Question; those dots are drawn before
        // the pen is set, so they have no outline.
        painter->setBrush(Qt::white);
        switch (sign_) {
        case Sign::Error:
            painter->setPen(mark);
            painter->drawLine(at(0.33, 0.33), at(0.67, 0.67));
            painter->drawLine(at(0.67, 0.33), at(0.33, 0.67));
            break;
        case Sign::Information:
            painter->drawEllipse(at(0.5, 0.27), side * 0.075, side * 0.075);
            painter->setPen(mark);
            painter->drawLine(at(0.5, 0.45), at(0.5, 0.74));
            break;
        case Sign::Question: {
            painter->drawEllipse(at(0.5, 0.77), side * 0.07, side * 0.07);
            QPainterPath hook(at(0.36, 0.36));
            // Starts at the arc rectangle's left point, which is also where the path began, so no
            // extra segment is added; the sweep of −240° runs clockwise.
            hook.arcTo(QRectF(at(0.36, 0.22), QSizeF(side * 0.28, side * 0.28)), 180, -240);
            hook.quadTo(at(0.5, 0.52), at(0.5, 0.6));
            mark.setWidthF(side * 0.11);
            painter->setPen(mark);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(hook);
            break;
        }
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The pixmap has size × scale device pixels, so 32 at scale 2.0 gives 64×64; setting the
        // device pixel ratio makes it report 32 logical pixels.
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine* clone() const override { return new SignEngine(sign_); }

private:
    Sign sign_;
};

} // namespace

QIcon BoxIcon(QStyle::StandardPixmap which)
{
    switch (which) {
    case QStyle::SP_MessageBoxCritical:
        return QIcon(new SignEngine(Sign::Error));
    case QStyle::SP_MessageBoxInformation:
        return QIcon(new SignEngine(Sign::Information));
    case QStyle::SP_MessageBoxQuestion:
        return QIcon(new SignEngine(Sign::Question));
    default:
        return {};
    }
}
