#include "widgets.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>

namespace {

// Beyond this enlargement the designed drawing looks soft on a projector; below it the larger
// one is not worth decoding and holding.
constexpr qreal SharpAbove = 1.3;

// The larger drawing of one of our pictures, if the program holds one. Asked only once a picture
// is enlarged: looking a resource up reads the start of its data, the kernel maps the program's
// file around every page read, and asking for every picture at start made megabytes of large
// drawings resident that a window at its designed size never shows.
QString SharpVariant(const QString& path)
{
    const QFileInfo info(path);
    const QString sharp = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@3x.")
        + info.suffix();
    return QFile::exists(sharp) ? sharp : QString();
}

// How much larger than designed a picture is drawn into shown.
qreal Enlargement(QSize designed, QSize shown, bool keepProportions)
{
    if (designed.isEmpty())
        return 1.0;
    const qreal x = qreal(shown.width()) / designed.width();
    const qreal y = qreal(shown.height()) / designed.height();
    return keepProportions ? std::min(x, y) : std::max(x, y);
}

} // namespace

QPixmap PictureAt(const QString& path, QSize shown, QSize* source)
{
    // The format is named from the suffix, so no image plug-in is asked to guess it.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    const QSize designed = reader.size();
    const QString sharp = Enlargement(designed, shown, true) > SharpAbove ? SharpVariant(path) : QString();
    if (!sharp.isEmpty()) {
        reader.setFileName(sharp);
        const QSize large = reader.size();
        if (source)
            *source = large;
        // Decoded straight to the shown size, so the large file is never held whole.
        reader.setScaledSize(large.scaled(shown, Qt::KeepAspectRatio));
        return QPixmap::fromImage(reader.read());
    }
    if (source)
        *source = designed;
    const QPixmap picture = QPixmap::fromImage(reader.read());
    // A QIcon never draws a picture larger than its source, so a slightly enlarged window
    // gets the designed picture scaled to the new size.
    const bool larger = shown.width() > picture.width() || shown.height() > picture.height();
    return larger ? picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation) : picture;
}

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

QPixmap LoadPixmap(const QString& path)
{
    // The format is named from the file's suffix, so no image plug-in is asked to guess it.
    QPixmap pixmap;
    pixmap.load(path, QFileInfo(path).suffix().toLatin1().constData());
    return pixmap;
}

PictureButton::PictureButton(QWidget* parent, const QString& name, const QString& accessibleName,
                             const QString& picture, const QString& caption)
    : QToolButton(parent), source_(std::make_shared<Source>())
{
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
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

namespace {

// A picture is an image to a screen reader, under the Russian name its screen gives it.
QAccessibleInterface* PictureAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("Picture") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

Picture::Picture(QWidget* parent, const QString& name, const QString& path, Fit fit)
    : QWidget(parent), path_(path), fit_(fit)
{
    static const bool accessible = (QAccessible::installFactory(PictureAccessible), true);
    Q_UNUSED(accessible);
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Picture::~Picture() = default;

QString Picture::wantedPath()
{
    if (!designed_.isValid())
        designed_ = QImageReader(path_, QFileInfo(path_).suffix().toLatin1()).size();
    const qreal enlarged = Enlargement(designed_, size() * devicePixelRatioF(), fit_ == Fit::Proportional);
    if (enlarged <= SharpAbove)
        return path_;
    if (!sharp_)
        sharp_ = SharpVariant(path_);
    return sharp_->isEmpty() ? path_ : *sharp_;
}

void Picture::load()
{
    const QString wanted = wantedPath();
    if (loaded_ && wanted == loadedPath_)
        return;
    // The other drawing goes first: an enlarged picture is not held at the designed size, nor
    // the large one once the window is small again.
    const bool wasRunning = isRunning();
    delete movie_;
    movie_ = nullptr;
    still_ = QPixmap();
    loaded_ = true;
    loadedPath_ = wanted;
    if (wanted.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
        movie_ = new QMovie(wanted, QByteArrayLiteral("gif"), this);
        if (movie_->isValid() && movie_->frameCount() > 1) {
            // Frames are decoded as they come rather than kept: a looping banner would otherwise
            // hold every frame in memory for the whole lesson.
            movie_->setCacheMode(QMovie::CacheNone);
            connect(movie_, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
            // QMovie stops after the file's own loop count; the pictures loop for ever.
            connect(movie_, &QMovie::finished, movie_, &QMovie::start);
            if (wasRunning)
                movie_->start();
            return;
        }
        delete movie_;
        movie_ = nullptr;
    }
    still_ = LoadPixmap(wanted);
}

bool Picture::isAnimated()
{
    load();
    return movie_ != nullptr;
}

bool Picture::isRunning() const
{
    return movie_ && movie_->state() == QMovie::Running;
}

int Picture::frameCount()
{
    load();
    return movie_ ? movie_->frameCount() : (still_.isNull() ? 0 : 1);
}

QSize Picture::pictureSize()
{
    load();
    if (movie_) {
        movie_->jumpToFrame(movie_->currentFrameNumber() < 0 ? 0 : movie_->currentFrameNumber());
        return movie_->currentPixmap().size();
    }
    return still_.size();
}

void Picture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
    if (!movie_)
        return;
    if (movie_->state() == QMovie::Paused)
        movie_->setPaused(false);
    else if (movie_->state() == QMovie::NotRunning)
        movie_->start();
}

void Picture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Not yet shown means not yet decoded, and it stays so.
    if (loaded_)
        load();
}

void Picture::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (movie_ && movie_->state() == QMovie::Running)
        movie_->setPaused(true);
}

void Picture::paintEvent(QPaintEvent*)
{
    load();
    const QPixmap frame = movie_ ? movie_->currentPixmap() : still_;
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect target = rect();
    if (fit_ == Fit::Proportional) {
        const QSize size = frame.size().scaled(target.size(), Qt::KeepAspectRatio);
        target = QRect(QPoint(0, 0), size);
        target.moveCenter(rect().center());
    }
    painter.drawPixmap(target, frame);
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
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
