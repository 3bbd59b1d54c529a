// The report's workbook read back as a spreadsheet would: unpacked with unzip and its sheet's
// XML read cell by cell, and, where LibreOffice is installed, converted by it to text as well.
#include "failure.h"
#include "report/reportxlsx.h"
#include "workdir.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QDateTime Morning(QDate(2026, 12, 17), QTime(10, 15, 42));

MarathonResults Computed(const QList<QByteArray>& rows)
{
    return ResultsOfRowFiles({rows[0], rows[1], rows[2]}, Morning);
}

QByteArray Part(const QString& xlsx, const QString& part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, part});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// Cells as a grid of texts: a number as written, a text cell in «», an empty cell "".
using Grid = QList<QStringList>;

// Excel's escape for a character XML cannot hold: _x0001_.
QString Unescaped(QString text)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QRegularExpressionMatch match;
    while ((match = escape.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

struct Workbook {
    QString sheetName;
    Grid cells;
    QList<int> headerStyles;
    QList<int> otherStyles;
    QList<int> boldStyles;
    QString frozenPane;          // the pane's attributes when it is frozen
    QMap<int, double> widths;    // by column, from 1
    QString error;               // what could not be read
};

void ReadSheet(const QByteArray& xml, Workbook& book)
{
    QXmlStreamReader reader(xml);
    int row = -1;
    int column = 0;
    QString type;
    QString value;
    bool inCell = false;
    while (!reader.atEnd()) {
        reader.readNext();
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.isStartElement() && reader.name() == u"pane" && a.value(QLatin1String("state")) == u"frozen") {
            book.frozenPane = QStringLiteral("ySplit=%1 xSplit=%2 topLeftCell=%3")
                                  .arg(a.value(QLatin1String("ySplit")), a.value(QLatin1String("xSplit")), a.value(QLatin1String("topLeftCell")));
        } else if (reader.isStartElement() && reader.name() == u"col") {
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                book.widths[c] = a.value(QLatin1String("width")).toDouble();
        } else if (reader.isStartElement() && reader.name() == u"c") {
            static const QRegularExpression ref(QStringLiteral("^([A-Z]+)(\\d+)$"));
            const QRegularExpressionMatch m = ref.match(a.value(QLatin1String("r")).toString());
            column = 0;
            for (QChar letter : m.captured(1))
                column = column * 26 + (letter.unicode() - 'A' + 1);
            row = m.captured(2).toInt() - 1;
            while (book.cells.size() <= row)
                book.cells.append(QStringList());
            (row == 0 ? book.headerStyles : book.otherStyles).append(a.value(QLatin1String("s")).toInt());
            type = a.value(QLatin1String("t")).toString();
            value.clear();
            inCell = true;
        } else if (inCell && reader.isStartElement() && (reader.name() == u"v" || reader.name() == u"t")) {
            value += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"c") {
            QStringList& line = book.cells[row];
            while (line.size() < column)
                line.append(QString());
            if (type.isEmpty() || type == u"n")
                line[column - 1] = value;
            else if (type == u"inlineStr" || type == u"str")
                line[column - 1] = QStringLiteral("«%1»").arg(Unescaped(value));
            else
                book.error = QStringLiteral("a cell of type %1").arg(type);
            inCell = false;
        }
    }
    if (reader.hasError())
        book.error = reader.errorString();
}

// The cell formats whose font is bold.
QList<int> BoldStyles(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QList<bool> boldFonts;
    QList<int> bold;
    int formats = -1;
    bool inFonts = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"fonts")
            inFonts = true;
        else if (reader.isEndElement() && reader.name() == u"fonts")
            inFonts = false;
        else if (inFonts && reader.isStartElement() && reader.name() == u"font")
            boldFonts.append(false);
        else if (inFonts && reader.isStartElement() && reader.name() == u"b")
            boldFonts.last() = true;
        else if (reader.isStartElement() && reader.name() == u"cellXfs")
            formats = 0;
        else if (reader.isEndElement() && reader.name() == u"cellXfs")
            formats = -1;
        else if (formats >= 0 && reader.isStartElement() && reader.name() == u"xf") {
            const int font = reader.attributes().value(QLatin1String("fontId")).toInt();
            if (font < boldFonts.size() && boldFonts[font])
                bold.append(formats);
            ++formats;
        }
    }
    return bold;
}

Workbook ReadBack(const QByteArray& bytes)
{
    Workbook book;
    WriteBytes(QStringLiteral("report.xlsx"), bytes);
    const QByteArray workbook = Part(QStringLiteral("report.xlsx"), QStringLiteral("xl/workbook.xml"));
    QXmlStreamReader reader(workbook);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"sheet")
            book.sheetName = reader.attributes().value(QLatin1String("name")).toString();
    }
    const QByteArray sheet = Part(QStringLiteral("report.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheet.isEmpty())
        book.error = QStringLiteral("no sheet");
    ReadSheet(sheet, book);
    book.boldStyles = BoldStyles(Part(QStringLiteral("report.xlsx"), QStringLiteral("xl/styles.xml")));
    return book;
}

// LibreOffice's own reading, as text: one line a row, fields between commas, texts quoted
// when they hold a comma. Empty when it is not installed.
QString LibreOfficeText(const QString& xlsx)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        return {};
    QProcess convert;
    convert.setWorkingDirectory(QDir::currentPath());
    // A profile of its own, so a teacher's or another test's LibreOffice is left alone.
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://%1/profile").arg(QDir::currentPath()),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                           QStringLiteral("office"), xlsx});
    if (!convert.waitForFinished(120000))
        return QStringLiteral("soffice did not finish");
    QFile text(QStringLiteral("office/") + QFileInfo(xlsx).completeBaseName() + QStringLiteral(".csv"));
    if (!text.open(QIODevice::ReadOnly))
        return QStringLiteral("soffice wrote nothing: ") + QString::fromUtf8(convert.readAllStandardError());
    return QString::fromUtf8(text.readAll());
}

// The grid as LibreOffice writes it out: texts unmarked, trailing empty fields kept.
QString AsOfficeText(const Grid& grid)
{
    QString text;
    for (const QStringList& line : grid) {
        QStringList fields;
        for (int c = 0; c < 6; ++c) {
            QString field = c < line.size() ? line[c] : QString();
            if (field.startsWith(u'«'))
                field = field.mid(1, field.size() - 2);
            fields << (field.contains(u',') ? QStringLiteral("\"%1\"").arg(field) : field);
        }
        text += fields.join(u',') + QStringLiteral("\n");
    }
    return text;
}

ShownRoster Class()
{
    return {QList<ShownPupil>{{"-Минус Денис", true}, {"Белова Мария", false}}, QList<ShownPupil>{},
            QList<ShownPupil>{{"=Юрий", true}}};
}

// Class() on the sheet: names whole, the ones that look like formulas too.
Grid ClassLines()
{
    return {{"1", "", "", "", "«-Минус Денис»", "«да»"},
            {"1", "", "", "", "«Белова Мария»", "«нет»"},
            {"3", "", "", "", "«=Юрий»", "«да»"}};
}

QStringList Header()
{
    return {"«Ряд»", "«Строка в файле ряда»", "«Балл»", "«Итог ряда»", "«Ученик»", "«Присутствует»"};
}

} // namespace

class ReportXlsxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One sheet «Итоги» with the table's lines: scores and totals are numbers, everything else
    // text cells, Russian whole, and nothing a spreadsheet would run as a formula needs a guard
    // or shows one. The header is bold and frozen; each column is as wide as its longest field.
    void workbookReadsBackAsTheTable()
    {
        WorkDir dir;
        const QByteArray bytes = ReportXlsx(Computed({"3\r\n-1\r\n", "+2\r\n=1+2\r\n", "-4\n"}), Class());
        const Workbook book = ReadBack(bytes);
        QCOMPARE(book.error, QString());
        QCOMPARE(book.sheetName, QStringLiteral("Итоги"));
        const Grid expected = Grid{Header(),
                                   {"1", "1", "3"},
                                   {"1", "2", "-1"},
                                   {"2", "1", "2"},
                                   {"2", "2", "«=1+2»"},
                                   {"3", "1", "-4"},
                                   {"1", "", "", "2"},
                                   {"2", "", "", "«не подсчитан: строка 2 — не число»"},
                                   {"3", "", "", "-4"}} +
                                   ClassLines();
        QCOMPARE(book.cells, expected);

        QCOMPARE(book.frozenPane, QStringLiteral("ySplit=1 xSplit= topLeftCell=A2"));
        QVERIFY(!book.headerStyles.isEmpty());
        for (int style : book.headerStyles)
            QVERIFY2(book.boldStyles.contains(style), qPrintable(QString::number(style)));
        for (int style : book.otherStyles)
            QVERIFY2(!book.boldStyles.contains(style), qPrintable(QString::number(style)));
        // Every field fits its column, and no column is wider than its longest field needs.
        for (int c = 1; c <= 6; ++c) {
            qsizetype longest = 0;
            for (const QStringList& line : expected) {
                if (c <= line.size())
                    longest = std::max(longest, QString(line[c - 1]).remove(u'«').remove(u'»').size());
            }
            // A spreadsheet stores a width with a few pixels of padding.
            QVERIFY2(book.widths.value(c) >= longest && book.widths.value(c) <= std::max<qsizetype>(longest + 3, 8),
                     qPrintable(QStringLiteral("column %1: width %2 for %3 characters")
                                    .arg(c)
                                    .arg(book.widths.value(c))
                                    .arg(longest)));
        }

        const QString office = LibreOfficeText(QStringLiteral("report.xlsx"));
        if (!office.isEmpty())
            QCOMPARE(office, AsOfficeText(expected));
    }

    // A row file holds anything: a control character, a line of megabytes, a roster-less
    // class. The sheet stays well-formed XML with the text whole (long ones cut as on the
    // screen), and without a roster there are no pupil lines.
    void anyRowFileGivesAWellFormedSheet()
    {
        WorkDir dir;
        const QByteArray longLine(5000, 'z');
        const Workbook book = ReadBack(ReportXlsx(Computed({"a\x01" "b\r\n", longLine + "\r\n", ""}), std::nullopt));
        QCOMPARE(book.error, QString());
        QCOMPARE(book.cells.size(), 1 + 2 + 3);
        QCOMPARE(book.cells[1], (QStringList{"1", "1", QStringLiteral("«a\x01" "b»")}));
        QCOMPARE(book.cells[2][2], QStringLiteral("«%1…»").arg(QString(1000, u'z')));
        QCOMPARE(book.cells[5], (QStringList{"3", "", "", "0"}));
        QVERIFY2(book.widths.value(3) > 50 && book.widths.value(3) <= 61, qPrintable(QString::number(book.widths.value(3))));
    }

    // More scores than a sheet has lines: the scores end early with a line saying how many
    // more the .csv holds, and every total and pupil is still there, the sheet full.
    void aSheetTooShortForTheScoresSaysHowManyAreLeftOut()
    {
        WorkDir dir;
        const MarathonResults results = Computed({"1\r\n2\r\n3\r\n4\r\n", "5\r\n6\r\n", "7\r\n"});
        const Workbook book = ReadBack(ReportXlsx(results, Class(), 12));
        QCOMPARE(book.error, QString());
        const Grid expected = Grid{Header(),
                                   {"1", "1", "1"},
                                   {"1", "2", "2"},
                                   {"1", "3", "3"},
                                   {"1", "4", "4"},
                                   {"", "", QStringLiteral("«%1»").arg(ScoresNotInSheet(3))},
                                   {"1", "", "", "10"},
                                   {"2", "", "", "11"},
                                   {"3", "", "", "7"}} +
                                   ClassLines();
        QCOMPARE(book.cells, expected);
        // With room for all of them, no such line.
        QCOMPARE(ReadBack(ReportXlsx(results, Class(), 14)).cells.size(), 1 + 7 + 3 + 3);
    }

    // Nowhere to make the workbook: a box for the teacher, nothing left behind; with room, the
    // library's scratch files are gone once the bytes are back.
    void aWorkbookThatCannotBeMadeSaysSoAndLeavesNothing()
    {
        WorkDir dir;
        const QByteArray previous = qgetenv("TMPDIR");
        QVERIFY(QDir().mkdir(QStringLiteral("scratch")));
        // A folder where nobody, root included, can make anything.
        qputenv("TMPDIR", "/proc");
        QString failure;
        try {
            ReportXlsx(Computed({"1\r\n", "", ""}), std::nullopt);
        } catch (const Failure& f) {
            failure = f.description();
        }
        qputenv("TMPDIR", QFile::encodeName(QDir(QStringLiteral("scratch")).absolutePath()));
        const QByteArray made = ReportXlsx(Computed({"1\r\n", "", ""}), std::nullopt);
        const QStringList left = QDir(QStringLiteral("scratch")).entryList(QDir::AllEntries | QDir::Hidden |
                                                                           QDir::NoDotAndDotDot);
        if (previous.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous);
        QVERIFY2(failure.startsWith(QStringLiteral("Итоги не сохранены: таблицу .xlsx не удалось составить")),
                 qPrintable(failure));
        QVERIFY2(failure.contains(QStringLiteral("«/proc»")), qPrintable(failure));
        QVERIFY(made.startsWith("PK\x03\x04"));
        QCOMPARE(left, QStringList());
    }

    // A broken or missing workbook library (it is loaded only when a workbook is written) is a
    // save that says which package it needs, not a marathon that cannot start. Run in a child
    // process whose loader finds, by the library's name, a file that is no library.
    void aMissingWorkbookLibrarySaysWhatToInstall()
    {
        QTemporaryDir fake;
        QVERIFY(fake.isValid());
        QFile notALibrary(fake.filePath(QStringLiteral(XLSXWRITER_SONAME)));
        QVERIFY(notALibrary.open(QIODevice::WriteOnly));
        notALibrary.write("not a library\n");
        notALibrary.close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), fake.path());
        environment.insert(QStringLiteral("REPORT_TEST_WITHOUT_XLSXWRITER"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("workbookWithoutItsLibrary")});
        QVERIFY(child.waitForFinished(30000));
        const QString said = QString::fromUtf8(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("PASS   : ReportXlsxTest::workbookWithoutItsLibrary()")), qPrintable(said));
    }
    void workbookWithoutItsLibrary()
    {
        if (qEnvironmentVariableIsEmpty("REPORT_TEST_WITHOUT_XLSXWRITER"))
            QSKIP("the child of aMissingWorkbookLibrarySaysWhatToInstall");
        // Twice: a save after a failed one looks for the library again, and fails the same way.
        for (int save = 0; save < 2; ++save) {
            QString failure;
            try {
                ReportXlsx(Computed({"1\r\n", "", ""}), std::nullopt);
            } catch (const Failure& f) {
                failure = f.description();
            }
            QVERIFY2(failure.startsWith(QStringLiteral("Итоги не сохранены: для таблицы .xlsx нужна библиотека "
                                                       "«" XLSXWRITER_SONAME "» (пакет libxlsxwriter4)")),
                     qPrintable(failure));
        }
    }
};

QTEST_GUILESS_MAIN(ReportXlsxTest)
#include "tst_report_xlsx.moc"
