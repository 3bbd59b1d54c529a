#include "lots.h"

#include "failure.h"
#include "guard.h"
#include "widgets.h"

#include <QFile>
#include <QImageReader>

QPixmap LoadLotPicture(const QString& file)
{
    if (!QFile::exists(file))
        throw Failure(QStringLiteral("Не удалось загрузить рисунок «%1»: файл не найден.").arg(file));
    QImageReader reader(file, "bmp");
    QImage image = reader.read();
    if (image.isNull()) {
        throw Failure(QStringLiteral("Не удалось загрузить рисунок «%1»: это не рисунок в формате BMP (%2).")
                          .arg(file, reader.errorString()));
    }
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

LotsScreen::LotsScreen() : Screen(QStringLiteral("Form3"), QStringLiteral("ЖЕРЕБЬЕВКА"), QSize(507, 416))
{
    place(new Picture(this, QStringLiteral("Image1"), QStringLiteral(":/gears.png")), QRect(0, 8, 489, 361));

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
        const QString file = QString::fromUtf8(gear.file);
        connect(button, &QToolButton::clicked, this, [this, button, file] { loadLot(button, file); });
    }

    auto* forward = new PictureButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Вперёд"),
                                      QStringLiteral(":/arrow_right_blue.png"));
    place(forward, QRect(424, 320, 57, 49));
    placeIcon(forward, QSize(44, 44));
    connect(forward, &QToolButton::clicked, this, &LotsScreen::SpeedButton4Click);
}

void LotsScreen::loadLot(PictureButton* gear, const QString& file)
{
    Guarded(this, [&] {
        const QPixmap lot = LoadLotPicture(file);
        gear->setPicture(lot);
        placeIcon(gear, lot.size());
    });
}

void LotsScreen::SpeedButton4Click() { SwitchScreen(this, next_); }
