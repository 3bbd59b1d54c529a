#include "mainpage.h"

#include "archive/archive.h"
#include "guard.h"
#include "archive/undostart.h"
#include "roster/classroster.h"
#include "rowfilesnews.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>

MainPage::MainPage() : Screen(QStringLiteral("Form1"), QStringLiteral("ГЛАВНАЯ СТРАНИЦА"), QSize(704, 530))
{
    auto* banner = new Picture(this, QStringLiteral("Image1"), QStringLiteral(":/banner.gif"));
    banner->setAccessibleName(QStringLiteral("Приветствие классу"));
    place(banner, QRect(88, 8, 505, 177));

    group_ = addLabel(QStringLiteral("Label2"), QStringLiteral("507т"), QRect(304, 96, 120, 52),
                      MakeFont(Face::Tahoma, 40, true), Colors::Maroon);
    addLabel(QStringLiteral("Label1"), QStringLiteral("ОДНОМЕРНЫЙ МАССИВ"), QRect(168, 200, 500, 44),
             MakeFont(Face::Tahoma, 34, true), Colors::Maroon);

    roster_ = new ClassRoster(this);
    connect(roster_, &ClassRoster::pupilsChanged, this, &MainPage::pupilsChanged);
    ShowGroup();
    const QRect rosterPlaces[RosterRows] = {{80, 256, 169, 169}, {272, 256, 153, 169}, {456, 256, 161, 169}};
    for (int row = 1; row <= RosterRows; ++row)
        place(roster_->list(row), rosterPlaces[row - 1], MakeFont(Face::Tahoma, 16));

    PictureButton* start = addPictureButton({QStringLiteral("SpeedButton1"), QStringLiteral("Начать"),
                                             QStringLiteral(":/arrow_right_blue.png"), QRect(208, 434, 130, 50),
                                             QSize(46, 46)},
                                            [this] { SpeedButton1Click(); });
    SetHint(start, QStringLiteral("Начать новый марафон: файлы баллов рядов очищаются.\n"
                                     "Прошлый марафон сохраняется в папке «%1»;\n"
                                     "Ctrl+Z здесь или на жеребьёвке возвращает его.")
                          .arg(ArchiveFolder));
    SetHint(addPictureButton({QStringLiteral("SpeedButton2"), QStringLiteral("Выход"), QStringLiteral(":/cross_blue.png"),
                              QRect(352, 434, 121, 50), QSize(46, 46)},
                             [this] { SpeedButton2Click(); }),
            QStringLiteral("Выход: закрыть марафон. Баллы рядов остаются в файлах."));
    // Under the third row's list, clear of the start and exit buttons.
    SetHint(addPictureButton({QStringLiteral("ScoreboardButton"), QStringLiteral("Табло"),
                              QStringLiteral(":/scoreboard_blue.png"), QRect(567, 434, 50, 50), QSize(40, 40)},
                             [this] { Q_EMIT scoreboardWanted(); }),
            QStringLiteral("Табло"));

    AddUndoStart(this);
}

ShownRoster MainPage::shownPupils() const { return roster_->pupils(); }

std::optional<ShownRoster> MainPage::classPupils() const
{
    if (!roster_->isClassRoster())
        return std::nullopt;
    return roster_->pupils();
}

bool MainPage::isEditingName() const { return roster_->isEditingName(); }

void MainPage::showEvent(QShowEvent* event)
{
    // Before the first paint, so a roster changed on disk never shows its old names.
    LookAtRoster();
    LookAtTasks();
    Screen::showEvent(event);
}

bool MainPage::event(QEvent* event)
{
    // Back from the text editor the roster or the tasks were fixed in: the page is in front again.
    if (event->type() == QEvent::WindowActivate) {
        LookAtRoster();
        LookAtTasks();
    }
    return Screen::event(event);
}

void MainPage::LookAtRoster()
{
    if (roster_->isEditingName())
        return;
    if (const std::optional<QString> problem = roster_->lookAgain())
        tell(*problem);
    ShowGroup();
}

void MainPage::ShowGroup()
{
    const QString group = roster_->group().isEmpty() ? QStringLiteral("507т") : roster_->group();
    if (group_->text() == group)
        return;
    group_->setText(group);
    group_->setAccessibleName(QStringLiteral("Класс %1").arg(group));
    refit(group_);
}

void MainPage::LookAtTasks()
{
    if (!lookAtTasks_)
        return;
    if (const std::optional<QString> problem = lookAtTasks_())
        tell(*problem);
}

void MainPage::tell(const QString& problem)
{
    // After the page is up: a box opened while it is being shown would come before it.
    QMetaObject::invokeMethod(
        this,
        [this, text = problem] {
            ActiveDialogs().error(this, text);
            // Without a window manager nobody hands the page the keyboard back.
            if (isVisible() && !isActiveWindow())
                activateWindow();
        },
        Qt::QueuedConnection);
}

void MainPage::SpeedButton1Click()
{
    // A name being typed is kept as Enter would keep it; one that cannot be kept holds the page.
    if (!roster_->finishEdit())
        return;
    Guarded(this, [this] {
        SwitchScreen(this, lots_());
        ArchiveAndResetRowFiles();
    });
    TellRowFilesRewritten();
}

void MainPage::SpeedButton2Click() { close(); }

void MainPage::closeEvent(QCloseEvent* event)
{
    // The main page is the program: closing it ends marathon, whatever else is open, once a
    // name being typed is kept.
    if (!roster_->finishEdit()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}
