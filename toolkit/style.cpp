#include "style.h"

#include "boxicons.h"
#include "pictures.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

const char* const ScaleProperty = "windowScale";

int Scaled(int value, qreal scale) { return static_cast<int>(std::lround(value * scale)); }

// Fusion's drop-down button is this wide at the designed size.
constexpr int ComboArrowWidth = 19;
// Fusion keeps a captioned push button at least this wide.
constexpr int ButtonLeastWidth = 80;

// The outline of a mark, square in its rectangle, its pen grown with the window; the painter
// is left ready to draw it (saved: the caller restores).
QRectF BeginMark(QPainter* painter, const QStyleOption* option, qreal scale)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const qreal side = std::min(option->rect.width(), option->rect.height());
    const qreal pen = std::max<qreal>(1.0, 1.25 * scale);
    QRectF outline(0, 0, side - pen, side - pen);
    outline.moveCenter(QRectF(option->rect).center());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(enabled ? QColor(0x20, 0x20, 0x20) : QColor(0x90, 0x90, 0x90), pen));
    painter->setBrush(enabled ? Qt::white : QColor(0xEE, 0xEE, 0xEE));
    return outline;
}

QColor InkOf(const QStyleOption* option)
{
    return option->state & QStyle::State_Enabled ? Qt::black : QColor(0x80, 0x80, 0x80);
}

void DrawRadioMark(QPainter* painter, const QStyleOption* option, qreal scale)
{
    const QRectF circle = BeginMark(painter, option, scale);
    painter->drawEllipse(circle);
    if (option->state & QStyle::State_On) {
        QRectF dot(0, 0, circle.width() * 0.56, circle.height() * 0.56);
        dot.moveCenter(circle.center());
        painter->setPen(Qt::NoPen);
        painter->setBrush(InkOf(option));
        painter->drawEllipse(dot);
    }
    painter->restore();
}

void DrawTickBox(QPainter* painter, const QStyleOption* option, qreal scale)
{
    const QRectF box = BeginMark(painter, option, scale);
    painter->drawRect(box);
    if (option->state & QStyle::State_On) {
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.75);
        tick.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * 0.25);
        painter->setPen(QPen(InkOf(option), std::max<qreal>(2.0, box.width() * 0.16), Qt::SolidLine, Qt::RoundCap,
                             Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    }
    painter->restore();
}

} // namespace

qreal WindowScale(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant scale = w->property(ScaleProperty);
        if (scale.isValid())
            return scale.toReal();
    }
    return 1.0;
}

void SetWindowScale(QWidget* window, qreal scale) { window->setProperty(ScaleProperty, scale); }

QFont ScaledWindowFont(const QWidget* window, qreal scale)
{
    QFont font = QApplication::font(window);
    font.setPixelSize(std::max(1, Scaled(QFontInfo(font).pixelSize(), scale)));
    return font;
}

ScalingStyle::ScalingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ScalingStyle::drawGroupBoxFrame(QPainter* painter, const QStyleOption* option, const QWidget* widget) const
{
    // Fusion draws this frame from an image of Qt's own, which it opens by file name alone, and
    // Qt then loads every image plug-in installed to ask each whether it reads PNG, before the
    // first window with a group box can show. The same image, read as the PNG it is, is drawn
    // here exactly where Fusion draws it.
    if (groupBoxFrame_.isNull())
        groupBoxFrame_ = LoadPixmap(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    constexpr int FusionTopMargin = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top = box && !box->isCheckable() && box->title().isEmpty()
        ? FusionTopMargin
        : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + FusionTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), groupBoxFrame_);
}

int ScalingStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int designed = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
    case PM_MessageBoxIconSize:
    case PM_ButtonIconSize:
    case PM_ButtonMargin:
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
        return Scaled(designed, WindowScale(widget));
    default:
        return designed;
    }
}

void ScalingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const qreal scale = WindowScale(widget);
    switch (element) {
    case PE_IndicatorRadioButton:
        DrawRadioMark(painter, option, scale);
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        DrawTickBox(painter, option, scale);
        return;
    case PE_FrameGroupBox:
        drawGroupBoxFrame(painter, option, widget);
        return;
    case PE_FrameFocusRect:
        if (scale > 1.0) {
            painter->save();
            const qreal pen = std::round(scale);
            painter->setPen(QPen(QColor(0x30, 0x60, 0xC0), pen, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option->rect).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ScalingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const qreal scale = WindowScale(widget);
    if (control != CC_ComboBox || scale <= 1.0)
        return;
    // Fusion caps its arrow at a few pixels; a larger one is drawn over it, centred in the
    // grown drop-down button, so it covers the small one.
    const QRect button = subControlRect(control, option, SC_ComboBoxArrow, widget);
    const qreal w = 9 * scale;
    const qreal h = 5.5 * scale;
    const QPointF c = QRectF(button).center();
    QPainterPath arrow;
    arrow.moveTo(c.x() - w / 2, c.y() - h / 2);
    arrow.lineTo(c.x() + w / 2, c.y() - h / 2);
    arrow.lineTo(c.x(), c.y() + h / 2);
    arrow.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->state & State_Enabled ? option->palette.buttonText() : option->palette.mid());
    painter->drawPath(arrow);
    painter->restore();
}

QRect ScalingStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
    const qreal scale = WindowScale(widget);
    if (control != CC_ComboBox || scale <= 1.0)
        return rect;
    const int grow = Scaled(ComboArrowWidth, scale) - ComboArrowWidth;
    if (sub == SC_ComboBoxArrow)
        rect.setLeft(rect.left() - grow);
    else if (sub == SC_ComboBoxEditField)
        rect.setRight(rect.right() - grow);
    return rect;
}

QSize ScalingStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                     const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (type == CT_PushButton && button && !button->text.isEmpty())
        size.setWidth(std::max(size.width(), Scaled(ButtonLeastWidth, WindowScale(widget))));
    return size;
}

QIcon ScalingStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    const QIcon drawn = BoxIcon(which);
    return drawn.isNull() ? QProxyStyle::standardIcon(which, option, widget) : drawn;
}

void ScalingStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // A window does not take its parent's font, so a tooltip, a menu or a dialog Qt builds for an
    // enlarged window would keep the desktop's small letters on the projector; its margins and
    // marks already grow through the metrics above. A window given a font of its own (our
    // boxes) keeps it.
    if (!widget->isWindow() || !widget->parentWidget() || widget->testAttribute(Qt::WA_SetFont))
        return;
    const qreal scale = WindowScale(widget);
    if (scale <= 1.0)
        return;
    widget->setFont(ScaledWindowFont(widget, scale));
}
