#include "application.h"
#include "pictures.h"
#include "projector.h"
#include "screen.h"
#include "screens.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The marathon on a classroom projector: enlarged screens stay whole and readable, and the
// enlargement follows the teacher from screen to screen.
class MarathonProjectorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        SetUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    void everyPictureIsInTheProgram() { VerifyEveryPictureOpens(QStringLiteral(PICTURES_QRC)); }

    void noTextIsCutAtAnySize_data()
    {
        QTest::addColumn<QString>("screen");
        const Screens screens;
        for (const Screen* s : screens.all())
            QTest::newRow(qPrintable(s->objectName())) << s->objectName();
    }
    void noTextIsCutAtAnySize()
    {
        QFETCH(QString, screen);
        Screens screens;
        const QStringList cut = SweepForCutTexts(*screens.get(screen));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Maximised once, the marathon stays maximised from the main page on.
    void maximisedMainPageHandsItsStateToTheDrawingOfLots()
    {
        Screens screens;
        Screen* main = screens.mainPage();
        main->showMaximized();
        main->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
        QVERIFY(screens.get(QStringLiteral("Form3"))->isVisible());
        QVERIFY(screens.get(QStringLiteral("Form3"))->isMaximized());
    }

    void enlargedScreenHandsItsScaleToTheNext()
    {
        Screens screens;
        Screen* lots = screens.get(QStringLiteral("Form3"));
        lots->show();
        lots->resize(lots->designedSize() * 1.1);
        lots->findChild<QAbstractButton*>(QStringLiteral("SpeedButton4"))->click();
        Screen* menu = screens.get(QStringLiteral("Form4"));
        QVERIFY(menu->isVisible());
        QVERIFY(qAbs(menu->scale() - lots->scale()) < 0.01);
    }

    void f11AndEscapeSwitchFullScreen()
    {
        Screens screens;
        VerifyFullScreenKeys(*screens.mainPage());
    }

    // The results' last total still decides the leader from an Escape typed into it in full
    // screen: the field sees the key first.
    void escapeInTheLastTotalStaysWithTheField()
    {
        Screens screens;
        Screen* results = screens.get(QStringLiteral("Form14"));
        results->showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        const auto field = [&](const char* name) { return results->findChild<QLineEdit*>(QLatin1String(name)); };
        field("Edit1")->setText(QStringLiteral("1"));
        field("Edit2")->setText(QStringLiteral("2"));
        field("Edit3")->setText(QStringLiteral("7"));
        field("Edit3")->setFocus();
        QTest::keyClick(field("Edit3"), Qt::Key_Escape);
        QCOMPARE(results->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("3 ряд"));
    }

    void picturesAreNamedImages()
    {
        Screens screens;
        VerifyPicturesAreNamedImages(*screens.get(QStringLiteral("Form14")), {"Image1", "Image2"});
        VerifyPicturesAreNamedImages(*screens.mainPage(), {"Image1"});
    }

private:
    std::optional<WorkDir> dir_;
};

QTEST_MAIN(MarathonProjectorTest)
#include "tst_projector.moc"
