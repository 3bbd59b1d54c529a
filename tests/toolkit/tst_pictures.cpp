#include "animation.h"
#include "application.h"
#include "pictures.h"
#include "screen.h"
#include "widgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>
#include <memory>

namespace {

struct FileFrame {
    QImage image;
    int delay;
};

// One time through the file's frames, each at size as a picture shown that large has it.
QList<FileFrame> FileFrames(const QString& path, QSize size)
{
    QImageReader reader(path);
    QList<FileFrame> frames;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QImage image = reader.read();
        if (image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frames.append({image.convertToFormat(QImage::Format_RGB32), reader.nextImageDelay()});
    }
    return frames;
}

// Pixels that differ between two frames and lie outside the part said to have changed.
int ChangesOutside(const QImage& before, const QImage& after, const QRegion& changed)
{
    QImage mask(before.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    for (const QRect& r : changed)
        painter.fillRect(r, Qt::white);
    painter.end();
    int outside = 0;
    for (int y = 0; y < before.height(); ++y) {
        const uchar* inside = mask.constScanLine(y);
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y) && !inside[x])
                ++outside;
        }
    }
    return outside;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetUpApplication(); }

    // Played from memory after the first time through, an animation shows exactly the file's
    // frames, with the file's delays, and says truly which part of each frame changed.
    void animationPlaysTheFilesFramesAgainFromMemory_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<qsizetype>("budget");
        const qsizetype budget = Animation::MemoryBudget;
        QTest::newRow("designed size") << ":/banner.gif" << QSize() << false << QSize(505, 177) << budget;
        QTest::newRow("stretched") << ":/pyramid_five.gif" << QSize(130, 130) << true << QSize(130, 130) << budget;
        QTest::newRow("larger drawing, proportions kept")
            << ":/banner@3x.gif" << QSize(1100, 354) << false << QSize(1010, 354) << budget;
        // Over its memory budget it decodes every frame as it comes, and shows the same.
        QTest::newRow("over its budget") << ":/train.gif" << QSize() << false << QSize(320, 240) << qsizetype(64 * 1024);
    }
    void animationPlaysTheFilesFramesAgainFromMemory()
    {
        QFETCH(QString, path);
        QFETCH(QSize, box);
        QFETCH(bool, stretch);
        QFETCH(QSize, shown);
        QFETCH(qsizetype, budget);
        const QList<FileFrame> file = FileFrames(path, shown);
        Animation animation(path, box, stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio, budget);
        QVERIFY(animation.isValid());
        QCOMPARE(animation.frameCount(), file.size());
        QCOMPARE(animation.frame().size(), shown);
        for (int step = 0; step <= 2 * file.size(); ++step) {
            const int k = step % file.size();
            QCOMPARE(animation.current(), k);
            QCOMPARE(animation.frame().convertToFormat(QImage::Format_RGB32), file[k].image);
            QCOMPARE(animation.delay(), file[k].delay);
            const QImage before = animation.frame().copy();
            const QRegion changed = animation.advance();
            QCOMPARE(ChangesOutside(before, animation.frame(), changed), 0);
        }
        const bool inBudget = budget == Animation::MemoryBudget;
        QCOMPARE(animation.playsFromMemory(), inBudget);
        QVERIFY(animation.keptBytes() <= budget);
        QCOMPARE(animation.keptBytes() > 0, inBudget);
    }

    // At its designed size a picture is its file's pixels, unscaled, centred in its place.
    void pictureAtItsDesignedSizeIsItsFilesPixels()
    {
        QWidget window;
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::white));
        auto* picture = new Picture(&window, "Image1", ":/menu1.png");
        picture->setGeometry(0, 0, 340, 300);
        window.resize(340, 300);
        window.show();
        const QImage file = QImage(":/menu1.png").convertToFormat(QImage::Format_RGB32);
        const QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.copy(QRect(QPoint(10, 0), file.size())), file);
        QCOMPARE(picture->pictureSize(), file.size());
    }

    // A group box's frame looks as Fusion draws it, though it is read without the image
    // plug-ins.
    void groupBoxFrameIsFusions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("titled") << QStringLiteral("Найди условие");
        QTest::newRow("untitled") << QString();
    }
    void groupBoxFrameIsFusions()
    {
        QFETCH(QString, title);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QGroupBox ours(title);
        QGroupBox theirs(title);
        theirs.setStyle(fusion.get());
        for (QGroupBox* box : {&ours, &theirs})
            box->resize(233, 305);
        QCOMPARE(ours.grab().toImage(), theirs.grab().toImage());
    }

    // While a screen is up, the one its forward button leads to is laid out and its pictures
    // decoded at the size it will open at, so that opening it redoes none of it.
    void screenAheadIsReadyAtTheSizeItOpensAt_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("opens");
        QTest::addColumn<QSize>("source");
        QTest::newRow("designed size") << QSize(200, 100) << QSize(100, 80) << QSize(40, 40);
        QTest::newRow("enlarged") << QSize(600, 300) << QSize(300, 240) << QSize(120, 120);
    }
    void screenAheadIsReadyAtTheSizeItOpensAt()
    {
        QFETCH(QSize, first);
        QFETCH(QSize, opens);
        QFETCH(QSize, source);
        Screen from("Form1", "t", QSize(200, 100));
        Screen to("Form2", "t", QSize(100, 80));
        auto* picture = new Picture(&to, "Image1", ":/tick_green.png");
        to.place(picture, QRect(0, 0, 40, 40));
        from.setAhead({to.windowTitle(), [&to] { return &to; }});
        from.show();
        from.resize(first);
        QTRY_VERIFY(picture->isReady());
        QVERIFY(!to.isVisible());
        QCOMPARE(to.size(), opens);
        // Drawn from the larger drawing when enlarged, as it would be if decoded on opening.
        QCOMPARE(picture->pictureSize(), source);
        SwitchScreen(&from, &to);
        QCOMPARE(to.size(), opens);
        QVERIFY(picture->isReady());
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
