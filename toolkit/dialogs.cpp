#include "dialogs.h"
#include "guard.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class RealDialogs final : public Dialogs {
public:
    QString inputText(QWidget* parent, const QString& title) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title, QString(), QLineEdit::Normal, QString(), &ok);
        return ok ? text : QString();
    }

    void message(QWidget* parent, const QString& text) override
    {
        // Titled like the window it speaks for, as the window system gives no other name.
        const QString title = parent ? parent->window()->windowTitle() : QApplication::applicationName();
        QMessageBox::information(parent, title, text);
    }

    bool question(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, parent ? parent->window()->windowTitle() : QApplication::applicationName(),
                        text, QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

    void error(QWidget* parent, const QString& text) override
    {
        QMessageBox::critical(parent, QStringLiteral("Ошибка"), text);
    }
};

RealDialogs realDialogs;
Dialogs* current = &realDialogs;

} // namespace

Dialogs& dialogs() { return *current; }

void setDialogs(Dialogs* replacement) { current = replacement ? replacement : &realDialogs; }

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
