#include "screen.h"

#include "events.h"
#include "readingorder.h"
#include "style.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Labels sized to their text stop this far (designed pixels) short of the window's edge.
constexpr int EdgeMargin = 4;

// A closed drop-down's room for its text and the widest text it may show (its items and its
// prompt), in the font fm measures.
struct ListRoom {
    QRect room;
    int widest;
};

ListRoom ListRoomOf(const QComboBox* combo, const QFontMetrics& fm)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The closed list keeps a few pixels between its frame and the text.
    field.setWidth(field.width() - 4);
    int widest = fm.horizontalAdvance(combo->placeholderText());
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    return {field, widest};
}

bool TextFits(const QWidget* w)
{
    const QFontMetrics fm(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return true;
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        const QRect room = label->contentsRect();
        const QSize need = fm.size(Qt::TextSingleLine, label->text());
        return need.width() <= room.width() && need.height() <= room.height();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        const ListRoom list = ListRoomOf(combo, fm);
        return list.widest <= list.room.width() && fm.height() <= list.room.height();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title().isEmpty() || fm.horizontalAdvance(box->title()) + fm.averageCharWidth() <= box->width();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return true;
        // The height a button's frame would like is no matter; its letters' height is.
        return button->sizeHint().width() <= button->width() && fm.height() <= button->height();
    }
    return true;
}

// How much narrower a single line of text would have to be to fit its room (below 1 when it is
// too wide), measured in the widget's font; nothing where the text does not simply shrink with
// its letters (wrapped words, a button's frame and picture).
std::optional<qreal> WidthRoom(const QWidget* w)
{
    const QFontMetrics fm(w->font());
    const auto ratio = [](int room, int need) { return need > 0 ? std::optional<qreal>(qreal(room) / need) : std::nullopt; };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty())
            return std::nullopt;
        return ratio(label->contentsRect().width(), fm.size(Qt::TextSingleLine, label->text()).width());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        const ListRoom list = ListRoomOf(combo, fm);
        return ratio(list.room.width(), list.widest);
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return ratio(box->width() - fm.averageCharWidth(), fm.horizontalAdvance(box->title()));
    return std::nullopt;
}

// Narrows the letters first, which keeps the text's height; then makes them smaller. The fonts
// are tried in that order and the first that fits is kept. Every font tried costs the font
// system a lookup and the widget a new layout, so the try starts near where the text's width
// says the fit is, then steps back while the font before fits too.
void FitText(QWidget* w)
{
    if (TextFits(w))
        return;
    // The fonts in the order they are tried; the designed one first.
    std::vector<QFont> steps{w->font()};
    for (QFont font = steps.front();;) {
        if (font.stretch() == QFont::AnyStretch)
            font.setStretch(QFont::Unstretched);
        if (font.stretch() > 80)
            font.setStretch(font.stretch() - 4);
        else if (font.pixelSize() > 6)
            font.setPixelSize(font.pixelSize() - 1);
        else
            break;
        steps.push_back(font);
    }
    const int last = int(steps.size()) - 1;
    if (last == 0)
        return;
    // Letters narrowed or made smaller take room in proportion.
    int at = 1;
    if (const std::optional<qreal> room = WidthRoom(w)) {
        const int designedPixels = std::max(1, steps.front().pixelSize());
        const auto width = [&](const QFont& f) {
            const int stretch = f.stretch() == QFont::AnyStretch ? 100 : f.stretch();
            return stretch / 100.0 * f.pixelSize() / designedPixels;
        };
        while (at < last && width(steps[at]) > *room)
            ++at;
    }
    const auto fitsIn = [w](const QFont& font) {
        w->setFont(font);
        return TextFits(w);
    };
    if (fitsIn(steps[at])) {
        while (at > 1 && fitsIn(steps[at - 1]))
            --at;
    } else {
        while (at < last && !fitsIn(steps[++at])) {
        }
    }
    w->setFont(steps[at]);
}

// Where a line edit puts the baseline of its text, in its parent's coordinates.
int TextBaseline(const QLineEdit* field)
{
    const QFontMetrics fm(field->font());
    const int frame = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    const int inner = field->height() - 2 * frame;
    return field->y() + frame + (inner - fm.height() + 1) / 2 + fm.ascent();
}

} // namespace

Screen::Screen(const QString& name, const QString& title, QSize designed, std::optional<QPoint> place)
    : designed_(designed), place_(place)
{
    setObjectName(name);
    setWindowTitle(title);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    SetWindowScale(this, 1.0);
    resize(designed);
    // A shortcut, since no control of ours uses F11 and some would keep the key to themselves.
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
}

int Screen::scaled(int v) const { return static_cast<int>(std::lround(v * scale_)); }

// A placed control that shows has the placements of the ones shown with it applied first.
class Screen::ShowWatch : public QObject {
public:
    explicit ShowWatch(Screen* screen) : QObject(screen), screen_(screen) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            screen_->applyShown();
        return QObject::eventFilter(watched, event);
    }

private:
    Screen* screen_;
};

Screen::Placed& Screen::add(Placed placed)
{
    if (!showWatch_)
        showWatch_ = new ShowWatch(this);
    if (placed.widget)
        placed.widget->installEventFilter(showWatch_);
    placed_.push_back(std::move(placed));
    if (laidOut_) {
        applyShown();
        chainInReadingOrder();
    }
    return placed_.back();
}

void Screen::chainInReadingOrder()
{
    // Each control is read within the nearest placed control that holds it (a group, a panel),
    // at the place designed for it there, and that holder's own place in the page decides when.
    std::vector<QWidget*> widgets;
    std::vector<QRect> rects;
    for (const Placed& p : placed_) {
        if (p.widget && std::find(widgets.begin(), widgets.end(), p.widget) == widgets.end()) {
            widgets.push_back(p.widget);
            rects.push_back(p.rect);
        }
    }
    std::vector<QWidget*> holders;
    for (QWidget* w : widgets) {
        QWidget* holder = this;
        for (QWidget* up = w->parentWidget(); up && up != this; up = up->parentWidget()) {
            if (std::find(widgets.begin(), widgets.end(), up) != widgets.end()) {
                holder = up;
                break;
            }
        }
        holders.push_back(holder);
    }
    // Only what Tab stops at, or holds something it does, takes part: a picture behind the
    // buttons drawn on it has no say in the order of the buttons.
    const std::function<bool(QWidget*)> tabStops = [&](QWidget* w) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return true;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (holders[i] == w && tabStops(widgets[i]))
                return true;
        }
        return false;
    };
    QWidget* last = nullptr;
    const std::function<void(QWidget*)> read = [&](QWidget* holder) {
        std::vector<std::size_t> held;
        std::vector<QRect> at;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (holders[i] == holder && tabStops(widgets[i])) {
                held.push_back(i);
                at.push_back(rects[i]);
            }
        }
        for (const int k : ReadingOrder(at)) {
            QWidget* w = widgets[held[std::size_t(k)]];
            // Qt leaves a control Tab never stops at (a group's frame) out of any order it is
            // asked for, which would cut the chain in two there.
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
                if (last)
                    QWidget::setTabOrder(last, w);
                last = w;
            }
            read(w);
        }
    };
    read(this);
}

void Screen::applyNow(Placed& p)
{
    p.stale = false;
    // A caption on a field's baseline needs the field where it will be.
    if (p.baselineOf) {
        for (Placed& field : placed_) {
            if (field.widget == p.baselineOf && field.stale)
                applyNow(field);
        }
    }
    apply(p);
}

void Screen::applyShown()
{
    if (!laidOut_)
        return;
    for (Placed& p : placed_) {
        if (p.stale && p.widget && p.widget->isVisibleTo(this))
            applyNow(p);
    }
}

void Screen::layOut()
{
    // A screen's controls take their fonts, sizes and pictures when it is first shown: all the
    // screens of a program are built at start, and most of that work is for screens that are
    // not up yet. Nothing can be seen of a hidden screen, so nothing a user sees changes.
    if (laidOut_)
        return;
    laidOut_ = true;
    applyShown();
    chainInReadingOrder();
}

void Screen::place(QWidget* w, QRect designed, const QFont& font) { add({w, designed, font, {}}); }

void Screen::place(QWidget* w, QRect designed) { add({w, designed, std::nullopt, {}}); }

QLabel* Screen::addLabel(const QString& name, const QString& text, QRect at, const QFont& font, const QColor& color,
                         QWidget* parent)
{
    auto* label = new QLabel(text, parent ? parent : this);
    label->setObjectName(name);
    SetTextColor(label, color);
    Placed placed{label, at, font, {}};
    placed.sizeToText = at.size().isEmpty();
    add(std::move(placed));
    return label;
}

PictureButton* Screen::addPictureButton(const PictureButtonDesign& design, std::function<void()> clicked)
{
    auto* button = new PictureButton(this, design.name, design.accessibleName, design.picture, design.caption);
    if (!design.caption.isEmpty())
        SetTextColor(button, design.color);
    add({button, design.at, design.font, design.icon});
    if (clicked)
        connect(button, &QToolButton::clicked, this, std::move(clicked));
    return button;
}

QLineEdit* Screen::addScoreField(const ScoreFieldDesign& design)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(design.fieldName);
    field->setAccessibleName(QStringLiteral("Счет"));
    KeepOnOneLine(field);
    SetTextColor(field, design.fieldColor);
    place(field, design.field, design.fieldFont);

    auto* label = new QLabel(QStringLiteral("Счет"), this);
    label->setObjectName(design.labelName);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColor(label, design.labelColor);
    label->setBuddy(field);
    Placed placed{label, QRect(design.labelAt, QSize()), design.labelFont, {}};
    placed.sizeToText = true;
    placed.baselineOf = field;
    add(std::move(placed));
    return field;
}

void Screen::placeIcon(QAbstractButton* button, QSize designed, const QString& picture)
{
    for (Placed& p : placed_) {
        if (p.widget == button) {
            p.icon = designed;
            p.picture = picture;
            p.stale = true;
            applyShown();
            return;
        }
    }
    Placed placed{button, button->geometry(), std::nullopt, designed};
    placed.picture = picture;
    add(std::move(placed));
}

void Screen::refit(QWidget* w)
{
    for (Placed& p : placed_) {
        if (p.widget == w)
            p.stale = true;
    }
    applyShown();
}

void Screen::apply(const Placed& p) const
{
    if (!p.widget)
        return;
    QWidget* w = p.widget;
    const bool topLevel = w->parentWidget() == this;
    if (p.font) {
        QFont f = *p.font;
        f.setPixelSize(std::max(1, scaled(p.font->pixelSize())));
        w->setFont(f);
    }
    QRect r(scaled(p.rect.x()), scaled(p.rect.y()), scaled(p.rect.width()), scaled(p.rect.height()));
    if (topLevel)
        r.translate(offset_);
    if (p.sizeToText) {
        // The room comes from the scaled font's own letters: fonts do not grow in step with
        // the window, so a designed width scaled up may be a little short.
        const QSize hint = w->sizeHint();
        const int right = topLevel ? offset_.x() + scaled(designed_.width() - EdgeMargin) : w->parentWidget()->width();
        r.setSize(QSize(std::max(1, std::min(hint.width(), right - r.x())), hint.height()));
    }
    w->setGeometry(r);
    if (p.icon.isValid()) {
        const QSize icon(scaled(p.icon.width()), scaled(p.icon.height()));
        if (auto* picture = qobject_cast<PictureButton*>(w))
            picture->setPictureSize(icon);
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setIconSize(icon);
            if (!p.picture.isEmpty()) {
                QPixmap picture = PictureAt(p.picture, icon * button->devicePixelRatioF());
                picture.setDevicePixelRatio(button->devicePixelRatioF());
                button->setIcon(QIcon(picture));
            }
        }
    }
    // Fitted once the picture beside the text has its new size: measured against the old,
    // larger one, a caption made small again stayed squeezed.
    if (p.font)
        FitText(w);
    if (p.baselineOf) {
        const QFontMetrics fm(w->font());
        const int height = fm.size(Qt::TextSingleLine, static_cast<QLabel*>(w)->text()).height();
        w->setGeometry(r.x(), TextBaseline(p.baselineOf) - fm.ascent(), r.width(), height);
    }
}

void Screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rescale(size());
}

void Screen::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Qt takes a window's new size along with a move the window manager reports, where that
    // size has already arrived from it: a window first placed and then maximised at once gets
    // its size with the move and no resize event of its own. Without this, such a screen kept
    // the scale of the size it was placed at, stuck in the top left corner.
    rescale(size());
}

void Screen::rescale(QSize size)
{
    const qreal scale = std::max<qreal>(leastScale(), std::min(qreal(size.width()) / designed_.width(),
                                                              qreal(size.height()) / designed_.height()));
    const QPoint offset(std::max(0, int(std::lround((size.width() - designed_.width() * scale) / 2))),
                        std::max(0, int(std::lround((size.height() - designed_.height() * scale) / 2))));
    // A size the teacher (or the window system) chose sets the scale handed on; the size given
    // for a taken enlargement keeps the one taken.
    if (size != ownSize_) {
        ownSize_.reset();
        handedScale_ = scale;
    }
    if (qFuzzyCompare(scale, scale_) && offset == offset_)
        return;
    scale_ = scale;
    offset_ = offset;
    SetWindowScale(this, scale);
    for (Placed& p : placed_)
        p.stale = true;
    applyShown();
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    // Only a key the focused control left alone arrives here, so Escape in a field still
    // reaches the field first.
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        return;
    }
    QWidget::keyPressEvent(event);
}


void SetHint(QWidget* control, const QString& hint)
{
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
}
