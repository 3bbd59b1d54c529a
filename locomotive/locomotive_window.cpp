#include "locomotive_window.h"

#include "decimal.h"
#include "events.h"
#include "guard.h"
#include "rowscore.h"
#include "widgets.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Word k's controls keep the names they have always had: the score field took number 2.
constexpr std::array<int, 5> ControlNumbers = {1, 3, 4, 5, 6};

const QString Wrong = QStringLiteral("НЕ ПРАВИЛЬНО");

} // namespace

LocomotiveWindow::LocomotiveWindow(const LocomotiveVariant& variant)
    : LocomotiveWindow(variant, BuiltInTasks().locomotive[variant.row - 1])
{
}

LocomotiveWindow::LocomotiveWindow(const LocomotiveVariant& variant, const LocomotiveTask& task)
    : Screen(QStringLiteral("Form1"), QString::fromUtf8(variant.caption), variant.window),
      variant_(variant), chain_(task.tails())
{
    const int dy = variant.drop;
    const QFont red = MakeFont(Face::Tahoma, 27, true);
    const QFont text = MakeFont(Face::MsSansSerif, 24, true);
    const QFont letter = MakeFont(Face::MsSansSerif, variant.letterPixels, true);
    const QFont word = MakeFont(Face::MsSansSerif, variant.wordPixels, true);

    addLabel(QStringLiteral("Label7"), QString::fromUtf8(variant.rowLabel), QRect(0, 8, 0, 0), red, Colors::Red);
    addLabel(QStringLiteral("Label8"), task.heading, QRect(128, 32 + dy, 0, 0),
             MakeFont(Face::Tahoma, 32, true), Colors::Red);

    // Pictures first, so the letters below them are drawn on top where the two touch.
    for (int k = 0; k < 5; ++k) {
        const WordPlace& at = variant.words[k];
        auto* picture = new Picture(this, QStringLiteral("Image%1").arg(k + 1), QString::fromUtf8(variant.pictures[k]),
                                    Picture::Fit::Stretch);
        picture->setAccessibleName(k == 0 ? QStringLiteral("Паровозик") : QStringLiteral("Вагон %1").arg(k));
        place(picture, QRect(at.pictureLeft, 88 + dy, at.pictureWidth, 137));
        picture->hide();
        pictures_[k] = picture;
    }
    for (int k = 0; k < 5; ++k) {
        const WordPlace& at = variant.words[k];
        const int n = ControlNumbers[k];
        const QString first = k == 0 ? task.firstLetter() : QString();
        letters_[k] = addLabel(QStringLiteral("Label%1").arg(n), first,
                               QRect(at.letterLeft, 224 + dy, at.fieldLeft - at.letterLeft, 37), letter, Colors::Black);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Edit%1").arg(n));
        field->setAccessibleName(QStringLiteral("Слово %1").arg(k + 1));
        letters_[k]->setBuddy(field);
        place(field, QRect(at.fieldLeft, 224 + dy, at.fieldWidth, 37), word);
        OnFieldExit(field, [this, k] { EditExit(k + 1); });
        words_[k] = field;
    }

    message_ = addLabel(QStringLiteral("Label2"), Wrong, QRect(264, 296 + dy, 0, 0), text, Colors::Black);
    message_->clear();

    score_ = addScoreField({QStringLiteral("Label9"), QStringLiteral("Edit2"), {480, 288 + dy},
                            QRect(560, 288 + dy, variant.scoreFieldWidth, 41), red, red, Colors::Red, Colors::Red});

    SetHint(addPictureButton({QStringLiteral("SpeedButton1"), QStringLiteral("Завершить"),
                              QStringLiteral(":/cross_crimson_ring.png"), QRect(variant.finishLeft, 288 + dy, 41, 41),
                              QSize(35, 35)},
                             [this] { SpeedButton1Click(); }),
            QStringLiteral("Завершить: записать баллы ряда в файл «%1» и закрыть программу")
                .arg(RowScoreFileName(variant.row)));

    words_[0]->setFocus();
}

void LocomotiveWindow::EditExit(int word)
{
    const WordChain::Outcome outcome = chain_.test(word, words_[word - 1]->text());
    if (outcome.right) {
        pictures_[word - 1]->show();
        if (outcome.nextWord != 0) {
            letters_[outcome.nextWord - 1]->setText(outcome.letter);
            refit(letters_[outcome.nextWord - 1]);
        }
        message_->clear();
    } else {
        message_->setText(Wrong);
        refit(message_);
    }
    score_->setText(FormatDecimal(chain_.score()));
}

void LocomotiveWindow::SpeedButton1Click()
{
    // The score is recorded before the window goes: if it cannot be written, the row keeps its
    // train and can finish again once the teacher has put the file back. A word still being
    // typed is not tested, since a click on the finish button leaves the focus in its field.
    Guarded(this, [this] {
        AppendRowScore(variant_.row, FormatDecimal(chain_.score()));
        close();
        Q_EMIT finished();
    });
}
