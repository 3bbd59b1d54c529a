#pragma once

#include <QImage>
#include <QRegion>
#include <QString>
#include <memory>
#include <vector>

class QImageReader;

// The frames of an animated picture at the size it is shown, decoded from its file only once.
// The first time through, each frame is decoded as its turn comes, scaled to the size shown,
// and kept as the pixels that differ from the frame before; from then on the frames are played
// from memory, the file is let go, and a frame costs no more than copying what changed. Only
// the frame shown is kept whole. Should the changes outgrow MemoryBudget (a picture blown up
// far beyond any screen), they are dropped and every frame is decoded as it comes, as a movie
// player does.
class Animation {
public:
    static constexpr qsizetype MemoryBudget = 8 * 1024 * 1024;

    // The frames are kept at the size they are drawn at within box (device pixels), their
    // proportions kept or not; an empty box keeps them at the file's own size.
    Animation(const QString& path, QSize box, Qt::AspectRatioMode mode, qsizetype budget = MemoryBudget);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // An animation the file holds (more than one frame) that could be decoded.
    bool isValid() const { return !frame_.isNull() && count_ > 1; }
    int frameCount() const { return count_; }
    // The size of the file's frames.
    QSize sourceSize() const { return source_; }
    int current() const { return current_; }
    // The frame shown, at the size shown.
    const QImage& frame() const { return frame_; }
    // How long the frame shown stays, in milliseconds, as the file says.
    int delay() const;
    // Moves on to the next frame, to the first after the last; returns the part of the frame
    // that changed.
    QRegion advance();
    // Every frame is in memory and the file is no longer read.
    bool playsFromMemory() const { return reader_ == nullptr && !streaming_; }
    // Memory held for the frames beside the one shown.
    qsizetype keptBytes() const { return kept_; }

private:
    // The pixels of one frame that differ from the frame before it.
    struct Change {
        struct Run {
            int y, x, length;
            qsizetype offset; // into pixels
        };
        std::vector<Run> runs;
        std::vector<uchar> pixels;
        QRegion region;
        qsizetype bytes() const;
    };

    QImage decodeNext();
    Change difference(const QImage& next) const;
    void apply(const Change& change);
    void restartReader();

    QString path_;
    QSize shown_;
    QSize source_;
    std::unique_ptr<QImageReader> reader_;
    int count_ = 0;
    int current_ = 0;
    QImage frame_;
    std::vector<int> delays_;
    // changes_[k] leads from frame k - 1 to frame k; changes_[0] from the last frame back to
    // the first. Filled as the first time through goes on.
    std::vector<Change> changes_;
    qsizetype budget_;
    qsizetype kept_ = 0;
    bool streaming_ = false;
    int streamDelay_ = 0;
};
