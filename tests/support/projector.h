#pragma once

#include "dialogs.h"
#include "fitteditems.h"
#include "screen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QRegularExpression>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <set>

// Every scale from 1 to 3 at which one of the screen's font sizes changes by a pixel.
inline std::vector<qreal> FontSteps(const Screen& screen)
{
    std::set<int> pixels;
    for (const QWidget* w : screen.findChildren<QWidget*>()) {
        if (w->font().pixelSize() > 0)
            pixels.insert(w->font().pixelSize());
    }
    std::set<qreal> scales{1.0, 3.0};
    for (const int p : pixels) {
        for (int k = p + 1; k <= 3 * p; ++k)
            scales.insert((k - 0.5) / p + 1e-6);
    }
    return {scales.begin(), scales.end()};
}

// What a pupil would see cut: texts of our own (captions, labels, radio items, buttons, list
// items) that do not fit their control. Typed text is not checked.
inline QStringList CutTexts(const Screen& screen)
{
    QStringList cut;
    const auto report = [&](const QWidget* w, const QString& text, int need, int room) {
        if (need > room)
            cut.append(QStringLiteral("%1/%2 \"%3\": needs %4, has %5")
                           .arg(w->parentWidget() ? w->parentWidget()->objectName() : QString(), w->objectName(), text)
                           .arg(need)
                           .arg(room));
    };
    for (const QWidget* w : screen.findChildren<QWidget*>()) {
        const QFontMetrics fm(w->font());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                report(w, label->text(), label->heightForWidth(label->width()), label->height());
            } else {
                const QSize need = fm.size(Qt::TextSingleLine, label->text());
                report(w, label->text(), need.width(), label->contentsRect().width());
                report(w, label->text(), need.height(), label->contentsRect().height());
            }
            // A label stays inside its window, once the window is large enough to show its
            // designed content whole.
            const QRect inWindow(w->mapTo(&screen, QPoint()), w->size());
            const bool whole = screen.width() >= screen.designedSize().width() &&
                               screen.height() >= screen.designedSize().height();
            if (whole && !screen.rect().contains(inWindow))
                cut.append(QStringLiteral("%1 \"%2\" leaves the window").arg(w->objectName(), label->text()));
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            report(w, radio->text(), fm.horizontalAdvance(radio->text()), room.width());
            report(w, radio->text(), fm.height(), room.height());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            report(w, button->text(), button->sizeHint().width(), button->width());
            report(w, button->text(), fm.height(), button->height());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            report(w, box->title(), fm.horizontalAdvance(box->title()), box->width());
        } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
            // Each item as it is drawn, in the room its line has within the visible list.
            const auto* fitting = qobject_cast<const FittingItemDelegate*>(list->itemDelegate());
            for (int i = 0; i < list->count(); ++i) {
                const QModelIndex index = list->model()->index(i, 0);
                if (fitting) {
                    const FittingItemDelegate::Shown shown = fitting->shown(list, index);
                    const QFontMetrics shownMetrics(shown.font);
                    report(w, shown.text, shownMetrics.horizontalAdvance(shown.text), shown.room.width());
                    report(w, shown.text, shownMetrics.height(), list->visualRect(index).height());
                } else {
                    const QString text = list->item(i)->text();
                    report(w, text, fm.horizontalAdvance(text), list->viewport()->width());
                }
            }
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const QRect room =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            QStringList texts{combo->placeholderText()};
            for (int i = 0; i < combo->count(); ++i)
                texts.append(combo->itemText(i));
            for (const QString& text : texts)
                report(w, text, fm.horizontalAdvance(text), room.width());
        }
    }
    return cut;
}

// Enlarges the screen through every font step and the projector sizes where texts were seen
// cut, and lists each text that does not fit, with the size it happened at.
inline QStringList SweepForCutTexts(Screen& screen)
{
    QStringList cut;
    screen.show();
    // Every control as the pupils come to see it: those a task shows only later too.
    for (QWidget* w : screen.findChildren<QWidget*>()) {
        if (!w->isWindow())
            w->show();
    }
    const QSize designed = screen.designedSize();
    std::vector<QSize> sizes;
    for (const qreal s : FontSteps(screen))
        sizes.emplace_back(int(std::ceil(designed.width() * s)), int(std::ceil(designed.height() * s)));
    for (const QSize projector : {QSize(1024, 768), QSize(1346, 664), QSize(986, 424)})
        sizes.push_back(projector);
    for (const QSize size : sizes) {
        screen.resize(size);
        for (const QString& c : CutTexts(screen))
            cut.append(QStringLiteral("%1 at %2x%3 (scale %4): %5")
                           .arg(screen.objectName())
                           .arg(size.width())
                           .arg(size.height())
                           .arg(screen.scale())
                           .arg(c));
    }
    screen.resize(designed);
    return cut;
}

// How every text of the screen looks: its control, font and place.
inline QStringList TextLook(const Screen& screen)
{
    QStringList look;
    for (const QWidget* w : screen.findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            text = button->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(w))
            text = box->title();
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            text = combo->placeholderText();
        if (text.isEmpty())
            continue;
        const QFont& f = w->font();
        look.append(QStringLiteral("%1 \"%2\": %3 px, stretch %4, at %5,%6 %7x%8")
                        .arg(w->objectName(), text)
                        .arg(f.pixelSize())
                        .arg(f.stretch())
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height()));
    }
    return look;
}

// A text fitted smaller at one size is fitted afresh at the next: enlarged to 2.5 times and made
// small again, every text looks as it did, at the designed size and on a small projector.
inline void VerifyFittingIsUndone(Screen& screen)
{
    const QSize designed = screen.designedSize();
    const QSize projector(1280, 720);
    screen.show();
    const QStringList fresh = TextLook(screen);
    screen.resize(projector);
    const QStringList freshOnProjector = TextLook(screen);
    screen.resize(designed * 2.5);
    screen.resize(projector);
    QCOMPARE(TextLook(screen), freshOnProjector);
    screen.resize(designed);
    QCOMPARE(TextLook(screen), fresh);
}

// The words Qt draws itself in the window are Russian: a text field's context menu and the
// input dialog's Cancel; its OK is our own.
inline void VerifyQtSpeaksRussian(QWidget& window)
{
    auto* field = window.findChild<QLineEdit*>();
    QVERIFY(field);
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    int words = 0;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++words;
        // The key after the tab is the keyboard's, Ctrl+Z, and stays as it is.
        const QString said = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        QVERIFY2(said.contains(QRegularExpression(QStringLiteral("^[А-Яа-яЁё ]+$"))), qPrintable(action->text()));
    }
    QVERIFY(words >= 5);

    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons.append(button->text());
        dialog->reject();
    });
    ActiveDialogs().inputText(&window, QStringLiteral("Следующий элемент"));
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("OK"), QStringLiteral("Отмена")}));
}

// Every button with a picture tells what it does, on a tooltip and to a screen reader, in
// Russian: its picture alone does not say it.
inline void VerifyPictureButtonsSayWhatTheyDo(const QWidget& window)
{
    const QRegularExpression russian(QStringLiteral("[А-Яа-яЁё]{3}"));
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->inherits("PictureButton") && button->icon().isNull())
            continue;
        const QString name = window.objectName() + QLatin1Char('/') + button->objectName();
        QVERIFY2(button->toolTip().contains(russian), qPrintable(name));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY2(accessible, qPrintable(name));
        QCOMPARE(accessible->text(QAccessible::Description), button->toolTip());
    }
}

// F11 switches full screen on and off; Escape leaves it, and only then does nothing else.
inline void VerifyFullScreenKeys(Screen& screen)
{
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QTest::keyClick(&screen, Qt::Key_F11);
    QVERIFY(screen.isFullScreen());
    QTest::keyClick(&screen, Qt::Key_F11);
    QVERIFY(!screen.isFullScreen());
    QTest::keyClick(&screen, Qt::Key_F11);
    QVERIFY(screen.isFullScreen());
    QTest::keyClick(&screen, Qt::Key_Escape);
    QVERIFY(!screen.isFullScreen());
    QTest::keyClick(&screen, Qt::Key_Escape);
    QVERIFY(!screen.isFullScreen());
    QVERIFY(screen.isVisible());
}

// The pictures that carry meaning are images to a screen reader, each under a Russian name.
inline void VerifyPicturesAreNamedImages(const QWidget& window, const QStringList& names)
{
    for (const QString& name : names) {
        auto* picture = window.findChild<QWidget*>(name);
        QVERIFY2(picture, qPrintable(name));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
        QVERIFY2(accessible, qPrintable(name));
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        const QString said = accessible->text(QAccessible::Name);
        QVERIFY2(said.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]"))), qPrintable(name + ": " + said));
    }
}
