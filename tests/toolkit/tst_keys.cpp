#include "application.h"
#include "dialogs.h"
#include "events.h"
#include "focusring.h"
#include "pagekeys.h"
#include "screen.h"
#include "widgets.h"

#include <QApplication>
#include <QListWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The ring's orange, anti-aliased edges left out.
bool RingInk(const QColor& c) { return c.red() > 230 && c.green() > 110 && c.green() < 170 && c.blue() < 60; }

// A screen with a field and a picture button below it, enlarged by scale.
struct Page {
    explicit Page(qreal scale)
    {
        field = new QLineEdit(&screen);
        field->setObjectName(QStringLiteral("Edit1"));
        screen.place(field, QRect(20, 20, 120, 30));
        button = screen.addPictureButton({QStringLiteral("SpeedButton1"), QStringLiteral("Начать"),
                                          QStringLiteral(":/arrow_right_blue.png"), QRect(150, 100, 60, 60),
                                          QSize(46, 46)},
                                         [this] { ++clicks; });
        screen.resize((QSizeF(screen.designedSize()) * scale).toSize());
        screen.show();
        QApplication::setActiveWindow(&screen);
    }

    Screen screen{QStringLiteral("Form1"), QStringLiteral("t"), QSize(300, 200)};
    QLineEdit* field;
    PictureButton* button;
    int clicks = 0;
};

// Answers the next modal box or dialog with keys typed into its focused control, and closes it
// (a failure) should the keys leave it open, so a wrong key never hangs the suite.
class KeysForBox {
public:
    explicit KeysForBox(std::function<void(QWidget*)> type)
    {
        QTimer::singleShot(0, [this, type] {
            box_ = QApplication::activeModalWidget();
            if (!box_)
                return;
            found_ = true;
            type(box_->focusWidget() ? box_->focusWidget() : box_.data());
            QTimer::singleShot(200, [this] {
                if (box_ && box_->isVisible()) {
                    leftOpen_ = true;
                    box_->close();
                }
            });
        });
    }
    bool closedByTheKeys() const { return found_ && !leftOpen_; }

private:
    QPointer<QWidget> box_;
    bool found_ = false;
    bool leftOpen_ = false;
};

} // namespace

class KeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetUpApplication(); }

    // The ring goes round the focused button once Tab has moved the focus, outside the button
    // and as thick as its designed line times the window's scale; nothing on the page moves,
    // and a mouse press puts it away.
    void focusRingIsSeenAroundTheButtonAtEveryScale_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("designed size") << 1.0;
        QTest::newRow("twice as large") << 2.0;
    }
    void focusRingIsSeenAroundTheButtonAtEveryScale()
    {
        QFETCH(qreal, scale);
        Page page(scale);
        QVERIFY(QTest::qWaitForWindowActive(&page.screen));
        page.field->setFocus();
        QTRY_VERIFY(page.field->hasFocus());
        QVERIFY(!FocusRingOf(&page.screen));
        const QRect fieldAt = page.field->geometry();
        const QRect buttonAt = page.button->geometry();
        const QImage before = page.screen.grab().toImage();

        QTest::keyClick(page.field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page.button);
        QVERIFY(FocusRingOf(&page.screen));
        QCOMPARE(page.field->geometry(), fieldAt);
        QCOMPARE(page.button->geometry(), buttonAt);
        const QImage after = page.screen.grab().toImage();
        QCOMPARE(after.size(), before.size());

        // Across the ring at the middle of each side of the button: the orange line, as thick
        // as the scaled line, where there was none before.
        const int line = std::max(2, int(std::lround(3 * scale)));
        const QPoint centre = buttonAt.center();
        const auto thickness = [](const QImage& image, QPoint from, QPoint step, int length) {
            int n = 0;
            for (int i = 0; i < length; ++i, from += step)
                n += RingInk(image.pixelColor(from)) ? 1 : 0;
            return n;
        };
        const int across = 3 * line;
        const struct {
            QPoint from;
            QPoint step;
        } sides[] = {{{buttonAt.left() - 1, centre.y()}, {-1, 0}},
                     {{buttonAt.right() + 1, centre.y()}, {1, 0}},
                     {{centre.x(), buttonAt.top() - 1}, {0, -1}},
                     {{centre.x(), buttonAt.bottom() + 1}, {0, 1}}};
        for (const auto& side : sides) {
            QCOMPARE(thickness(before, side.from, side.step, across), 0);
            const int seen = thickness(after, side.from, side.step, across);
            QVERIFY2(qAbs(seen - line) <= 1, qPrintable(QStringLiteral("%1 px of ring, %2 wanted").arg(seen).arg(line)));
        }
        QTest::mousePress(&page.screen, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!FocusRingOf(&page.screen));
    }

    // A click on a picture button leaves the keyboard in the field being typed in, as before:
    // only Tab brings the focus to the button.
    void aClickOnAPictureButtonLeavesTheFieldFocused()
    {
        Page page(1.0);
        QVERIFY(QTest::qWaitForWindowActive(&page.screen));
        int exits = 0;
        OnFieldExit(page.field, [&] { ++exits; });
        page.field->setFocus();
        QTRY_VERIFY(page.field->hasFocus());
        QTest::mouseClick(page.button, Qt::LeftButton);
        QCOMPARE(page.clicks, 1);
        QVERIFY(page.field->hasFocus());
        QCOMPARE(exits, 0);
        QVERIFY(!FocusRingOf(&page.screen));
    }

    // Enter and Space press the focused picture button, push button or panel once each; a key
    // held down presses nothing more.
    void enterAndSpacePressTheFocusedControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("repeated");
        QTest::addColumn<int>("presses");
        for (const char* control : {"picture button", "push button", "panel"}) {
            QTest::addRow("%s, Enter", control) << control << int(Qt::Key_Return) << false << 1;
            QTest::addRow("%s, keypad Enter", control) << control << int(Qt::Key_Enter) << false << 1;
            QTest::addRow("%s, Space", control) << control << int(Qt::Key_Space) << false << 1;
            QTest::addRow("%s, Enter held down", control) << control << int(Qt::Key_Return) << true << 0;
        }
    }
    void enterAndSpacePressTheFocusedControl()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, repeated);
        QFETCH(int, presses);
        Page page(1.0);
        int pressed = 0;
        QWidget* target = page.button;
        if (control == QLatin1String("push button")) {
            auto* button = new QPushButton(QStringLiteral("Показать"), &page.screen);
            page.screen.place(button, QRect(20, 100, 100, 30));
            connect(button, &QPushButton::clicked, [&] { ++pressed; });
            target = button;
        } else if (control == QLatin1String("panel")) {
            auto* panel = new ClickPanel(&page.screen, QStringLiteral("Panel1"), Qt::yellow);
            page.screen.place(panel, QRect(20, 100, 60, 60));
            connect(panel, &ClickPanel::clicked, [&] { ++pressed; });
            target = panel;
        }
        target->show();
        QVERIFY(QTest::qWaitForWindowActive(&page.screen));
        target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        if (repeated) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &press);
        } else {
            QTest::keyClick(target, Qt::Key(key));
        }
        QCOMPARE(pressed + page.clicks, presses);
    }

    // A remote's blank-screen button (B or the full stop, on either layout) hides the window
    // behind black; the next key or click only brings it back, with the focus where it was.
    // In a field or a list the letter is typed as ever.
    void blankScreenKeyHidesTheWindowUntilTheNextKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("byClick");
        QTest::newRow("B, then PageDown") << int(Qt::Key_B) << false;
        QTest::newRow("full stop, then a click") << int(Qt::Key_Period) << true;
        QTest::newRow("Russian И, then PageDown") << 0x0418 << false;
        QTest::newRow("Russian Ю, then a click") << 0x042E << true;
    }
    void blankScreenKeyHidesTheWindowUntilTheNextKey()
    {
        QFETCH(int, key);
        QFETCH(bool, byClick);
        Page page(1.0);
        AddPageKeys(&page.screen, page.button, nullptr);
        QVERIFY(QTest::qWaitForWindowActive(&page.screen));
        page.button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), page.button);
        const auto black = [&] {
            const QImage shot = page.screen.grab().toImage();
            for (const QPoint at : {QPoint(10, 10), page.button->geometry().center(), page.field->geometry().center()}) {
                if (shot.pixelColor(at) != Qt::black)
                    return false;
            }
            return true;
        };
        QVERIFY(!black());
        // QTest types Latin letters only: a Russian one comes as the window system gives it.
        const auto type = [key](QWidget* to) {
            if (key < 0x80) {
                QTest::keyClick(to, Qt::Key(key));
                return;
            }
            const QString text = QChar(key).toLower();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(to, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(to, &release);
        };

        type(page.button);
        QVERIFY(black());
        QCOMPARE(page.clicks, 0);
        QWidget* cover = page.screen.childAt(page.button->geometry().center());
        QVERIFY(cover);
        QVERIFY(!cover->accessibleName().isEmpty());
        QVERIFY(!cover->toolTip().isEmpty());
        // Held down, the key neither uncovers nor covers anew.
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(page.button, &held);
        QVERIFY(black());

        if (byClick)
            QTest::mouseClick(cover, Qt::LeftButton, {}, cover->mapFrom(&page.screen, page.button->geometry().center()));
        else
            QTest::keyClick(page.button, Qt::Key_PageDown);
        QVERIFY(!black());
        QCOMPARE(page.clicks, 0);
        QCOMPARE(QApplication::focusWidget(), page.button);

        // A second blank and back, with the same cover.
        type(page.button);
        QVERIFY(black());
        QTest::keyClick(page.button, Qt::Key_Escape);
        QVERIFY(!black());

        page.field->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), page.field);
        type(page.field);
        QVERIFY(!black());
        QCOMPARE(page.field->text().size(), 1);

        auto* list = new QListWidget(&page.screen);
        list->addItems({QStringLiteral("Борисов"), QStringLiteral("Иванов")});
        page.screen.place(list, QRect(20, 60, 120, 60));
        list->show();
        list->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        type(list);
        QVERIFY(!black());
    }

    // The real boxes answer the keyboard: Enter takes the default button, which is «Нет» for a
    // question (each of them removes or replaces something), Escape the cancel button; a
    // message or error box closes on either.
    void realBoxesAnswerEnterAndEscape_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("answer");
        QTest::newRow("question, Enter") << "question" << "Enter" << "no";
        QTest::newRow("question, Escape") << "question" << "Escape" << "no";
        QTest::newRow("input, typed and Enter") << "input" << "1997 Enter" << "1997";
        QTest::newRow("input, typed and Escape") << "input" << "1997 Escape" << "";
        QTest::newRow("message, Enter") << "message" << "Enter" << "";
        QTest::newRow("message, Escape") << "message" << "Escape" << "";
        QTest::newRow("error, Enter") << "error" << "Enter" << "";
        QTest::newRow("error, Escape") << "error" << "Escape" << "";
    }
    void realBoxesAnswerEnterAndEscape()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, answer);
        Screen window(QStringLiteral("Form1"), QStringLiteral("Окно"), QSize(300, 200));
        window.show();
        KeysForBox typist([keys](QWidget* focused) {
            for (const QString& key : keys.split(QLatin1Char(' '))) {
                QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : focused;
                if (key == QLatin1String("Enter"))
                    QTest::keyClick(to, Qt::Key_Return);
                else if (key == QLatin1String("Escape"))
                    QTest::keyClick(to, Qt::Key_Escape);
                else
                    QTest::keyClicks(to, key);
            }
        });
        QString got;
        if (box == QLatin1String("question"))
            got = ActiveDialogs().question(&window, QStringLiteral("Убрать ученика?")) ? QStringLiteral("yes")
                                                                                     : QStringLiteral("no");
        else if (box == QLatin1String("input"))
            got = ActiveDialogs().inputText(&window, QStringLiteral("Следующий элемент"));
        else if (box == QLatin1String("message"))
            ActiveDialogs().message(&window, QStringLiteral("Итоги сохранены."));
        else
            ActiveDialogs().error(&window, QStringLiteral("Нет файла."));
        QVERIFY(typist.closedByTheKeys());
        QCOMPARE(got, answer);
    }
};

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
