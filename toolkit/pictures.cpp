#include "pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReadAsNamed(QImageReader& reader, const QString& path)
{
    reader.setFileName(path);
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

QPixmap LoadPixmap(const QString& path)
{
    QImageReader reader;
    ReadAsNamed(reader, path);
    return QPixmap::fromImage(reader.read());
}

qreal Enlargement(QSize designed, QSize shown, bool keepProportions)
{
    if (designed.isEmpty())
        return 1.0;
    const qreal x = qreal(shown.width()) / designed.width();
    const qreal y = qreal(shown.height()) / designed.height();
    return keepProportions ? std::min(x, y) : std::max(x, y);
}

// Asked only once a picture is enlarged: looking a resource up reads the start of its data,
// the kernel maps the program's file around every page read, and asking for every picture at
// start made megabytes of large drawings resident that a window at its designed size never
// shows.
QString SharpVariant(const QString& path)
{
    const QFileInfo info(path);
    const QString sharp = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@3x.")
        + info.suffix();
    return QFile::exists(sharp) ? sharp : QString();
}

QString SourceFor(const QString& path, QSize designed, QSize shown, bool keepProportions)
{
    if (Enlargement(designed, shown, keepProportions) <= SharpAbove)
        return path;
    const QString sharp = SharpVariant(path);
    return sharp.isEmpty() ? path : sharp;
}

QImage KeptAs(QImage image)
{
    if (!image.isNull())
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB888);
    return image;
}

namespace {

// Opens the file a picture shown at shown is best drawn from; its size goes to size. True when
// that is the larger drawing.
bool OpenSource(QImageReader& reader, const QString& path, QSize shown, bool keepProportions, QSize& size)
{
    ReadAsNamed(reader, path);
    size = reader.size();
    const QString file = SourceFor(path, size, shown, keepProportions);
    if (file == path)
        return false;
    ReadAsNamed(reader, file);
    size = reader.size();
    return true;
}

} // namespace

QImage ImageAt(const QString& path, QSize shown, Qt::AspectRatioMode mode, QSize* source)
{
    QImageReader reader;
    QSize size;
    OpenSource(reader, path, shown, mode == Qt::KeepAspectRatio, size);
    if (source)
        *source = size;
    const QSize target = mode == Qt::IgnoreAspectRatio ? shown : size.scaled(shown, mode);
    // Decoded straight to the size drawn, so a large file is held only while it is decoded,
    // and painting never has to scale it again.
    if (!target.isEmpty() && target != size)
        reader.setScaledSize(target);
    return KeptAs(reader.read());
}

QPixmap PictureAt(const QString& path, QSize shown, QSize* source)
{
    QImageReader reader;
    QSize size;
    const bool sharp = OpenSource(reader, path, shown, true, size);
    if (source)
        *source = size;
    const bool larger = shown.width() > size.width() || shown.height() > size.height();
    if ((sharp || larger) && !size.isEmpty())
        reader.setScaledSize(size.scaled(shown, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

void ReleaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
