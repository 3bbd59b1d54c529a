#include "results.h"

#include "widgets.h"

ResultsScreen::ResultsScreen(QWidget* mainPage)
    : Screen(QStringLiteral("Form14"), QStringLiteral("ИТОГИ МАРАФОНА"), QSize(1005, 546), QPoint(150, 186)),
      mainPage_(mainPage)
{
    auto* back = new PictureButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Назад"),
                                   QStringLiteral(":/arrow_left_blue.png"));
    place(back, QRect(917, 447, 50, 50));
    placeIcon(back, QSize(44, 44));
    connect(back, &QToolButton::clicked, this, &ResultsScreen::SpeedButton4Click);
}

void ResultsScreen::SpeedButton4Click() { SwitchScreen(this, mainPage_); }
