#include "animation.h"

#include "pictures.h"

#include <QImageReader>
#include <QRect>
#include <cstring>

namespace {

// Unchanged pixels shorter than this between two changed ones are copied with them: a run's
// bookkeeping costs more than a few pixels.
constexpr int MergeGap = 8;
// The part of a frame repainted is made of squares of this side: a region of single pixels
// costs more to paint than the pixels it spares.
constexpr int Cell = 16;

} // namespace

qsizetype Animation::Change::bytes() const
{
    return qsizetype(runs.capacity() * sizeof(Run) + pixels.capacity())
        + region.rectCount() * qsizetype(sizeof(QRect));
}

Animation::Animation(const QString& path, QSize box, Qt::AspectRatioMode mode, qsizetype budget)
    : path_(path), budget_(budget)
{
    restartReader();
    count_ = reader_->imageCount();
    source_ = reader_->size();
    shown_ = box.isEmpty() ? source_ : mode == Qt::IgnoreAspectRatio ? box : source_.scaled(box, mode);
    frame_ = decodeNext();
    if (frame_.isNull() || count_ < 1)
        return;
    delays_.assign(size_t(count_), 0);
    delays_[0] = reader_->nextImageDelay();
    changes_.resize(size_t(count_));
}

Animation::~Animation() = default;

void Animation::restartReader()
{
    reader_ = std::make_unique<QImageReader>();
    ReadAsNamed(*reader_, path_);
}

QImage Animation::decodeNext()
{
    QImage image = reader_->read();
    if (image.isNull())
        return image;
    if (image.size() != shown_)
        image = image.scaled(shown_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Frames are drawn anew many times a second, so they are kept as Qt draws fastest, without a
    // conversion on every frame.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

int Animation::delay() const
{
    if (streaming_)
        return streamDelay_;
    return delays_.empty() ? 0 : delays_[size_t(current_)];
}

QRegion Animation::advance()
{
    if (!isValid())
        return {};
    const int next = (current_ + 1) % count_;
    if (playsFromMemory()) {
        const Change& change = changes_[size_t(next)];
        apply(change);
        current_ = next;
        return change.region;
    }
    if (next == 0)
        restartReader();
    QImage image = decodeNext();
    // A file that breaks off keeps the frame shown, rather than showing nothing.
    if (image.isNull() || image.size() != frame_.size())
        return {};
    const int delay = reader_->nextImageDelay();
    Change change = difference(image);
    const QRegion region = change.region;
    if (streaming_) {
        streamDelay_ = delay;
    } else {
        delays_[size_t(next)] = delay;
        kept_ += change.bytes();
        changes_[size_t(next)] = std::move(change);
        if (kept_ > budget_) {
            streaming_ = true;
            streamDelay_ = delay;
            changes_ = {};
            kept_ = 0;
        } else if (next == 0) {
            // Once through: every change is known and the file has nothing more to give.
            reader_.reset();
            ReleaseFreedMemory();
        }
    }
    frame_ = std::move(image);
    current_ = next;
    return region;
}

Animation::Change Animation::difference(const QImage& next) const
{
    Change change;
    const int width = next.width();
    const int height = next.height();
    const int columns = (width + Cell - 1) / Cell;
    std::vector<bool> changed(size_t(columns), false);
    QList<QRect> cells;
    const auto flushBand = [&](int band) {
        for (int c = 0; c < columns;) {
            if (!changed[size_t(c)]) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < columns && changed[size_t(c)])
                changed[size_t(c++)] = false;
            cells.append(QRect(first * Cell, band * Cell, std::min(c * Cell, width) - first * Cell,
                               std::min((band + 1) * Cell, height) - band * Cell));
        }
    };
    const int depth = next.depth() / 8;
    for (int y = 0; y < height; ++y) {
        const uchar* before = frame_.constScanLine(y);
        const uchar* after = next.constScanLine(y);
        const auto same = [&](int x) { return std::memcmp(before + x * depth, after + x * depth, size_t(depth)) == 0; };
        int x = 0;
        for (;;) {
            while (x < width && same(x))
                ++x;
            if (x >= width)
                break;
            const int start = x;
            int end = x + 1;
            for (x = end; x < width && x - end < MergeGap; ++x) {
                if (!same(x))
                    end = x + 1;
            }
            change.runs.push_back({y, start, end - start, qsizetype(change.pixels.size())});
            change.pixels.insert(change.pixels.end(), after + start * depth, after + end * depth);
            for (int c = start / Cell; c <= (end - 1) / Cell; ++c)
                changed[size_t(c)] = true;
            x = end;
        }
        if ((y + 1) % Cell == 0 || y + 1 == height)
            flushBand(y / Cell);
    }
    change.runs.shrink_to_fit();
    change.pixels.shrink_to_fit();
    change.region.setRects(cells.constData(), int(cells.size()));
    return change;
}

void Animation::apply(const Change& change)
{
    const int depth = frame_.depth() / 8;
    for (const Change::Run& run : change.runs) {
        std::memcpy(frame_.scanLine(run.y) + run.x * depth, change.pixels.data() + run.offset,
                    size_t(run.length) * depth);
    }
}
