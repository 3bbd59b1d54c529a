#include "application.h"
#include "dialogs.h"
#include "events.h"
#include "fakedialogs.h"
#include "fonts.h"
#include "guard.h"
#include "projector.h"
#include "qttranslations.h"
#include "readingorder.h"
#include "screen.h"
#include "showorder.h"
#include "widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QGroupBox>
#include <QImageReader>
#include <QInputDialog>
#include <QPainter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <fontconfig/fontconfig.h>
#include <new>
#include <stdexcept>

namespace {

// The box around the pixels of one colour family, found by a test on each pixel.
template <typename Test>
QRect InkBox(const QImage& image, QRect area, Test test)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool Dark(const QColor& c) { return c.lightness() < 100; }

// Red text of a score (pure red ink, anti-aliased edges left out).
bool RedInk(const QColor& c) { return c.red() > 160 && c.green() < 90 && c.blue() < 90; }
bool FuchsiaInk(const QColor& c) { return c.red() > 160 && c.blue() > 160 && c.green() < 90; }

} // namespace

class ToolkitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetUpApplication(); }

    // A family is found installed as Qt finds it: the designed faces missing here, the free
    // ones installed, and a display face missing but made an alias of an installed face.
    void familiesAreFoundAsQtFindsThem()
    {
        static const char alias[] = R"(<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd">
            <fontconfig><alias binding="same"><family>Kladez Black</family>
            <prefer><family>DejaVu Serif</family></prefer></alias></fontconfig>)";
        QVERIFY(FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(alias), FcTrue));
        for (const char* family : {"Tahoma", "Times New Roman", "MS Sans Serif", "Liberation Sans", "liberation serif",
                                   "DejaVu Sans", "DejaVu Serif", "Kladez Black", "No Such Face At School"}) {
            const QString name = QString::fromLatin1(family);
            QCOMPARE(FamilyInstalled(name), QFontDatabase::hasFamily(name));
        }
        QVERIFY(FamilyInstalled(QStringLiteral("Kladez Black")));
        QVERIFY(FamilyInstalled(QStringLiteral("DejaVu Serif")));
        QVERIFY(!FamilyInstalled(QStringLiteral("No Such Face At School")));
    }

    // On a projector the mark a pupil chooses grows with the window, and the chosen one is a
    // filled dark dot.
    void radioMarksGrowWithTheWindowAndTheChosenOneIsFilled()
    {
        Screen screen("Form", "t", QSize(200, 100));
        auto* radio = new QRadioButton(&screen);
        screen.place(radio, QRect(10, 10, 40, 40), MakeFont(Face::Tahoma, 13));
        radio->setChecked(true);
        screen.show();
        const auto mark = [&] {
            const QImage image = radio->grab().toImage();
            return InkBox(image, image.rect(), Dark);
        };
        const QRect designed = mark();
        QVERIFY(designed.width() >= 10);
        screen.resize(400, 200);
        const QRect enlarged = mark();
        QVERIFY2(qAbs(enlarged.width() - 2 * designed.width()) <= 1, qPrintable(QString::number(enlarged.width())));
        QVERIFY2(qAbs(enlarged.height() - 2 * designed.height()) <= 1, qPrintable(QString::number(enlarged.height())));
        const QImage image = radio->grab().toImage();
        QVERIFY(Dark(image.pixelColor(enlarged.center())));
    }

    // A pupil types numbers into the element dialog: it takes the scale of its window.
    void realInputDialogTakesTheScaleOfItsWindow()
    {
        Screen screen("Form", "t", QSize(200, 100));
        screen.show();
        const auto dialogFont = [&] {
            int pixels = 0;
            QSize size;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                pixels = QFontInfo(dialog->findChild<QLineEdit*>()->font()).pixelSize();
                size = dialog->sizeHint();
                dialog->reject();
            });
            ActiveDialogs().inputText(&screen, QStringLiteral("Следующий элемент"));
            return std::pair(pixels, size);
        };
        const auto [designed, designedSize] = dialogFont();
        screen.resize(400, 200);
        const auto [enlarged, enlargedSize] = dialogFont();
        QVERIFY(designed > 0);
        QVERIFY2(qAbs(enlarged - 2 * designed) <= 1, qPrintable(QStringLiteral("%1 %2").arg(designed).arg(enlarged)));
        QVERIFY2(enlargedSize.width() >= designedSize.width() * 3 / 2, qPrintable(QString::number(enlargedSize.width())));
        QVERIFY(enlargedSize.height() >= designedSize.height() * 3 / 2);
    }

    // "Счет" and the score beside it stand on one line at every scale.
    void scoreCaptionSharesItsFieldsBaseline()
    {
        Screen screen("Form", "t", QSize(300, 100));
        QLineEdit* field = screen.addScoreField({"Label2", "Edit1", QPoint(10, 30), QRect(110, 20, 121, 47),
                                                 MakeFont(Face::Tahoma, 27, true), MakeFont(Face::Tahoma, 21, true),
                                                 Colors::Fuchsia, Colors::Red});
        field->setText(QStringLiteral("5"));
        screen.show();
        for (const QSize size : {QSize(300, 100), QSize(600, 200), QSize(750, 250)}) {
            screen.resize(size);
            const QImage image = screen.grab().toImage();
            const QRect caption = InkBox(image, image.rect(), FuchsiaInk);
            const QRect score = InkBox(image, field->geometry(), RedInk);
            QVERIFY(!caption.isEmpty() && !score.isEmpty());
            QVERIFY2(qAbs(caption.bottom() - score.bottom()) <= 1,
                     qPrintable(QStringLiteral("%1 vs %2").arg(caption.bottom()).arg(score.bottom())));
        }
    }

    // F11 and Escape, and the next screen taking an enlarged one's scale.
    void enlargementCarriesOnToTheNextScreen()
    {
        Screen first("First", "t", QSize(200, 150));
        Screen second("Second", "t", QSize(250, 100));
        VerifyFullScreenKeys(first);
        first.resize(400, 300);
        SwitchScreen(&first, &second);
        QCOMPARE(second.scale(), 2.0);
        QCOMPARE(second.size(), QSize(500, 200));
        second.hide();
        first.showMaximized();
        SwitchScreen(&first, &second);
        QVERIFY(second.isMaximized());
    }

    // Tab's order for a page of controls, whatever order they were made in.
    void readingOrderGoesDownTheLinesAndColumns_data()
    {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<QList<int>>("order");
        // A line of fields made right to left.
        QTest::newRow("line") << QList<QRect>{{300, 10, 50, 30}, {200, 12, 50, 30}, {100, 8, 50, 30}}
                              << QList<int>{2, 1, 0};
        // A field under a tall group: the group's line is done before it, though the field's
        // button further right stands higher than the field.
        QTest::newRow("bands") << QList<QRect>{{440, 320, 49, 41}, {200, 328, 65, 33}, {32, 96, 249, 217},
                                               {432, 104, 201, 41}}
                               << QList<int>{2, 3, 1, 0};
        // A column of bricks beside a tall group of choices: the column is read down first.
        QTest::newRow("columns") << QList<QRect>{{424, 112, 353, 321}, {56, 392, 100, 100}, {160, 392, 100, 100},
                                                 {104, 288, 100, 100}, {152, 184, 100, 100}, {576, 488, 73, 41}}
                                 << QList<int>{4, 3, 1, 2, 0, 5};
        // Gears drawn into one another, which no free strip divides: the small one beside the
        // big one on their line, then the middle one below them, then the arrow under all.
        QTest::newRow("overlapping") << QList<QRect>{{136, 152, 145, 145}, {200, 96, 65, 65}, {264, 32, 193, 185},
                                                     {424, 320, 57, 49}}
                                     << QList<int>{1, 2, 0, 3};
        QTest::newRow("one") << QList<QRect>{{0, 0, 10, 10}} << QList<int>{0};
        QTest::newRow("none") << QList<QRect>{} << QList<int>{};
    }
    void readingOrderGoesDownTheLinesAndColumns()
    {
        QFETCH(QList<QRect>, rects);
        QFETCH(QList<int>, order);
        const std::vector<int> read = ReadingOrder(std::vector<QRect>(rects.begin(), rects.end()));
        QCOMPARE(QList<int>(read.begin(), read.end()), order);
    }

    // A screen's Tab follows its controls' designed places, controls in a group within the
    // group's place, and a control added once the screen is up takes its place among them.
    // Made in an order far from the page's: groups before the buttons around them.
    void tabFollowsTheDesignedPlaces()
    {
        Screen screen("Form", "t", QSize(400, 400));
        const auto button = [&](QWidget* parent, const char* name, QRect at) {
            auto* b = new QPushButton(QString::fromLatin1(name), parent);
            b->setObjectName(QString::fromLatin1(name));
            screen.place(b, at);
            return b;
        };
        const auto group = [&](QRect at, const char* firstName, const char* secondName) {
            auto* box = new QGroupBox(QStringLiteral("g"), &screen);
            screen.place(box, at);
            auto* second = new QRadioButton(QStringLiteral("2"), box);
            second->setObjectName(QString::fromLatin1(secondName));
            second->setAutoExclusive(false);
            screen.place(second, QRect(10, 60, 100, 30));
            auto* first = new QRadioButton(QStringLiteral("1"), box);
            first->setObjectName(QString::fromLatin1(firstName));
            first->setAutoExclusive(false);
            screen.place(first, QRect(10, 20, 100, 30));
        };
        group(QRect(10, 250, 150, 100), "third", "fourth");
        button(&screen, "below", QRect(200, 200, 80, 30));
        group(QRect(10, 50, 150, 100), "first", "second");
        button(&screen, "last", QRect(200, 360, 80, 30));
        button(&screen, "right", QRect(200, 10, 80, 30));
        button(&screen, "left", QRect(10, 10, 80, 30));
        const auto chain = [&] {
            QStringList names;
            QWidget* w = screen.findChild<QWidget*>(QStringLiteral("left"));
            do {
                if (w->focusPolicy() & Qt::TabFocus)
                    names << w->objectName();
                w = w->nextInFocusChain();
            } while (w->objectName() != QLatin1String("left"));
            return names.join(QLatin1Char(' '));
        };
        screen.layOut();
        QCOMPARE(chain(), QStringLiteral("left right first second below third fourth last"));
        button(&screen, "middle", QRect(100, 10, 80, 30));
        QCOMPARE(chain(), QStringLiteral("left middle right first second below third fourth last"));
    }

    // A projector: enlarging a window scales every control and font uniformly, centred.
    void enlargedWindowScalesContentAndShrinkingKeepsDesignedSize()
    {
        Screen screen("Form", "t", QSize(400, 300));
        auto* label = new QLabel("x", &screen);
        screen.place(label, QRect(100, 50, 80, 30), MakeFont(Face::Tahoma, 20));
        screen.show();
        QCOMPARE(label->geometry(), QRect(100, 50, 80, 30));

        screen.resize(1000, 600); // scale 2 limited by height, 100 px spare on each side
        QCOMPARE(screen.scale(), 2.0);
        QCOMPARE(label->geometry(), QRect(300, 100, 160, 60));
        QCOMPARE(label->font().pixelSize(), 40);

        screen.resize(200, 100);
        QCOMPARE(label->geometry(), QRect(100, 50, 80, 30));
        QCOMPARE(label->font().pixelSize(), 20);
    }

    // A text too wide for its room gets the first font that fits of: the designed one, its
    // letters narrowed down to 80 % in steps of 4 %, then a pixel smaller at a time, down to 6.
    void tooWideTextGetsTheFirstFontThatFits_data()
    {
        QTest::addColumn<bool>("combo");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        const QString name = QStringLiteral("Константинопольская Александра");
        for (const bool combo : {false, true}) {
            const char* kind = combo ? "list" : "label";
            QTest::addRow("%s: fits as designed", kind) << combo << 600 << name;
            QTest::addRow("%s: a little too wide", kind) << combo << 330 << name;
            QTest::addRow("%s: narrowed and smaller", kind) << combo << 200 << name;
            QTest::addRow("%s: nothing fits", kind) << combo << 40 << name;
        }
    }
    void tooWideTextGetsTheFirstFontThatFits()
    {
        QFETCH(bool, combo);
        QFETCH(int, width);
        QFETCH(QString, text);
        Screen screen("Form", "t", QSize(700, 100));
        QWidget* w;
        if (combo) {
            auto* list = new QComboBox(&screen);
            list->addItems({QStringLiteral("Ли Ян"), text});
            w = list;
        } else {
            w = new QLabel(text, &screen);
        }
        const QFont designed = MakeFont(Face::Tahoma, 21, true);
        screen.place(w, QRect(10, 10, width, 40), designed);
        screen.layOut();

        const auto fits = [&](const QFont& font) {
            const QFontMetrics fm(font);
            if (!combo)
                return fm.size(Qt::TextSingleLine, text).width() <= w->contentsRect().width();
            QStyleOptionComboBox option;
            option.initFrom(w);
            const QRect field = w->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w);
            return fm.horizontalAdvance(text) + 4 <= field.width();
        };
        QList<QFont> steps{designed};
        for (int stretch = 96; stretch >= 80; stretch -= 4) {
            steps.append(designed);
            steps.last().setStretch(stretch);
        }
        for (int pixels = designed.pixelSize() - 1; pixels >= 6; --pixels) {
            steps.append(steps.last());
            steps.last().setPixelSize(pixels);
        }
        const QFont shown = w->font();
        const auto at = std::find_if(steps.begin(), steps.end(), [&](const QFont& f) {
            return f.pixelSize() == shown.pixelSize() &&
                   (f.stretch() == shown.stretch() || (f.stretch() == QFont::AnyStretch && shown.stretch() == 100));
        });
        QVERIFY2(at != steps.end(), qPrintable(shown.toString()));
        const bool fitsAtAll = fits(steps.last());
        if (fitsAtAll) {
            QVERIFY(fits(*at));
            if (at != steps.begin())
                QVERIFY2(!fits(*(at - 1)), qPrintable(shown.toString()));
        } else {
            QCOMPARE(at, steps.end() - 1);
        }
        // The rows of the table reach each kind of step.
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        if (row.endsWith(QStringLiteral("as designed")))
            QCOMPARE(at, steps.begin());
        else if (row.endsWith(QStringLiteral("a little too wide")))
            QVERIFY(at > steps.begin() && at->pixelSize() == designed.pixelSize());
        else if (row.endsWith(QStringLiteral("narrowed and smaller")))
            QVERIFY(fitsAtAll && at->pixelSize() < designed.pixelSize());
    }

    // A control hidden until a pupil gets that far takes its place and font when it shows, for
    // the window's size at that moment.
    void hiddenControlTakesItsPlaceWhenShown()
    {
        Screen screen("Form", "t", QSize(400, 300));
        auto* panel = new QWidget(&screen);
        screen.place(panel, QRect(0, 100, 400, 200));
        auto* field = new QLineEdit(panel);
        screen.place(field, QRect(10, 20, 100, 30), MakeFont(Face::Tahoma, 20));
        panel->hide();
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.resize(800, 600);
        QCOMPARE(screen.scale(), 2.0);
        panel->show();
        QCOMPARE(panel->geometry(), QRect(0, 200, 800, 400));
        QCOMPARE(field->geometry(), QRect(20, 40, 200, 60));
        QCOMPARE(field->font().pixelSize(), 40);

        // Hidden again while the window is made small, it comes back at the designed size.
        panel->hide();
        screen.resize(400, 300);
        field->setText("12");
        screen.refit(field);
        panel->show();
        QCOMPARE(field->geometry(), QRect(10, 20, 100, 30));
        QCOMPARE(field->font().pixelSize(), 20);
    }

    // A button's picture grows with the window instead of staying at its file's size.
    void buttonPicturesScaleWithTheWindow()
    {
        Screen screen("Form", "t", QSize(200, 100));
        auto* button = new PictureButton(&screen, "SpeedButton1", "Начать", ":/arrow_right_blue.png");
        screen.place(button, QRect(10, 10, 50, 50));
        screen.placeIcon(button, QSize(40, 40));
        screen.show();
        QCOMPARE(button->iconSize(), QSize(40, 40));
        screen.resize(600, 300);
        QCOMPARE(button->iconSize(), QSize(120, 120));
        QCOMPARE(button->icon().pixmap(QSize(120, 120)).size(), QSize(120, 120));
    }

    // On a projector a picture is drawn from its larger file, never blown up from the designed
    // one; back at the designed size the larger one is let go. Animations keep their frames.
    void picturesAreDrawnFromASourceAsLargeAsShown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("frames");
        QTest::newRow("still") << QStringLiteral(":/gears.png") << 1;
        QTest::newRow("animation") << QStringLiteral(":/banner.gif") << 12;
    }
    void picturesAreDrawnFromASourceAsLargeAsShown()
    {
        QFETCH(QString, path);
        QFETCH(int, frames);
        const QSize designed = QImageReader(path).size();
        Screen screen("Form", "t", designed);
        auto* picture = new Picture(&screen, "Image1", path);
        screen.place(picture, QRect(QPoint(0, 0), designed));
        screen.show();
        QCOMPARE(picture->pictureSize(), designed);
        for (const QSize window : {designed * 3, designed * 2, designed}) {
            screen.resize(window);
            const QSize shown = picture->size();
            const QSize source = picture->pictureSize();
            QVERIFY2(source.width() >= shown.width() && source.height() >= shown.height(),
                     qPrintable(QStringLiteral("%1x%2 from %3x%4").arg(shown.width()).arg(shown.height())
                                    .arg(source.width()).arg(source.height())));
            QCOMPARE(picture->frameCount(), frames);
            QCOMPARE(picture->isRunning(), frames > 1);
        }
        QCOMPARE(picture->pictureSize(), designed);
    }

    void buttonPicturesAreDrawnFromASourceAsLargeAsShown()
    {
        Screen screen("Form", "t", QSize(200, 100));
        auto* button = screen.addPictureButton({"SpeedButton1", "Начать", ":/arrow_right_blue.png", QRect(10, 10, 50, 50),
                                                QSize(48, 48)},
                                               nullptr);
        screen.show();
        QCOMPARE(button->sourceSize(), QSize(48, 48));
        screen.resize(600, 300);
        QVERIFY(button->sourceSize().width() >= 144 && button->sourceSize().height() >= 144);
        QCOMPARE(button->icon().availableSizes(), QList<QSize>{QSize(144, 144)});
        screen.resize(200, 100);
        QCOMPARE(button->sourceSize(), QSize(48, 48));
    }

    // Running out of memory in a handler (a huge file, say) is reported like any failure, and
    // the window and what the handler did before it stay as they were.
    void guardReportsWhatAHandlerLetsThroughAndCarriesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("out of memory") << 0 << QStringLiteral("Не хватило памяти");
        QTest::newRow("anything else") << 1 << QStringLiteral("непредвиденной ошибкой");
    }
    void guardReportsWhatAHandlerLetsThroughAndCarriesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        FakeDialogs fake;
        QLineEdit field;
        field.show();
        Guarded(&field, [&] {
            field.setText("before");
            if (kind == 0)
                throw std::bad_alloc();
            throw std::runtime_error("boom");
        });
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY2(fake.errors[0].contains(text), qPrintable(fake.errors[0]));
        QVERIFY(field.isVisible());
        QCOMPARE(field.text(), QStringLiteral("before"));
    }

    // Typing is as usual; only line breaks, however they arrive, are kept out.
    void scoreFieldKeepsOneLine()
    {
        QLineEdit field;
        KeepOnOneLine(&field);
        field.show();
        QTest::keyClicks(&field, "-12");
        QCOMPARE(field.text(), QStringLiteral("-12"));
        field.setText(QStringLiteral(" 7\r\n8\n9"));
        QCOMPARE(field.text(), QStringLiteral(" 789"));
        field.clear();
        field.insert(QString(QChar::LineSeparator) + "4");
        QCOMPARE(field.text(), QStringLiteral("4"));
    }

    void screenSwitchShowsTargetBeforeHidingSource()
    {
        QWidget from, to;
        from.setObjectName("from");
        to.setObjectName("to");
        from.show();
        ShowOrder order({&from, &to});
        SwitchScreen(&from, &to);
        QCOMPARE(order.events, QStringList({"to shown", "from hidden"}));
    }

    void radioGroupReportsOnlyChangesOfSelection()
    {
        QWidget window;
        RadioGroup group(&window, "RadioGroup2", "caption", {"A", "B", "C"});
        group.resize(200, 200);
        for (int i = 0; i < 3; ++i)
            group.item(i)->setGeometry(10, 20 + 30 * i, 150, 25);
        window.show();
        QSignalSpy changes(&group, &RadioGroup::selectionChanged);
        // Clicked on the indicator: a radio button answers only over its indicator and text.
        QTest::mouseClick(group.item(1), Qt::LeftButton, {}, QPoint(8, 12));
        QTest::mouseClick(group.item(1), Qt::LeftButton, {}, QPoint(8, 12)); // already selected: no event
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toInt(), 1);
        // A disabled item keeps its selection; the group reports the next change.
        group.item(1)->setEnabled(false);
        QVERIFY(group.item(1)->isChecked());
        group.item(2)->click();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(group.selected(), 2);
        // The keyboard moves the selection too, and that is a change like a click.
        QApplication::setActiveWindow(&window);
        group.item(2)->setFocus();
        QTest::keyClick(group.item(2), Qt::Key_Up);
        QCOMPARE(group.selected(), 0); // the disabled item is stepped over
        QCOMPARE(changes.count(), 3);
    }

    void animationRunsOnlyWhileItsWindowIsShown()
    {
        QWidget window;
        window.resize(300, 200);
        auto* picture = new Picture(&window, "Image1", ":/banner.gif");
        picture->setGeometry(0, 0, 300, 200);
        QVERIFY(picture->isAnimated());
        QVERIFY(!picture->isRunning());
        window.show();
        QVERIFY(picture->isRunning());
        window.hide();
        QVERIFY(!picture->isRunning());
        window.show();
        QVERIFY(picture->isRunning());
        picture->hide();
        QVERIFY(!picture->isRunning());
    }

    void keyHookSeesTheKeyBeforeTheFieldAndNeverEatsIt()
    {
        QLineEdit field;
        field.setText("1");
        QStringList seen;
        OnKeyPress(&field, [&](QKeyEvent* event) { seen.append(field.text() + "|" + event->text()); });
        field.show();
        QTest::keyClick(&field, Qt::Key_5);
        QCOMPARE(seen, QStringList({"1|5"}));
        QCOMPARE(field.text(), QStringLiteral("15"));
    }

    void typesCharacterCountsEnterBackspaceEscapeButNotArrowsOrDelete_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("types");
        QTest::newRow("digit") << int(Qt::Key_5) << "5" << true;
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << true;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << true;
        QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << true;
        QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f" << false;
        QTest::newRow("left arrow") << int(Qt::Key_Left) << "" << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << "" << false;
    }
    void typesCharacterCountsEnterBackspaceEscapeButNotArrowsOrDelete()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, types);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCOMPARE(TypesCharacter(&event), types);
    }

    void fieldExitFiresOnTabOrClickButNotOnWindowSwitch()
    {
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        second->move(0, 40);
        int exits = 0;
        OnFieldExit(first, [&] { ++exits; });
        window.show();
        QApplication::setActiveWindow(&window);
        first->setFocus(Qt::OtherFocusReason);

        QFocusEvent windowSwitch(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(first, &windowSwitch);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(first, &popup);
        QCOMPARE(exits, 0);

        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(exits, 1);
        QVERIFY(second->hasFocus());
    }

    void guardReportsFailureAndAbandonsTheRestOfTheHandler()
    {
        FakeDialogs fake;
        QStringList steps;
        Guarded(nullptr, [&] {
            steps.append("before");
            throw Failure("Не удалось открыть файл «1.txt»: файл не найден.");
            steps.append("after");
        });
        QCOMPARE(steps, QStringList({"before"}));
        QCOMPARE(fake.errors, QStringList({"Не удалось открыть файл «1.txt»: файл не найден."}));
    }

    // The real error box: modal, critical, carrying the failure's own text.
    void realErrorBoxShowsTheFailureText()
    {
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            QCOMPARE(box->icon(), QMessageBox::Critical);
            box->accept();
        });
        Guarded(nullptr, [] { throw Failure("«x» не является целым числом."); });
        QCOMPARE(shown, QStringLiteral("«x» не является целым числом."));
    }

    // A message box and an error box from an enlarged window are read from the back row too.
    void messageBoxesTakeTheScaleOfTheirWindow_data()
    {
        QTest::addColumn<bool>("error");
        QTest::newRow("message") << false;
        QTest::newRow("error") << true;
    }
    void messageBoxesTakeTheScaleOfTheirWindow()
    {
        QFETCH(bool, error);
        Screen screen("Form", "t", QSize(200, 100));
        screen.show();
        const auto shown = [&] {
            int pixels = 0;
            QSize size;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                pixels = QFontInfo(box->font()).pixelSize();
                size = box->size();
                box->accept();
            });
            const QString text = QStringLiteral("Поле не заполнено.");
            if (error)
                ActiveDialogs().error(&screen, text);
            else
                ActiveDialogs().message(&screen, text);
            return std::pair(pixels, size);
        };
        const auto [designed, designedSize] = shown();
        screen.resize(400, 200);
        const auto [enlarged, enlargedSize] = shown();
        QVERIFY(designed > 0);
        QVERIFY2(qAbs(enlarged - 2 * designed) <= 1, qPrintable(QStringLiteral("%1 %2").arg(designed).arg(enlarged)));
        QVERIFY2(enlargedSize.width() > designedSize.width() && enlargedSize.height() > designedSize.height(),
                 qPrintable(QStringLiteral("%1x%2 vs %3x%4").arg(enlargedSize.width()).arg(enlargedSize.height())
                                .arg(designedSize.width()).arg(designedSize.height())));
    }

    // What Qt opens for a window enlarged twice has letters twice as large as at its designed
    // size: a control's tooltip, a text field's context menu, the print dialog.
    void popupsAndQtsDialogsTakeTheScaleOfTheirWindow_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("tooltip") << "tooltip";
        QTest::newRow("context menu") << "context menu";
        QTest::newRow("print dialog") << "print dialog";
    }
    void popupsAndQtsDialogsTakeTheScaleOfTheirWindow()
    {
        QFETCH(QString, opened);
        Screen screen("Form", "t", QSize(200, 100));
        auto* field = new QLineEdit(&screen);
        SetHint(field, QStringLiteral("Сколько элементов в массиве"));
        screen.place(field, QRect(20, 20, 100, 30), MakeFont(Face::Tahoma, 12));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const QPoint at = field->mapToGlobal(QPoint(5, 5));
        const auto pixelsOf = [](const QWidget* w) { return w ? QFontInfo(w->font()).pixelSize() : 0; };
        // The pixel size of the letters of what opened; a lambda that may fail, so it returns nothing.
        const auto shownPixels = [&](int& pixels) {
            pixels = 0;
            if (opened == "tooltip") {
                QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), at);
                QApplication::sendEvent(field, &help);
                QPointer<QWidget> tip;
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->inherits("QTipLabel") && w->isVisible())
                        tip = w;
                }
                pixels = pixelsOf(tip);
                // Gone before the next one, which would otherwise reuse it.
                QToolTip::hideText();
                QTRY_VERIFY(!tip);
            } else if (opened == "context menu") {
                QTimer::singleShot(0, [&] {
                    QWidget* menu = QApplication::activePopupWidget();
                    pixels = pixelsOf(qobject_cast<QMenu*>(menu));
                    if (menu)
                        menu->close();
                });
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), at);
                QApplication::sendEvent(field, &menu);
                QTRY_VERIFY(pixels > 0);
            } else {
                QPrinter printer;
                QPrintDialog dialog(&printer, &screen);
                QTimer::singleShot(0, [&] {
                    pixels = pixelsOf(qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()));
                    dialog.reject();
                });
                dialog.exec();
            }
        };
        int designed = 0;
        shownPixels(designed);
        screen.resize(400, 200);
        QCOMPARE(screen.scale(), 2.0);
        int enlarged = 0;
        shownPixels(enlarged);
        QVERIFY(designed > 0);
        QVERIFY2(qAbs(enlarged - 2 * designed) <= 1, qPrintable(QStringLiteral("%1 %2").arg(designed).arg(enlarged)));
    }

    // A box from an enlarged window grows as a whole, its width limit, icon, margins and
    // buttons with its text: about twice as wide and as tall at twice the scale, its text broken
    // into the same lines, and whole on the screen.
    void boxesGrowWithTheirWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("question");
        QTest::newRow("short message") << "Введи количество элементов!" << false;
        QTest::newRow("long error") << QStringLiteral(
            "В папке класса нет файла «2.txt», где хранятся баллы 2 ряда, поэтому итоги не подсчитаны.\n\n"
            "Если марафон шёл в этой папке, файл удалили или переименовали: верните его на место и нажмите "
            "кубик ещё раз.") << false;
        QTest::newRow("question") << QStringLiteral(
            "Вернуть марафон, начатый по ошибке? Файлы баллов рядов будут такими, какими были до нажатия "
            "кнопки начала.") << true;
    }
    void boxesGrowWithTheirWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, question);
        struct Look {
            QSize box;
            QSize icon;
            int lines = 0;
            QSize button;
            bool whole = false;
            bool clearCorner = false;
        };
        Screen screen("Form", "t", QSize(400, 300));
        screen.show();
        const auto shown = [&] {
            Look look;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QVERIFY(QTest::qWaitForWindowExposed(box));
                look.box = box->size();
                const auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
                look.icon = icon->pixmap().deviceIndependentSize().toSize();
                // The sign is drawn on nothing: the box shows through around it.
                look.clearCorner = icon->pixmap().toImage().pixelColor(0, 0).alpha() == 0;
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                look.lines = label->heightForWidth(label->width()) / QFontMetrics(label->font()).lineSpacing();
                look.button = box->buttons().first()->size();
                look.whole = box->screen()->availableGeometry().contains(box->frameGeometry());
                box->reject();
            });
            if (question)
                ActiveDialogs().question(&screen, text);
            else
                ActiveDialogs().error(&screen, text);
            return look;
        };
        const Look designed = shown();
        screen.resize(800, 600);
        const Look enlarged = shown();
        const QString said = QStringLiteral("1x: %1x%2, icon %3, %4 lines; 2x: %5x%6, icon %7, %8 lines")
                                 .arg(designed.box.width()).arg(designed.box.height()).arg(designed.icon.width())
                                 .arg(designed.lines).arg(enlarged.box.width()).arg(enlarged.box.height())
                                 .arg(enlarged.icon.width()).arg(enlarged.lines);
        const auto twice = [](int one, int two) { return two >= 2 * one * 0.85 && two <= 2 * one * 1.15; };
        QVERIFY2(twice(designed.box.width(), enlarged.box.width()), qPrintable(said));
        QVERIFY2(twice(designed.box.height(), enlarged.box.height()), qPrintable(said));
        QVERIFY2(twice(designed.button.height(), enlarged.button.height()), qPrintable(said));
        QVERIFY2(twice(designed.button.width(), enlarged.button.width()), qPrintable(said));
        QCOMPARE(enlarged.icon, designed.icon * 2);
        QVERIFY2(qAbs(enlarged.lines - designed.lines) <= 1, qPrintable(said));
        QVERIFY(designed.whole);
        QVERIFY(enlarged.whole);
        QVERIFY(designed.clearCorner);
        QVERIFY(enlarged.clearCorner);
    }

    // The real question: Russian buttons, and anything but "Да" (Escape included) is a no.
    void realQuestionIsYesOnlyForItsYesButton_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << "Да" << true;
        QTest::newRow("no") << "Нет" << false;
        QTest::newRow("escape") << "" << false;
    }
    void realQuestionIsYesOnlyForItsYesButton()
    {
        QFETCH(QString, press);
        QFETCH(bool, answer);
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            if (press.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == press) {
                    button->click();
                    return;
                }
            }
            box->reject(); // no such button: close the box rather than wait for ever
            shown.clear();
        });
        QCOMPARE(ActiveDialogs().question(nullptr, "Вернуть?"), answer);
        QCOMPARE(shown, QStringLiteral("Вернуть?"));
    }

    // Our own buttons, «Да», «Нет» and OK, read and measure the same whether Qt's catalogue is
    // there or not; without it Qt's own words fall back to English and nothing else changes.
    void ownButtonsAreTheSameWithAndWithoutQtsCatalogue_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("question") << true << QStringList({"Да", "Нет"});
        QTest::newRow("message") << false << QStringList({"OK"});
    }
    void ownButtonsAreTheSameWithAndWithoutQtsCatalogue()
    {
        QFETCH(bool, question);
        QFETCH(QStringList, buttons);
        const auto shown = [&] {
            QStringList texts;
            QSize size;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                for (const QAbstractButton* button : box->buttons())
                    texts.append(button->text());
                size = box->size();
                box->reject();
            });
            if (question)
                ActiveDialogs().question(nullptr, QStringLiteral("Вернуть?"));
            else
                ActiveDialogs().message(nullptr, QStringLiteral("Готово."));
            return std::pair(texts, size);
        };
        const QList<QTranslator*> catalogues = QCoreApplication::instance()->findChildren<QTranslator*>();
        QVERIFY2(!catalogues.isEmpty(), "Qt's Russian catalogue (qt6-translations-l10n) is not installed");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        const auto withCatalogue = shown();
        for (QTranslator* catalogue : catalogues)
            QCoreApplication::removeTranslator(catalogue);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        const auto without = shown();
        for (QTranslator* catalogue : catalogues)
            QCoreApplication::installTranslator(catalogue);
        QCOMPARE(withCatalogue.first, buttons);
        QCOMPARE(without.first, buttons);
        QCOMPARE(without.second, withCatalogue.second);
    }

    // A classroom PC without Qt's catalogue runs on: nothing is installed in its place.
    void missingCatalogueIsNoFailure()
    {
        const QTemporaryDir empty;
        const int before = QCoreApplication::instance()->findChildren<QTranslator*>().size();
        QVERIFY(!LoadQtTranslations(empty.path()));
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator*>().size(), before);
    }

    void panelReportsAClickReleasedOverIt()
    {
        ClickPanel panel(nullptr, "Panel1", QColor(0xFF, 0x80, 0xFF));
        panel.resize(100, 100);
        panel.show();
        QSignalSpy clicks(&panel, &ClickPanel::clicked);
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(50, 50));
        QCOMPARE(clicks.count(), 1);
    }

    // A button's picture, decoded only when first drawn, is the file's own; a missing file
    // leaves the button without one rather than with an empty square.
    void pictureButtonDrawsItsFilesPicture()
    {
        PictureButton button(nullptr, "SpeedButton1", "Начать", ":/arrow_right_blue.png");
        const QImage file = QPixmap(":/arrow_right_blue.png").toImage();
        button.setPictureSize(file.size());
        QCOMPARE(button.icon().pixmap(file.size()).toImage(), file);
        PictureButton missing(nullptr, "SpeedButton2", "Нет", ":/no_such_picture.png");
        QVERIFY(missing.icon().isNull());
    }

    // Tab reaches it, a click does not take the focus.
    void pictureButtonIsFlatTakesTheFocusByTabAndHasAName()
    {
        PictureButton button(nullptr, "SpeedButton1", "Начать", ":/arrow_right_blue.png");
        QVERIFY(button.autoRaise());
        QCOMPARE(button.focusPolicy(), Qt::TabFocus);
        QCOMPARE(button.accessibleName(), QStringLiteral("Начать"));
        QVERIFY(!button.icon().isNull());
    }
};

QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
