/*
 * Shows one picture file drawn to fit the widget, as a still image or, for a .gif that decodes as
 * an animation, frame by frame. Nothing is decoded until a size or frame query, a show or a paint
 * calls load(), which decodes for the widget's current size in device pixels and keeps that result
 * until the size changes. A timer advances the animation only while the widget is shown, and each
 * tick repaints just the area of the frame that changed.
 */
#include "widgets.h"

#include "animation.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImageReader>
#include <QPainter>
#include <QTimerEvent>
#include <cmath>

namespace {

// A picture is an image to a screen reader, under the Russian name its screen gives it.
QAccessibleInterface* PictureAccessible(const QString& className, QObject* object)
{
    // Returning null for any other class lets Qt go on to its other factories.
    if (className != QLatin1String("Picture") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

Picture::Picture(QWidget* parent, const QString& name, const QString& path, Fit fit)
    : QWidget(parent), path_(path), fit_(fit)
{
    // A function-local static, so the factory is installed once, when the first Picture is built.
    static const bool accessible = (QAccessible::installFactory(PictureAccessible), true);
    Q_UNUSED(accessible);
    setObjectName(name);
    // Clicks pass through to the controls beneath, such as buttons drawn on the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Picture::~Picture() = default;

QSize Picture::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    // At ratio 1.5, a 200x100 widget gives 300x150 device pixels.
    return {int(std::lround(width() * ratio)), int(std::lround(height() * ratio))};
}

QRect Picture::drawnRect(QSize pixels) const
{
    const qreal ratio = devicePixelRatioF();
    // Maps decoded pixels back to widget units and centres them: 300x150 at ratio 1.5 is drawn at
    // 200x100. Stretch ignores this and fills the whole widget.
    QRect drawn(QPoint(0, 0), QSize(int(std::lround(pixels.width() / ratio)), int(std::lround(pixels.height() / ratio))));
    drawn.moveCenter(rect().center());
    return fit_ == Fit::Stretch ? rect() : drawn;
}

void Picture::load()
{
    const QSize shown = deviceSize();
    // Every query calls load(), so a repeat call at the same device size must cost nothing.
    if (loaded_ && shown == loadedFor_)
        return;
    const Qt::AspectRatioMode mode = fit_ == Fit::Proportional ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    if (!designed_.isValid()) {
        QImageReader reader;
        ReadAsNamed(reader, path_);
        // Only the file header is read here, to learn the designed size once.
        designed_ = reader.size();
    }
    // The drawing made for the other size goes first: an enlarged picture is not held at the
    // designed size too, nor the large one once the window is small again.
    loaded_ = true;
    loadedFor_ = shown;
    still_ = QImage();
    // A resize during playback restarts the new animation at once; a hidden widget waits for
    // showEvent instead.
    const bool wasRunning = timer_.isActive();
    timer_.stop();
    animation_.reset();
    if (path_.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
        const QString file = SourceFor(path_, designed_, shown, mode == Qt::KeepAspectRatio);
        animation_ = std::make_unique<Animation>(file, shown, mode);
        if (animation_->isValid()) {
            if (wasRunning)
                timer_.start(animation_->delay(), this);
            return;
        }
        // A .gif that fails to animate falls back to being decoded as a still image.
        animation_.reset();
    }
    still_ = ImageAt(path_, shown, mode, &stillSource_);
}

bool Picture::isAnimated()
{
    load();
    return animation_ != nullptr;
}

bool Picture::isRunning() const { return timer_.isActive(); }

int Picture::frameCount()
{
    load();
    // Zero when nothing could be decoded.
    return animation_ ? animation_->frameCount() : (still_.isNull() ? 0 : 1);
}

QSize Picture::pictureSize()
{
    load();
    return animation_ ? animation_->sourceSize() : stillSource_;
}

void Picture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
    if (animation_ && !timer_.isActive())
        timer_.start(animation_->delay(), this);
}

void Picture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A hidden picture is decoded for its new size only when it shows.
    if (loaded_ && isVisible())
        load();
}

void Picture::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}

void Picture::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId() || !animation_) {
        // Timers other than the animation's go to the base class.
        QWidget::timerEvent(event);
        return;
    }
    const QRegion changed = animation_->advance();
    // Restarted on every tick because each frame can carry its own delay.
    timer_.start(animation_->delay(), this);
    const QRect drawn = drawnRect(animation_->frame().size());
    // Only what changed is painted again, down to the window system.
    if (devicePixelRatioF() == 1.0)
        update(changed.translated(drawn.topLeft()));
    else
        update(drawn);
}

void Picture::paintEvent(QPaintEvent*)
{
    load();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (animation_) {
        const QImage& frame = animation_->frame();
        painter.drawImage(drawnRect(frame.size()), frame);
    } else if (!still_.isNull()) {
        painter.drawImage(drawnRect(still_.size()), still_);
    }
}
