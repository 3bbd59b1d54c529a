#pragma once

#include <QPixmap>
#include <QProxyStyle>

class QWidget;

// How much the window a control lives in is enlarged: 1 at its designed size. A control of a
// popup or a dialog takes the scale of the window it was opened from.
qreal WindowScale(const QWidget* widget);
// Gives a window (a dialog, a message box) a scale of its own.
void SetWindowScale(QWidget* window, qreal scale);
// The application's font for a window of that kind (a dialog, a menu, a tooltip), its letters
// grown by scale.
QFont ScaledWindowFont(const QWidget* window, qreal scale);

// Fusion, with the marks a pupil chooses with (radio marks, tick boxes, the drop-down arrow),
// the focus frame, the least width of a button and the signs of the message boxes grown with
// the window, so they stay as visible on a projector as the text beside them. The chosen radio mark is a filled dark dot on white, seen from the back
// row. A window opened from an enlarged one (a tooltip, a context menu, a dialog of Qt's own such
// as the print dialog) takes its letters' size from it too.
class ScalingStyle : public QProxyStyle {
    Q_OBJECT
public:
    ScalingStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
    void polish(QWidget* widget) override;

private:
    void drawGroupBoxFrame(QPainter* painter, const QStyleOption* option, const QWidget* widget) const;

    mutable QPixmap groupBoxFrame_;
};
