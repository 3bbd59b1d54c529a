/*
 * Runs each classroom program and the installed launcher as a child process and checks its
 * command-line answers against exact Russian texts. Programs supplies the paths,
 * AddRowsForEveryProgram turns them into named data rows, and each test slot calls Run and
 * compares exit status, standard output and standard error. Run starts every process in a fresh
 * temporary folder with display variables removed. A timeout or crash comes back as status -1, and
 * any file left behind comes back as -2, so either one fails the status comparison.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Every program answers --help and --version and refuses what it does not know in Russian, the
// same way, from a terminal with no desktop at all: the answer must not wait for a window system.
class CommandLineTest : public QObject {
    Q_OBJECT

    struct Answer {
        // Stays -1 when the process does not finish normally within the time limit; Run sets it to
        // -2 when the program leaves something in its folder.
        int status = -1;
        QString out;
        QString err;
    };

    static QStringList Programs()
    {
        QStringList programs;
        for (const char* program : {"marathon", "Конструктор1", "Конструктор2", "Конструктор3", "Пирамида1",
                                    "Пирамида2", "Пирамида3", "Паровоз1", "Паровоз2", "Паровоз3"})
            programs << QDir(QStringLiteral(CLASSROOM_DIR)).filePath(QString::fromUtf8(program));
        // The marathon of the installed package, which prepares a classroom folder first.
        programs << QStringLiteral(LAUNCHER);
        return programs;
    }

    static Answer Run(const QString& program, const QStringList& arguments)
    {
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these removed, a program that tries to reach a window system finds no display to
        // connect to.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // HOME, the runtime directory and the working directory all point at one empty temporary
        // folder, so anything the program writes there is caught by the emptiness check below.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), runtime.path());
        // A fixed UTF-8 locale keeps the Russian output in the encoding that fromUtf8 decodes
        // below.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(runtime.path());
        process.start(program, arguments);
        Answer answer;
        // On a timeout or crash, the default status of -1 is returned and both texts stay empty.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return answer;
        answer.status = process.exitCode();
        answer.out = QString::fromUtf8(process.readAllStandardOutput());
        answer.err = QString::fromUtf8(process.readAllStandardError());
        // Nothing may have been prepared or written where the program was started.
        if (!QDir(runtime.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            answer.status = -2;
        return answer;
    }

    static void AddRowsForEveryProgram()
    {
        QTest::addColumn<QString>("program");
        for (const QString& program : Programs())
            QTest::newRow(qPrintable(program.section(QLatin1Char('/'), -2))) << program;
    }

private Q_SLOTS:
    void helpIsARussianUsageText_data() { AddRowsForEveryProgram(); }
    void helpIsARussianUsageText()
    {
        QFETCH(QString, program);
        const QString name = QFileInfo(program).fileName();
        for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const Answer answer = Run(program, {option});
            QCOMPARE(answer.status, 0);
            QCOMPARE(answer.err, QString());
            // Only the file name is expected, not the full path used to start the program.
            QVERIFY2(answer.out.startsWith(QStringLiteral("Использование: %1 [").arg(name)), qPrintable(answer.out));
            QVERIFY2(answer.out.contains(QStringLiteral("--help ")) && answer.out.contains(QStringLiteral("--version ")),
                     qPrintable(answer.out));
            QVERIFY(answer.out.endsWith(QLatin1Char('\n')));
        }
    }

    void versionNamesTheProgram_data() { AddRowsForEveryProgram(); }
    void versionNamesTheProgram()
    {
        QFETCH(QString, program);
        const Answer answer = Run(program, {QStringLiteral("--version")});
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.err, QString());
        // The whole output must be a single line, for example "Пирамида1 " followed by the VERSION
        // value and a newline.
        QCOMPARE(answer.out, QStringLiteral("%1 %2\n").arg(QFileInfo(program).fileName(), QStringLiteral(VERSION)));
    }

    void aWrongCommandLineEndsWithStatusTwo_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        for (const QString& program : Programs()) {
            const QString row = program.section(QLatin1Char('/'), -2);
            QTest::newRow(qPrintable(row + QStringLiteral(", unknown long option")))
                << program << QStringList{QStringLiteral("--fullscreen")}
                << QStringLiteral("неизвестный параметр «fullscreen»");
            // Qt's own options are not taken either: every program refuses them alike.
            QTest::newRow(qPrintable(row + QStringLiteral(", unknown short option")))
                << program << QStringList{QStringLiteral("-x")} << QStringLiteral("неизвестный параметр «x»");
            QTest::newRow(qPrintable(row + QStringLiteral(", a stray word")))
                << program << QStringList{QStringLiteral("1.txt")} << QStringLiteral("лишние параметры: 1.txt");
        }
        // Only the launcher takes --classroom, so this case is added for it alone.
        QTest::newRow("launcher, a folder option without its folder")
            << QStringLiteral(LAUNCHER) << QStringList{QStringLiteral("--classroom")}
            << QStringLiteral("после «--classroom» нужно значение");
    }
    void aWrongCommandLineEndsWithStatusTwo()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const QString name = QFileInfo(program).fileName();
        // A mistake wins over --help, so a script that passes a wrong option learns of it.
        for (const QStringList& line : {arguments, QStringList{QStringLiteral("--help")} + arguments}) {
            const Answer answer = Run(program, line);
            QCOMPARE(answer.status, 2);
            QCOMPARE(answer.out, QString());
            // For Пирамида1 with -x, the expected text is "Пирамида1: неизвестный параметр «x»;
            // см. Пирамида1 --help" followed by a newline.
            QCOMPARE(answer.err, QStringLiteral("%1: %2; см. %1 --help\n").arg(name, reason));
        }
    }
};

// This main creates a core application without a GUI, so the test process itself also runs without
// a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
