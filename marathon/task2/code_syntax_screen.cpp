#include "code_syntax_screen.h"

#include "guard.h"
#include "rowscore.h"
#include "widgets.h"

CodeSyntaxScreen::CodeSyntaxScreen(const CodeSyntaxVariant& variant, QWidget* menu)
    : Screen(QString::fromUtf8(variant.screen), QString::fromUtf8(variant.title), QSize(841, 415)),
      variant_(variant), menu_(menu)
{
    auto* finish = new PictureButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Завершить"),
                                     QStringLiteral(":/arrow_left_blue_ring.png"));
    place(finish, QRect(496, 320, 41, 41));
    placeIcon(finish, QSize(35, 35));
    connect(finish, &QToolButton::clicked, this, &CodeSyntaxScreen::SpeedButton4Click);
}

void CodeSyntaxScreen::SpeedButton4Click()
{
    SwitchScreen(this, menu_);
}
