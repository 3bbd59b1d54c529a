#include "widgets.h"

#include "fonts.h"

#include <QAbstractItemView>
#include <QIconEngine>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>

struct PictureButton::Source {
    QString path;      // one of ours, decoded at the size shown when first drawn
    QPixmap pixmap;    // one from outside, a teacher's lot, shown as it is
    QSize decodedFrom; // the size of the file the icon was last made from
};

namespace {

// An icon made only when it is first drawn or asked about; until then it holds no pixels. It
// answers through the icon made, so it draws exactly as that icon would.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon& icon()
    {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

} // namespace

PictureButton::PictureButton(QWidget* parent, const QString& name, const QString& accessibleName,
                             const QString& picture, const QString& caption)
    : QToolButton(parent), source_(std::make_shared<Source>())
{
    setObjectName(name);
    setAutoRaise(true);
    // Tab reaches it; a click does not take the focus, so a field being typed in keeps it.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    if (!picture.isEmpty()) {
        source_->path = picture;
        setPictureSize(iconSize());
    }
    if (!caption.isEmpty()) {
        setText(caption);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void PictureButton::setPicture(const QPixmap& picture)
{
    source_ = std::make_shared<Source>();
    source_->pixmap = picture;
    setPictureSize(iconSize());
}

void PictureButton::setPictureSize(QSize size)
{
    setIconSize(size);
    if (source_->path.isEmpty() && source_->pixmap.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    setIcon(QIcon(new DeferredIconEngine([source = source_, size, ratio] {
        if (!source->path.isEmpty()) {
            QPixmap picture = PictureAt(source->path, size * ratio, &source->decodedFrom);
            picture.setDevicePixelRatio(ratio);
            return QIcon(picture);
        }
        // A QIcon never draws a picture larger than its source, so an enlarged window gets a
        // picture scaled to the new size.
        const QPixmap& pixmap = source->pixmap;
        source->decodedFrom = pixmap.size();
        const bool larger = size.width() > pixmap.width() || size.height() > pixmap.height();
        return QIcon(larger ? pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation) : pixmap);
    })));
}

QSize PictureButton::sourceSize() const
{
    icon().pixmap(iconSize());
    return source_->decodedFrom;
}

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
    group_.setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("%1_Item%2").arg(name).arg(i + 1));
        group_.addButton(button, i);
    }
    connect(&group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT selectionChanged(id);
    });
}

QRadioButton* RadioGroup::item(int index) const
{
    return static_cast<QRadioButton*>(group_.button(index));
}

int RadioGroup::selected() const { return group_.checkedId(); }

void WindowList::showPopup()
{
    if (openTextColor_.isValid()) {
        SetTextColor(view(), openTextColor_);
        openTextColor_ = QColor();
    }
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (popup == window())
        return;
    const QRect room(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    QRect r = popup->geometry();
    r.setWidth(std::min(r.width(), room.width()));
    r.setHeight(std::min(r.height(), room.height()));
    r.moveLeft(std::clamp(r.left(), room.left(), room.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), room.top(), room.bottom() + 1 - r.height()));
    popup->setGeometry(r);
}

ClickPanel::ClickPanel(QWidget* parent, const QString& name, const QColor& color) : QFrame(parent)
{
    setObjectName(name);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // Tab reaches it too, and Space or Enter clicks it (see ShowKeyboardFocus).
    setFocusPolicy(Qt::TabFocus);
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
