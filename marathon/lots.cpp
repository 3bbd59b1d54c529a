#include "lots.h"

#include "failure.h"
#include "guard.h"
#include "readwhole.h"
#include "archive/undostart.h"
#include "widgets.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lot is a picture of a few hundred pixels; anything this large is not one, and reading it
// whole would only cost the class its memory.
constexpr qint64 LargestLot = 64 * 1024 * 1024;

[[noreturn]] void LotFailure(const QString& file, const QString& reason)
{
    throw Failure(QStringLiteral("Не удалось загрузить рисунок «%1»: %2.").arg(file, reason));
}

// The lots come from the classroom folder, which anyone may fill: a pipe or a device in a
// picture's place must not hang the drawing of lots, so the bytes are read here, from a
// regular file only, without waiting on anything.
QByteArray ReadLotFile(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    int fd;
    do {
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        LotFailure(file, SystemReason(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        LotFailure(file, SystemReason(errno));
    if (S_ISDIR(info.st_mode))
        LotFailure(file, SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode))
        LotFailure(file, QStringLiteral("это не обычный файл"));
    QByteArray bytes;
    if (const int error = ReadWhole(fd, LargestLot, bytes)) {
        LotFailure(file, error == EFBIG ? QStringLiteral("файл слишком велик для рисунка жребия")
                                        : SystemReason(error));
    }
    return bytes;
}

} // namespace

QPixmap LoadLotPicture(const QString& file)
{
    QByteArray bytes = ReadLotFile(file);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "bmp");
    // Read as the BMP it must be: a reader left to guess would load every image plug-in
    // installed to ask each of them.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        LotFailure(file, QStringLiteral("это не рисунок в формате BMP"));
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == transparent)
                line[x] = 0;
        }
    }
    return QPixmap::fromImage(image);
}

const QString LotsScreen::Title = QStringLiteral("ЖЕРЕБЬЕВКА");

LotsScreen::LotsScreen() : Screen(QStringLiteral("Form3"), Title, QSize(507, 416))
{
    auto* gearsPicture = new Picture(this, QStringLiteral("Image1"), QStringLiteral(":/gears.png"));
    gearsPicture->setAccessibleName(QStringLiteral("Шестерёнки жеребьёвки"));
    place(gearsPicture, QRect(0, 8, 489, 361));

    struct Gear {
        const char* name;
        const char* accessibleName;
        QRect rect;
        const char* file;
    };
    const Gear gears[] = {
        {"SpeedButton1", "Средняя шестерёнка", {136, 152, 145, 145}, "3.bmp"},
        {"SpeedButton2", "Маленькая шестерёнка", {200, 96, 65, 65}, "2.bmp"},
        {"SpeedButton3", "Большая шестерёнка", {264, 32, 193, 185}, "1.bmp"},
    };
    for (const Gear& gear : gears) {
        auto* button = new PictureButton(this, QString::fromUtf8(gear.name), QString::fromUtf8(gear.accessibleName));
        // Only the gear shows until a lot is drawn: no frame, not even when the mouse is over it.
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        place(button, gear.rect);
        SetHint(button, QStringLiteral("Нажми на шестерёнку, чтобы вытянуть жребий ряда"));
        const QString file = QString::fromUtf8(gear.file);
        connect(button, &QToolButton::clicked, this, [this, button, file] { loadLot(button, file); });
    }

    SetHint(addPictureButton({QStringLiteral("SpeedButton4"), QStringLiteral("Вперёд"),
                              QStringLiteral(":/arrow_right_blue.png"), QRect(424, 320, 57, 49), QSize(44, 44)},
                             [this] { SpeedButton4Click(); }),
            QStringLiteral("Вперёд: «1 задание»"));

    // An accidental start leaves the teacher here, so this is where it can be undone.
    AddUndoStart(this);
}

void LotsScreen::loadLot(PictureButton* gear, const QString& file)
{
    Guarded(this, [&] {
        const QPixmap lot = LoadLotPicture(file);
        gear->setPicture(lot);
        placeIcon(gear, lot.size());
        // The drawn lot is what the row sees; a screen reader says it too.
        SetHint(gear, QStringLiteral("Жребий «%1»").arg(file));
    });
}

void LotsScreen::SpeedButton4Click() { SwitchScreen(this, next_()); }
