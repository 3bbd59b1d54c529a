#pragma once

#include "designs.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class PictureButton;
class Screen;

// A screen a button leads to, built the first time it is wanted, so that a program of many
// screens opens its first one without building the others. Its title is known before it is
// built, for the hints of the buttons that lead there.
struct ScreenLink {
    QString title;
    std::function<Screen*()> open;

    explicit operator bool() const { return bool(open); }
    Screen* operator()() const { return open ? open() : nullptr; }
};

// How a window is enlarged, as handed on to the next screen or to a task program: maximised,
// full screen or neither, the teacher's scale, and the point its middle goes to.
struct Enlargement {
    Qt::WindowStates state;
    qreal scale = 1.0;
    QPoint centre;
};

// A top-level window of the classroom programs: white, of a designed size, centred at first
// show or put at its designed place. Controls are placed by their designed rectangle and font
// size; when a teacher enlarges the window for a projector, the whole content scales with it,
// proportions kept and centred. Below the designed size the content keeps its designed size,
// unless the screen is too small for it: then the window opens as large as fits, content
// shrunk with it.
// A text never outgrows its control: where the scaled font's own letters would not fit the
// scaled room, the font is made just small enough. F11 switches full screen on and off;
// Escape leaves it.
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
    // A label at its designed place (in parent, this screen by default); an empty size makes
    // it as large as its text at every scale, within the window's margin.
    QLabel* addLabel(const QString& name, const QString& text, QRect at, const QFont& font, const QColor& color,
                     QWidget* parent = nullptr);
    QLabel* addLabel(const QString& name, const QString& text, QPoint at, const QFont& font, const QColor& color)
    {
        return addLabel(name, text, QRect(at, QSize()), font, color);
    }
    PictureButton* addPictureButton(const PictureButtonDesign& design, std::function<void()> clicked);
    QLineEdit* addScoreField(const ScoreFieldDesign& design);
    // A button's picture scales with the window too; one of ours (picture) is drawn sharp.
    void placeIcon(QAbstractButton* button, QSize designed, const QString& picture = QString());
    // Fits a control again after its text changed.
    // Gives the controls their fonts, sizes and pictures; done at the first show, or earlier
    // by whoever needs them laid out before that.
    void layOut();
    void refit(QWidget* w);

    // What this screen hands on: its state and the scale the teacher set, kept as that number
    // rather than worked out again from rounded window sizes, so it never drifts.
    Enlargement enlargement() const;
    // Shown next, this screen opens with that enlargement (as large as the screen it lands on
    // allows, and whole on it), so a teacher enlarges once per lesson. A screen coming back at
    // the scale it was left at keeps the size it had.
    void takeEnlargement(const Enlargement& enlargement);
    void takeEnlargementOf(const Screen& previous);

    // Where this screen's forward button leads. Once this screen has been drawn, that one gets
    // its controls laid out and its pictures decoded for the size it will open at, so that
    // going forward costs the same at every size.
    void setAhead(ScreenLink next) { ahead_ = std::move(next); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Placed {
        Placed(QWidget* w, QRect r, std::optional<QFont> f, QSize i) : widget(w), rect(r), font(std::move(f)), icon(i) {}
        QPointer<QWidget> widget;
        QRect rect;
        std::optional<QFont> font;
        QSize icon;
        bool sizeToText = false;
        QString picture;
        QPointer<QLineEdit> baselineOf;
        // Not yet given its fonts, size and picture for the present scale.
        bool stale = true;
    };
    class ShowWatch;
    Placed& add(Placed placed);
    void apply(const Placed& p) const;
    // Applies the stale placements of the controls that can be seen, or will be once this
    // screen shows. A hidden control (most of a task's controls until the pupil gets that far)
    // takes its own when it is shown: it has no size or font anyone can see before that.
    void applyShown();
    void applyNow(Placed& p);
    // Tab goes through the placed controls as the page is read (see ReadingOrder), whatever
    // order they were made in.
    void chainInReadingOrder();
    int scaled(int v) const;
    void rescale(QSize size);
    // The size this screen opens at, as the enlargement it took gives it.
    QSize openingSize() const;
    // The content never shrinks below this scale: 1, or less on a screen too small for the
    // designed window with its frame.
    qreal leastScale() const;
    // Puts the window at its designed place, or centred on the desktop.
    void placeAtHome(std::optional<QPoint> on = std::nullopt);
    void prepareAhead();
    void prepareAfter(const Screen& previous);

    QSize designed_;
    std::optional<QPoint> place_;
    bool shownBefore_ = false;
    bool laidOut_ = false;
    qreal scale_ = 1.0;
    QPoint offset_;
    std::vector<Placed> placed_;
    ShowWatch* showWatch_ = nullptr;
    // The scale handed on: the teacher's, or the one taken, while the window keeps the size
    // given for it (ownSize_), which is its own doing and not the teacher's.
    qreal handedScale_ = 1.0;
    std::optional<QSize> ownSize_;
    struct Carried {
        QRect rect; // the window itself, its frame aside
        Qt::WindowStates state;
        // At its designed size and place, whatever the screen before it was.
        bool home = false;
    };
    std::optional<Carried> carried_;
    ScreenLink ahead_;
    // This screen's size and state when the screen ahead was last made ready for it.
    std::optional<std::pair<QSize, Qt::WindowStates>> aheadReadyFor_;
    bool aheadQueued_ = false;
};

// What a control does, where its picture does not say it, for the teacher whose mouse rests on
// it and for a screen reader: its tooltip and its accessible description.
void SetHint(QWidget* control, const QString& hint);

// Moves between screens: the target is shown first, then the current one hidden. A screen
// passes its enlargement on to the next.
void SwitchScreen(QWidget* from, QWidget* to);
