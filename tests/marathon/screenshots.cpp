// Saves a picture of every marathon screen and of the scoreboard, at its designed size and
// enlarged, into the folder given as argument, after a little play (a right pair in task 1, data
// and a right answer in task 2, results computed from sample files), and the report the results
// screen saves for a class with a roster ("report.pdf"): a quick way to look at all screens
// after a change. A tasks file given as a second argument is played instead of the built-in
// tasks. Not a test.
#include "application.h"
#include "fakedialogs.h"
#include "scoreboard.h"
#include "scoreboardwindow.h"
#include "screen.h"
#include "screens.h"
#include "tasks_file.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QListWidget>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

void Click(Screens& screens, const char* screen, const char* control)
{
    screens.get(QString::fromLatin1(screen))->findChild<QAbstractButton*>(QString::fromLatin1(control))->click();
}

// A class of the usual size, so the report shows its pupils.
void WriteRoster()
{
    QFile file(QStringLiteral("Список класса.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write("1 ряд\nАлексеев Иван\nБелова Мария\nВасильев Пётр\nГригорьева Анна\nДмитриев Олег\n"
                   "Егорова Ольга\nЖуков Артём\nЗайцева Нина\n\n2 ряд\nИванов Денис\nКовалёва Юлия\n"
                   "Лебедев Антон\nМорозова Ирина\nНикитин Максим\nОрлова Дарья\nПавлов Сергей\n\n3 ряд\n"
                   "Романова Елена\nСоколов Кирилл\nТитова Вера\nУльянов Фёдор\nФёдорова Ксения\n"
                   "Харитонов Глеб\nЦветкова Полина\nЧернов Роман\n");
}

// Ticks most of the class present and saves the report of the results.
void SaveReport(Screens& screens, const QString& out)
{
    for (QListWidget* list : screens.mainPage()->findChildren<QListWidget*>()) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(i % 4 == 3 ? Qt::Unchecked : Qt::Checked);
    }
    FakeDialogs boxes;
    Click(screens, "Form14", "SpeedButton5");
    QDirIterator reports(QStringLiteral("Итоги марафонов"), {QStringLiteral("*.pdf")});
    if (reports.hasNext()) {
        QFile::remove(out + QStringLiteral("/report.pdf"));
        QFile::copy(reports.next(), out + QStringLiteral("/report.pdf"));
    }
}

void Play(Screens& screens)
{
    const char* const rows[3] = {"3\r\n5\r\n", "4\r\n-1\r\n", "2\r\n2\r\n"};
    for (int row = 0; row < 3; ++row) {
        QFile file(QStringLiteral("%1.txt").arg(row + 1));
        if (file.open(QIODevice::WriteOnly))
            file.write(rows[row]);
    }
    Click(screens, "Form14", "SpeedButton1");

    Click(screens, "Form5", "RadioButton1");
    screens.get(QStringLiteral("Form5"))->findChild<RadioGroup*>(QStringLiteral("RadioGroup2"))->item(2)->click();

    FakeDialogs answers;
    answers.answers = QStringList{"1990", "1997", "1998", "2000", "1996", "1997"};
    Click(screens, "Form10", "SpeedButton1");
    Click(screens, "Form10", "RadioButton6");
    screens.get(QStringLiteral("Form10"))->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("if 2015-a[i]>=18 then s:=s+1"));
    Click(screens, "Form10", "SpeedButton2");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    const QString out = QDir().absoluteFilePath(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(out);
    QTemporaryDir work;
    QDir::setCurrent(work.path());

    WriteRoster();
    if (argc > 2)
        QFile::copy(QString::fromLocal8Bit(argv[2]), TasksFileName);
    Screens screens;
    // The main page reads the tasks file when it first comes up, before any task is built.
    screens.mainPage()->show();
    QTest::qWait(50);
    screens.mainPage()->hide();
    Play(screens);
    SaveReport(screens, out);
    screens.scoreboard()->open(screens.mainPage());
    std::vector<Screen*> all = screens.all();
    all.push_back(screens.scoreboard()->window());
    for (Screen* screen : all) {
        screen->show();
        QTest::qWait(150);
        screen->grab().save(out + QLatin1Char('/') + screen->objectName() + QStringLiteral(".png"));
        screen->resize(screen->designedSize() * 1.6);
        QTest::qWait(50);
        screen->grab().save(out + QLatin1Char('/') + screen->objectName() + QStringLiteral("-large.png"));
        screen->resize(screen->designedSize());
        screen->hide();
    }
    return 0;
}
