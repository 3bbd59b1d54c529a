#include "dialogs.h"
#include "guard.h"

#include "style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// A dialog is as large as the window it speaks for: on a projector a pupil types numbers into
// it, and a box as small as on the teacher's desk could not be read from the back row.
void TakeScaleOf(QWidget* dialog, QWidget* parent)
{
    const qreal scale = parent ? WindowScale(parent) : 1.0;
    SetWindowScale(dialog, scale);
    dialog->setFont(ScaledWindowFont(dialog, scale));
}

// How wide a dialog must be for the window manager to show its title whole. The title bar is
// drawn in the window manager's font, about the desktop's in bold and never scaled with ours,
// beside the window's icon and its three buttons, each about twice as wide as a line is high.
int TitleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics fm(font);
    constexpr int IconAndButtons = 4;
    return fm.horizontalAdvance(title) + (IconAndButtons + 1) * 2 * fm.height();
}

// Our own words on our buttons, the same whether Qt's catalogue is found or not.
const QString Ok = QStringLiteral("OK");

// A message box wraps a long text once the box would be wider than 500 px, and never grows
// wider than 1000 px, nor than its screen less 480 px unless the screen is at most 1024 px wide:
// limits made for a box at its designed size.
constexpr int WrapWidth = 500;
constexpr int WidestBox = 1000;
constexpr int ScreenKept = 480;
constexpr int SmallScreen = 1024;

// The icon, margins and buttons grow with the box's font through the style; the text is given
// the width it would have at the designed size times the scale, so it breaks into the same
// lines, within the widest box its screen takes. A text that fits on one line keeps to it.
void WrapAsDesigned(QMessageBox& box, QWidget* parent, qreal scale)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || scale <= 1.0)
        return;
    label->setWordWrap(false);
    box.layout()->activate();
    const int text = label->sizeHint().width();
    const int around = box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
    if (text + around <= WrapWidth)
        return;
    const QScreen* screen = parent ? parent->screen() : box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : SmallScreen;
    const int widest = screenWidth <= SmallScreen ? screenWidth : std::min(screenWidth - ScreenKept, WidestBox);
    label->setMinimumWidth(std::min({text, int(std::lround(WrapWidth * scale)) - around, widest - around}));
}

// Without a window manager nobody hands the keyboard back to the window a box spoke for once
// the box is gone, and a pupil at the keyboard could go no further.
void GiveKeyboardBack(QWidget* parent)
{
    QWidget* window = parent ? parent->window() : nullptr;
    if (window && window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
}

void ShowBox(QMessageBox& box, QWidget* parent, QMessageBox::Icon icon)
{
    TakeScaleOf(&box, parent);
    // The icon's size was chosen when the box was made, before it had its scale.
    box.setIcon(icon);
    WrapAsDesigned(box, parent, WindowScale(&box));
    box.exec();
    GiveKeyboardBack(parent);
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(Ok);
    ShowBox(box, parent, icon);
}

class RealDialogs final : public Dialogs {
public:
    QString inputText(QWidget* parent, const QString& title) override
    {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(QString());
        dialog.setTextValue(QString());
        dialog.setOkButtonText(Ok);
        auto* field = dialog.findChild<QLineEdit*>();
        const int designed = field ? field->sizeHint().width() : 0;
        TakeScaleOf(&dialog, parent);
        // The field would only grow with its letters; it grows with the window, and the box
        // with it.
        if (field)
            field->setMinimumWidth(int(std::lround(designed * WindowScale(&dialog))));
        // As narrow as its field, the element dialog showed its title cut to its two ends.
        dialog.setMinimumWidth(TitleBarWidth(title));
        const bool accepted = dialog.exec() == QDialog::Accepted;
        GiveKeyboardBack(parent);
        return accepted ? dialog.textValue() : QString();
    }

    void message(QWidget* parent, const QString& text) override
    {
        // Titled like the window it speaks for, as the window system gives no other name.
        const QString title = parent ? parent->window()->windowTitle() : QApplication::applicationName();
        ShowBox(parent, QMessageBox::Information, title, text);
    }

    bool question(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, parent ? parent->window()->windowTitle() : QApplication::applicationName(),
                        text, QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        ShowBox(box, parent, QMessageBox::Question);
        return box.clickedButton() == yes;
    }

    void error(QWidget* parent, const QString& text) override
    {
        ShowBox(parent, QMessageBox::Critical, QStringLiteral("Ошибка"), text);
    }
};

RealDialogs realDialogs;
Dialogs* current = &realDialogs;

} // namespace

Dialogs& ActiveDialogs() { return *current; }

void SetDialogs(Dialogs* replacement) { current = replacement ? replacement : &realDialogs; }

QString OutOfMemoryMessage()
{
    return QStringLiteral("Не хватило памяти, и действие не выполнено. Программа работает дальше: "
                          "всё, что было на экране, сохранено.");
}

QString UnexpectedErrorMessage()
{
    return QStringLiteral("Действие прервано непредвиденной ошибкой. Программа работает дальше: "
                          "всё, что было на экране, сохранено.");
}
