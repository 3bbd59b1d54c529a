#pragma once

#include "fonts.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;

// A top-level window of the classroom programs: white, of a designed size, centred at first
// show or put at its designed place. Controls are placed by their designed rectangle and font
// size; when a teacher enlarges the window for a projector, the whole content scales with it,
// proportions kept and centred. Below the designed size the content keeps its designed size.
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const QString& name, const QString& title, QSize designed,
           std::optional<QPoint> place = std::nullopt);

    void setVisible(bool visible) override;

    QSize designedSize() const { return designed_; }
    qreal scale() const { return scale_; }

    // Places w (a child of this screen, or of a container placed here) at its designed
    // rectangle relative to its parent, with the font's pixel size scaled with the window.
    void place(QWidget* w, QRect designed, const QFont& font);
    void place(QWidget* w, QRect designed);
    // A label of this screen at its designed place; an empty size makes it as large as its
    // text, within the window.
    QLabel* addLabel(const QString& name, const QString& text, QRect at, const QFont& font,
                     const QColor& color);
    QLabel* addLabel(const QString& name, const QString& text, QPoint at, const QFont& font, const QColor& color)
    {
        return addLabel(name, text, QRect(at, QSize()), font, color);
    }
    // A button's picture scales with the window too.
    void placeIcon(QAbstractButton* button, QSize designed);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> widget;
        QRect rect;
        std::optional<QFont> font;
        QSize icon;
    };
    void apply(const Placed& p) const;

    QSize designed_;
    std::optional<QPoint> place_;
    bool shownBefore_ = false;
    qreal scale_ = 1.0;
    QPoint offset_;
    std::vector<Placed> placed_;
};

// Moves between screens: the target is shown first, then the current one hidden.
void SwitchScreen(QWidget* from, QWidget* to);
