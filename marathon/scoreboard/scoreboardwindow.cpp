#include "scoreboardwindow.h"

#include "decimal.h"
#include "rowbar.h"
#include "rowfilesnews.h"
#include "rowscore.h"

#include <QLabel>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize Designed(800, 450);
// Each row's band, one under the other below the leader line.
QRect BandPlace(int row) { return {8, 68 + (row - 1) * 127, 784, 122}; }
constexpr int NamesPixels = 15;
constexpr int TotalPixels = 92;

const QColor BandColor(243, 246, 253);
const QColor LitColor(255, 226, 120);
const QColor NamesColor(38, 40, 62);

void SetBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

ScoreboardWindow::ScoreboardWindow()
    : Screen(QStringLiteral("Scoreboard"), QStringLiteral("Табло марафона"), Designed),
      scores_(new LiveScores(this)),
      grow_(new QVariantAnimation(this)),
      unlight_(new QTimer(this))
{
    setAccessibleName(QStringLiteral("Табло марафона"));
    leader_ = addLabel(QStringLiteral("Leader"), QString(), QRect(16, 6, 768, 56), MakeFont(Face::Tahoma, 36, true),
                       Colors::Red);
    leader_->setAlignment(Qt::AlignCenter);
    leader_->setToolTip(QStringLiteral("Кто впереди по сумме баллов из файлов рядов"));
    for (int row = 1; row <= 3; ++row)
        buildRow(row);

    grow_->setDuration(400);
    grow_->setStartValue(0.0);
    grow_->setEndValue(1.0);
    grow_->setEasingCurve(QEasingCurve::OutCubic);
    connect(grow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { growBars(value.toDouble()); });

    unlight_->setSingleShot(true);
    unlight_->setInterval(1000);
    connect(unlight_, &QTimer::timeout, this, [this] {
        for (int row = 1; row <= 3; ++row)
            light(row, false);
    });

    // F5 here closes the board, as F5 anywhere else in marathon brings it up.
    auto* close = new QShortcut(this);
    close->setKeys({QKeySequence(Qt::Key_F5), QKeySequence(Qt::SHIFT | Qt::Key_F5)});
    close->setObjectName(QStringLiteral("CloseScoreboard"));
    connect(close, &QShortcut::activated, this, &QWidget::close);

    connect(scores_, &LiveScores::standingsChanged, this, &ScoreboardWindow::showStandings);
    connect(scores_, &LiveScores::namesChanged, this, &ScoreboardWindow::showNames);
    connect(&RowFilesNews::instance(), &RowFilesNews::rewritten, scores_, &LiveScores::readAgain);
    showStandings({1, 2, 3});
    showNames();
}

void ScoreboardWindow::buildRow(int row)
{
    Row& r = rows_[row - 1];
    const QString file = RowScoreFileName(row);
    r.band = new QWidget(this);
    r.band->setObjectName(QStringLiteral("Band%1").arg(row));
    r.band->setAutoFillBackground(true);
    SetBackground(r.band, BandColor);
    place(r.band, BandPlace(row));

    QLabel* caption = addLabel(QStringLiteral("Caption%1").arg(row), QStringLiteral("%1 ряд").arg(row),
                               QRect(12, 4, 156, 44), MakeFont(Face::Tahoma, 32, true), Colors::Blue, r.band);
    caption->setToolTip(QStringLiteral("Ряд и его баллы из файла «%1»").arg(file));

    r.count = addLabel(QStringLiteral("Count%1").arg(row), QString(), QRect(12, 48, 156, 26),
                       MakeFont(Face::Tahoma, 18), Colors::Navy, r.band);
    r.count->setToolTip(QStringLiteral("Сколько заданий %1 ряд закончил: строк в файле «%2»").arg(row).arg(file));
    r.count->setAccessibleDescription(QStringLiteral("Заданий закончено"));

    r.bar = new RowBar(r.band, row);
    place(r.bar, QRect(172, 8, 388, 64));

    r.names = new QLabel(r.band);
    r.names->setObjectName(QStringLiteral("Names%1").arg(row));
    r.names->setWordWrap(true);
    r.names->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColor(r.names, NamesColor);
    r.names->setToolTip(QStringLiteral("Ученики %1 ряда из файла «Список класса.txt»").arg(row));
    r.names->setAccessibleDescription(QStringLiteral("Ученики %1 ряда").arg(row));
    place(r.names, QRect(12, 76, 548, 42));

    r.total = new QLabel(r.band);
    r.total->setObjectName(QStringLiteral("Total%1").arg(row));
    SetTextColor(r.total, Colors::Red);
    r.total->setAlignment(Qt::AlignCenter);
    place(r.total, QRect(566, 2, 212, 118));
    r.total->setToolTip(QStringLiteral("Сумма баллов %1 ряда из файла «%2»").arg(row).arg(file));
    r.total->setAccessibleDescription(QStringLiteral("Сумма баллов %1 ряда").arg(row));

    r.condition = addLabel(QStringLiteral("Condition%1").arg(row), QString(), QRect(566, 8, 212, 106),
                           MakeFont(Face::Tahoma, 26, true), Colors::Maroon, r.band);
    r.condition->setAlignment(Qt::AlignCenter);
    r.condition->setWordWrap(true);
    r.condition->setToolTip(QStringLiteral("Почему сумма %1 ряда не показана: что стоит под именем «%2»").arg(row).arg(file));
    r.condition->setAccessibleDescription(QStringLiteral("Сумма %1 ряда не известна").arg(row));
}

void ScoreboardWindow::showStandings(const QList<int>& changed)
{
    for (const int row : changed) {
        Row& r = rows_[row - 1];
        const RowStanding& now = scores_->standing(row);
        const bool summed = now.condition == RowCondition::Summed;
        // A row that finished a task is lit, so the class sees who scored; a start that empties
        // the files lights nobody.
        if (summed && r.shown.condition == RowCondition::Summed && now.lines > r.shown.lines)
            light(row, true);
        r.shown = now;
        r.total->setText(summed ? FormatDecimal(now.total) : QString());
        // «строка N: не число» breaks after the colon, not inside «не число».
        r.condition->setText(ConditionText(now).replace(QStringLiteral(": "), QStringLiteral(":\n")));
        r.count->setText(summed ? QStringLiteral("заданий: %1").arg(now.lines) : QString());
        fitTotal(r.total);
        refit(r.condition);
        refit(r.count);
        if (summed && !r.hasBar)
            r.barNow = 0;
        r.hasBar = summed;
    }
    leader_->setText(LeaderLine(scores_->standing(1), scores_->standing(2), scores_->standing(3)));
    refit(leader_);

    bool moves = false;
    for (Row& r : rows_) {
        r.barFrom = r.barNow;
        r.barTo = r.hasBar ? double(r.shown.total) : 0.0;
        moves = moves || (r.hasBar && r.barFrom != r.barTo);
    }
    grow_->stop();
    if (moves && isVisible()) {
        // A row that lost its total loses its bar now, not at the animation's first step.
        growBars(0.0);
        grow_->start();
    } else {
        growBars(1.0);
    }
}

void ScoreboardWindow::growBars(double progress)
{
    double lowest = 0;
    double highest = 0;
    for (Row& r : rows_) {
        r.barNow = r.barFrom + (r.barTo - r.barFrom) * progress;
        if (r.hasBar) {
            lowest = std::min(lowest, r.barNow);
            highest = std::max(highest, r.barNow);
        }
    }
    if (highest == lowest)
        highest = lowest + 1;
    for (Row& r : rows_)
        r.bar->setValue(r.hasBar ? std::optional<double>(r.barNow) : std::nullopt, lowest, highest);
}

void ScoreboardWindow::light(int row, bool on)
{
    SetBackground(rows_[row - 1].band, on ? LitColor : BandColor);
    if (on)
        unlight_->start();
}

void ScoreboardWindow::showNames()
{
    for (int row = 1; row <= 3; ++row)
        fitNames(row);
}

void ScoreboardWindow::fitNames(int row)
{
    // As many names as the two lines hold at the designed size, then how many more there are:
    // a long roster must not shrink every name to nothing.
    QLabel* label = rows_[row - 1].names;
    label->setFont(MakeFont(Face::Tahoma, std::max(1, int(std::lround(NamesPixels * scale())))));
    // A name breaks across lines only when it is too long for one.
    const QFontMetrics metrics(label->font());
    QStringList names;
    for (const QString& name : scores_->names(row)) {
        QString whole = name;
        whole.replace(QLatin1Char(' '), QChar(0x00A0));
        names.append(metrics.horizontalAdvance(whole + QLatin1Char(',')) <= label->width() ? whole : name);
    }
    const auto text = [&names](qsizetype shown) {
        if (shown == names.size())
            return names.join(QStringLiteral(", "));
        if (shown == 0)
            return QStringLiteral("учеников: %1").arg(names.size());
        return QStringLiteral("%1 и ещё %2").arg(names.mid(0, shown).join(QStringLiteral(", "))).arg(names.size() - shown);
    };
    const auto fits = [label](const QString& shown) {
        label->setText(shown);
        return label->heightForWidth(label->width()) <= label->height();
    };
    // The most names that fit, found by halving: every resize of the window asks again.
    qsizetype fitting = 0;
    if (fits(text(names.size()))) {
        fitting = names.size();
    } else {
        qsizetype tooMany = names.size();
        while (tooMany - fitting > 1) {
            const qsizetype middle = (fitting + tooMany) / 2;
            (fits(text(middle)) ? fitting : tooMany) = middle;
        }
    }
    label->setText(text(fitting));
}

void ScoreboardWindow::fitTotal(QLabel* total) const
{
    // Large digits at every size; only a total too wide for its room, such as a sum gone round
    // past two billion, is made smaller, straight to the size it needs rather than a pixel at a
    // time: a face of every size tried would cost a font each.
    QFont font = MakeFont(Face::Tahoma, std::max(1, int(std::lround(TotalPixels * scale()))), true);
    const QSize room = total->contentsRect().size();
    const int wide = QFontMetrics(font).horizontalAdvance(total->text());
    if (wide > room.width() && wide > 0)
        font.setPixelSize(std::max(6, font.pixelSize() * room.width() / wide));
    while (font.pixelSize() > 6 && QFontMetrics(font).size(Qt::TextSingleLine, total->text()).width() > room.width())
        font.setPixelSize(font.pixelSize() - 1);
    total->setFont(font);
}

void ScoreboardWindow::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    for (Row& r : rows_)
        fitTotal(r.total);
    showNames();
}
