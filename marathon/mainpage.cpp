#include "mainpage.h"

#include "archive/archive.h"
#include "guard.h"
#include "archive/undostart.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

namespace {

// The class: six pupils in each row of desks.
const char* const Rosters[3][6] = {
    {"Алексеев Иван", "Белова Мария", "Васильев Пётр", "Григорьева Анна", "Дмитриев Олег", "Егорова Ольга"},
    {"Жуков Артём", "Зайцева Нина", "Иванов Денис", "Ковалёва Юлия", "Лебедев Антон", "Морозова Ирина"},
    {"Никитин Максим", "Орлова Дарья", "Павлов Сергей", "Романова Елена", "Соколов Кирилл", "Титова Вера"},
};

} // namespace

MainPage::MainPage() : Screen(QStringLiteral("Form1"), QStringLiteral("ГЛАВНАЯ СТРАНИЦА"), QSize(704, 530))
{
    auto* banner = new Picture(this, QStringLiteral("Image1"), QStringLiteral(":/banner.gif"));
    banner->setAccessibleName(QStringLiteral("Приветствие классу"));
    place(banner, QRect(88, 8, 505, 177));

    addLabel(QStringLiteral("Label2"), QStringLiteral("507т"), QRect(304, 96, 120, 52), MakeFont(Face::Tahoma, 40, true),
             Colors::Maroon);
    addLabel(QStringLiteral("Label1"), QStringLiteral("ОДНОМЕРНЫЙ МАССИВ"), QRect(168, 200, 500, 44),
             MakeFont(Face::Tahoma, 34, true), Colors::Maroon);

    const QRect rosterPlaces[3] = {{80, 256, 169, 169}, {272, 256, 153, 169}, {456, 256, 161, 169}};
    for (int row = 0; row < 3; ++row) {
        auto* roster = new QListWidget(this);
        roster->setObjectName(QStringLiteral("CheckListBox%1").arg(row + 1));
        roster->setAccessibleName(QStringLiteral("%1 ряд").arg(row + 1));
        for (const char* name : Rosters[row]) {
            auto* item = new QListWidgetItem(QString::fromUtf8(name), roster);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
        place(roster, rosterPlaces[row], MakeFont(Face::Tahoma, 16));
        TickOnClick(roster);
    }

    PictureButton* start = addPictureButton({QStringLiteral("SpeedButton1"), QStringLiteral("Начать"),
                                             QStringLiteral(":/arrow_right_blue.png"), QRect(208, 434, 130, 50),
                                             QSize(46, 46)},
                                            [this] { SpeedButton1Click(); });
    start->setToolTip(QStringLiteral("Начать новый марафон: файлы баллов рядов очищаются.\n"
                                     "Прошлый марафон сохраняется в папке «%1»;\n"
                                     "Ctrl+Z здесь или на жеребьёвке возвращает его.")
                          .arg(ArchiveFolder));
    addPictureButton({QStringLiteral("SpeedButton2"), QStringLiteral("Выход"), QStringLiteral(":/cross_blue.png"),
                      QRect(352, 434, 121, 50), QSize(46, 46)},
                     [this] { SpeedButton2Click(); });

    AddUndoStart(this);
}

void MainPage::TickOnClick(QListWidget* roster)
{
    // A pupil's name is a far larger target than its tick box; a click on the box itself has
    // ticked it already and is left alone.
    connect(roster, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) { pressed_ = item->checkState(); });
    connect(roster, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->checkState() == pressed_)
            item->setCheckState(pressed_ == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

void MainPage::SpeedButton1Click()
{
    Guarded(this, [this] {
        SwitchScreen(this, lots_);
        ArchiveAndResetRowFiles();
    });
}

void MainPage::SpeedButton2Click() { close(); }

void MainPage::closeEvent(QCloseEvent* event)
{
    // The main page is the program: closing it ends marathon, whatever else is open.
    event->accept();
    QCoreApplication::quit();
}
