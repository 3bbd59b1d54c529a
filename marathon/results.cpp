#include "results.h"

#include "cp1251.h"
#include "decimal.h"
#include "events.h"
#include "guard.h"
#include "leader.h"
#include "report/reportfiles.h"
#include "report/reportpage.h"
#include "report/reportprint.h"
#include "report/reportxlsx.h"
#include "rowscore.h"
#include "widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QShortcut>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace {

// One column per row: caption, total field beside it, score list under the total.
struct Column {
    const char* caption;
    const char* captionName;
    const char* totalName;
    const char* listName;
    int left;
};

constexpr Column Columns[3] = {
    {"1 ряд", "Label1", "Edit1", "Memo1", 432},
    {"2 ряд", "Label3", "Edit2", "Memo2", 624},
    {"3 ряд", "Label4", "Edit3", "Memo3", 816},
};

// A list must fill at once even from files of a hundred thousand lines. QPlainTextEdit pays for
// every paragraph it holds, a good part of a second per list at one paragraph a line, so lines
// go into paragraphs of many lines split by line separators; the list looks, edits and copies
// the same and its text is still the lines joined by '\n' (only the scroll bar of a very long
// list is rough until it has been scrolled through). The text is built straight from the file's
// bytes rather than from one string per line.
constexpr qsizetype LinesPerParagraph = 64;

// No score is this long; a long unbroken line is garbage, and laying it out would freeze the
// screen, so it is shown cut.
constexpr qsizetype LongestListedLine = 1000;

QString ListText(const QByteArray& content)
{
    QString text;
    text.reserve(std::min<qsizetype>(content.size(), 1 << 20));
    qsizetype line = 0;
    ForEachLine(content, [&](const char* begin, const char* end) {
        if (line > 0)
            text += line % LinesPerParagraph == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator);
        if (end - begin > LongestListedLine) {
            AppendCp1251(text, begin, LongestListedLine);
            text += QChar(0x2026);
        } else {
            AppendCp1251(text, begin, end - begin);
        }
        ++line;
    });
    return text;
}

QString RowCaption(int row) { return QStringLiteral("%1 ряд").arg(row); }

// The teacher reads these in front of the class: which row, what is wrong, what usually caused
// it and what the screen still shows. The start button is never offered as the cure: it would
// empty every row.
QString RowFileMessage(const RowFileFailure& failure)
{
    const QString name = RowScoreFileName(failure.row());
    if (failure.error() != ENOENT)
        return failure.description() + QStringLiteral("\n\nИтоги не подсчитаны: файл баллов %1а не прочитан.")
                                           .arg(RowCaption(failure.row()));
    return QStringLiteral("В папке класса нет файла «%1», где хранятся баллы %2а, поэтому итоги не подсчитаны.\n\n"
                          "Если марафон шёл в этой папке, файл удалили или переименовали: верните его на место "
                          "и нажмите кубик ещё раз.")
        .arg(name, RowCaption(failure.row()));
}

// One box for every row whose total cannot be given: each named with its line and what it holds.
QString BadLinesMessage(const std::vector<BadScoreLine>& bad)
{
    QStringList rows;
    QStringList captions;
    for (const BadScoreLine& line : bad) {
        rows += QStringLiteral("В файле «%1» (%2) строка %3 — «%4», а не целое число.")
                    .arg(RowScoreFileName(line.row()), RowCaption(line.row()))
                    .arg(line.line())
                    .arg(line.excerpt());
        captions += RowCaption(line.row()) + QChar(u'а');
    }
    const QString notSummed = bad.size() == 1
        ? QStringLiteral("Итог %1 не подсчитан, поэтому ведущий ряд не назван; итоги остальных рядов показаны.")
              .arg(captions.first())
        : bad.size() == 2
        ? QStringLiteral("Итоги %1 не подсчитаны, поэтому ведущий ряд не назван; итог остального ряда показан.")
              .arg(captions.join(QStringLiteral(" и ")))
        : QStringLiteral("Итоги всех трёх рядов не подсчитаны.");
    return QStringLiteral("%1 Так бывает, когда в поле «Счет» вписали не число.\n\n%2 В списках баллов видны все "
                          "записанные баллы всех трёх рядов: исправьте или удалите %3 в файле и нажмите кубик ещё "
                          "раз.")
        .arg(rows.join(QChar(u' ')), notSummed,
             bad.size() == 1 ? QStringLiteral("эту строку") : QStringLiteral("эти строки"));
}

} // namespace

const QString ResultsScreen::Title = QStringLiteral("ИТОГИ МАРАФОНА");

ResultsScreen::ResultsScreen(QWidget* mainPage)
    : Screen(QStringLiteral("Form14"), Title, QSize(1005, 546), QPoint(150, 186)),
      mainPage_(mainPage)
{
    const QFont big = MakeFont(Face::Tahoma, 32, true);
    const QFont caption = MakeFont(Face::Tahoma, 21, true);
    const QFont total = MakeFont(Face::Tahoma, 27, true);
    const QFont list = MakeFont(Face::Tahoma, 19, true);

    addLabel(QStringLiteral("Label2"), QStringLiteral("ИТОГИ МАРАФОНА"), QRect(16, 32, 400, 40), big, Colors::Red);
    leader_ = addLabel(QStringLiteral("Label5"), QString(), QRect(656, 32, 330, 40), big, Colors::Red);

    auto* praise = new Picture(this, QStringLiteral("Image2"), QStringLiteral(":/praise.gif"));
    praise->setAccessibleName(QStringLiteral("Поздравление победителям"));
    place(praise, QRect(632, 72, 201, 153));

    auto* gift = new Picture(this, QStringLiteral("Image1"), QStringLiteral(":/gift.png"));
    gift->setAccessibleName(QStringLiteral("Подарок"));
    place(gift, QRect(16, 136, 401, 313));

    // Created after the picture it sits on, so it is drawn above it and gets the clicks.
    SetHint(addPictureButton({QStringLiteral("SpeedButton1"), QStringLiteral("Подсчитать итоги"),
                              QStringLiteral(":/die_red.png"), QRect(232, 256, 73, 65), QSize(60, 60)},
                             [this] { SpeedButton1Click(); }),
            QStringLiteral("Подсчитать итоги: сложить баллы рядов из файлов «1.txt», «2.txt», «3.txt» "
                           "и назвать ведущий ряд"));

    for (int r = 0; r < 3; ++r) {
        const Column& column = Columns[r];

        QLabel* label = addLabel(QString::fromLatin1(column.captionName), QString::fromUtf8(column.caption),
                                 QRect(column.left, 232, 78, 34), caption, Colors::Blue);
        captions_[r] = label;

        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(column.totalName));
        field->setAlignment(Qt::AlignCenter);
        SetTextColor(field, Colors::Red);
        // The caption is the field's buddy, so a screen reader names the total by its row.
        label->setBuddy(field);
        place(field, QRect(column.left + 80, 224, 73, 50), total);
        totals_[r] = field;

        auto* scores = new QPlainTextEdit(this);
        scores->setObjectName(QString::fromLatin1(column.listName));
        scores->setAccessibleName(QStringLiteral("Баллы: %1").arg(label->text()));
        // Tab moves on to the next control, as it does from a total, instead of typing a tab.
        scores->setTabChangesFocus(true);
        SetTextColor(scores, Colors::Blue);
        place(scores, QRect(column.left + 80, 280, 73, 160), list);
        lists_[r] = scores;
    }

    // The filter sees the key before the field, so the leader is decided from the totals as
    // they stood before it; the key then reaches the field as usual.
    OnKeyPress(totals_[2], [this](QKeyEvent* event) {
        if (TypesCharacter(event))
            Edit3KeyPress();
    });

    SetHint(addPictureButton({QStringLiteral("SpeedButton4"), QStringLiteral("Назад"),
                              QStringLiteral(":/arrow_left_blue.png"), QRect(917, 447, 50, 50), QSize(44, 44)},
                             [this] { SpeedButton4Click(); }),
            QStringLiteral("Назад: «ГЛАВНАЯ СТРАНИЦА»"));

    // Beside the back button, under the score lists: the one free place that no designed
    // control or picture takes.
    SetHint(addPictureButton({QStringLiteral("SpeedButton5"), QStringLiteral("Сохранить итоги"),
                              QStringLiteral(":/save_blue.png"), QRect(861, 447, 50, 50), QSize(44, 44)},
                             [this] { saveReport(); }),
            QStringLiteral("Сохранить итоги"));
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(saveKey, &QShortcut::activated, this, &ResultsScreen::saveReport);
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(printKey, &QShortcut::activated, this, &ResultsScreen::printReport);

}

void ResultsScreen::SpeedButton1Click()
{
    Guarded(this, [this] { computeAsTheDieDoes(false); });
}

void ResultsScreen::saveReport()
{
    Guarded(this, [this] {
        const MarathonResults results = computeAsTheDieDoes(true);
        const std::optional<ShownRoster> pupils = classPupils();
        const QByteArray pdf = ReportPdf(reportPage(results, pupils));
        if (pdf.isEmpty())
            throw Failure(QStringLiteral("Итоги не сохранены: страницу итогов не удалось составить."));
        const SavedReport saved =
            SaveReportFiles(pdf, ReportCsv(results, pupils), ReportXlsx(results, pupils), results.at);
        ActiveDialogs().message(this, SavedReportMessage(saved));
    });
}

void ResultsScreen::printReport()
{
    Guarded(this, [this] {
        const MarathonResults results = computeAsTheDieDoes(true);
        PrintReport(this, reportPage(results, classPupils()));
    });
}

std::optional<ShownRoster> ResultsScreen::classPupils() const { return pupils_ ? pupils_() : std::nullopt; }

ReportPage ResultsScreen::reportPage(const MarathonResults& results, const std::optional<ShownRoster>& pupils) const
{
    // One classroom folder per class: its name is the class's.
    ReportPage page = MakeReportPage(results, pupils, QFileInfo(QDir::currentPath()).fileName());
    if (tasksName_)
        page.tasks = tasksName_();
    return page;
}

MarathonResults ResultsScreen::computeAsTheDieDoes(bool keepLines)
{
    try {
        return compute(keepLines);
    } catch (const RowFileFailure& failure) {
        throw Failure(RowFileMessage(failure));
    }
}

MarathonResults ResultsScreen::compute(bool keepLines)
{
    MarathonResults results;
    results.at = QDateTime::currentDateTime();
    for (QLineEdit* field : totals_)
        field->clear();

    // Locals, so whatever stops the computation, every file opened so far is released and the
    // task programs can append again at once.
    RowScoreReader file1(1);
    RowScoreReader file2(2);
    RowScoreReader file3(3);
    RowScoreReader* const files[3] = {&file1, &file2, &file3};
    // All three are read before any list changes, so a file that cannot be read, or is too
    // large to be a row file, stops like one that cannot be opened. Each file is read once:
    // the list and the sum share its content.
    for (RowScoreReader* file : files)
        file->content();

    // Every row is summed that can be: a line of garbage in one file hides no other row's
    // total. The sums are taken first and shown after the lists, so each file's bytes can go as
    // soon as its list is built, and a large file is never held three times over.
    std::optional<qint32> sums[3];
    std::vector<BadScoreLine> badLines;
    for (int r = 0; r < 3; ++r) {
        try {
            sums[r] = SumRowScoreFile(*files[r]);
        } catch (const BadScoreLine& bad) {
            badLines.push_back(bad);
        }
    }

    for (int r = 0; r < 3; ++r) {
        QByteArray content = files[r]->takeContent();
        QString text = ListText(content);
        if (keepLines)
            results.rows[r].lines = std::move(content);
        else
            content.clear();
        lists_[r]->setPlainText(text);
    }

    for (RowScoreReader* file : files)
        file->close();

    for (int r = 0; r < 3; ++r) {
        if (!sums[r])
            continue;
        totals_[r]->setText(FormatDecimal(*sums[r]));
        results.rows[r].total = *sums[r];
    }
    if (!badLines.empty()) {
        // A leader named beside a missing total would be a guess, and one left from an earlier
        // computation would be stale.
        leader_->clear();
        refit(leader_);
        throw Failure(BadLinesMessage(badLines));
    }

    if (const auto leader = DecideLeader(*sums[0], *sums[1], *sums[2]))
        leader_->setText(*leader);
    refit(leader_);
    return results;
}

void ResultsScreen::Edit3KeyPress()
{
    if (const auto row = SingleLeader(totals_[0]->text(), totals_[1]->text(), totals_[2]->text()))
        leader_->setText(captions_[*row - 1]->text());
    refit(leader_);
}

void ResultsScreen::SpeedButton4Click() { SwitchScreen(this, mainPage_); }
