#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QImageReader;

// Reads a picture in the format its file's suffix names, and only in it. A reader left to guess
// asks every image plug-in installed whether it knows the format, loading each of them (and
// the libraries they pull in: libjpeg, libtiff, libwebp...) before the window can show.
void ReadAsNamed(QImageReader& reader, const QString& path);

// A picture file decoded in the format its suffix names.
QPixmap LoadPixmap(const QString& path);

// Beyond this enlargement a designed drawing looks soft on a projector; below it the larger
// drawing is not worth decoding and holding.
constexpr qreal SharpAbove = 1.3;

// How much larger than designed a picture is drawn into shown.
qreal Enlargement(QSize designed, QSize shown, bool keepProportions);

// The larger drawing of one of our pictures ("name@3x.png"), or an empty string when the
// program holds none.
QString SharpVariant(const QString& path);

// Which file a picture of designed size shown at shown is best drawn from.
QString SourceFor(const QString& path, QSize designed, QSize shown, bool keepProportions);

// What a decoded picture is kept as: three bytes a pixel when it is opaque, a quarter less
// memory than Qt's usual four for a fraction of a millisecond more when drawn; premultiplied
// when it has see-through parts, which blends fastest.
QImage KeptAs(QImage image);

// A picture of ours decoded straight to the size it is drawn at (device pixels) within shown,
// proportions kept or not: from its larger drawing once a window is enlarged enough for the
// designed one to blur, and exactly the designed one at its designed size. source, if given,
// receives the size of the file that was decoded.
QImage ImageAt(const QString& path, QSize shown, Qt::AspectRatioMode mode, QSize* source = nullptr);

// The same for a button's icon, which never draws a picture larger than its source but scales
// a larger one down by itself: a designed picture shown smaller stays as it is.
QPixmap PictureAt(const QString& path, QSize shown, QSize* source = nullptr);

// Gives the memory freed after decoding large drawings back to the system. The C library keeps
// freed blocks for later, and a few pictures decoded once would otherwise stay on the
// program's account for the whole lesson.
void ReleaseFreedMemory();
