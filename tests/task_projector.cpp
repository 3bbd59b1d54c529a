// A task program on a classroom projector; built once per program, like the programs, with the
// program's window, row variants and pictures named by the build.
#include "application.h"
#include "pictures.h"
#include "projector.h"
#include "workdir.h"
#include TASK_WINDOW_HEADER

#include <QApplication>
#include <QTest>
#include <optional>

class TaskProjectorTest : public QObject {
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
        QTest::addColumn<int>("row");
        for (int row = 1; row <= 3; ++row)
            QTest::newRow(qPrintable(QStringLiteral("row %1").arg(row))) << row;
    }
    void noTextIsCutAtAnySize()
    {
        QFETCH(int, row);
        TaskWindow window(TaskVariants()[row - 1]);
        const QStringList cut = SweepForCutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void fittingIsUndoneWhenTheWindowIsMadeSmallAgain_data() { noTextIsCutAtAnySize_data(); }
    void fittingIsUndoneWhenTheWindowIsMadeSmallAgain()
    {
        QFETCH(int, row);
        TaskWindow window(TaskVariants()[row - 1]);
        VerifyFittingIsUndone(window);
    }

    void f11AndEscapeSwitchFullScreen()
    {
        TaskWindow window(TaskVariants()[0]);
        VerifyFullScreenKeys(window);
    }

    void picturesAreNamedImages()
    {
        TaskWindow window(TaskVariants()[0]);
        VerifyPicturesAreNamedImages(window, QStringLiteral(TASK_PICTURES).split(QLatin1Char(' ')));
    }

private:
    std::optional<WorkDir> dir_;
};

QTEST_MAIN(TaskProjectorTest)
#include "task_projector.moc"
