#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Started where no desktop can be opened (from a terminal over ssh, a display whose server has
// gone), every program says so in one Russian line and fails, instead of Qt's English words
// about plug-ins and an abort with a core dump.
class NoDisplayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programsEndPlainlyWithoutADesktop_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("reason");
        // A display number nobody serves here; the case is skipped should one answer there.
        const QString gone = QStringLiteral(":7352");
        for (const char* program : {"marathon", "Конструктор1", "Пирамида2", "Паровоз3"}) {
            const QString name = QString::fromUtf8(program);
            QTest::newRow(qPrintable(name + QStringLiteral(", no display")))
                << name << QString() << QStringLiteral("нет рабочего стола, на котором можно показать окно");
            QTest::newRow(qPrintable(name + QStringLiteral(", a display gone")))
                << name << gone << QStringLiteral("не удалось открыть рабочий стол «%1»").arg(gone);
        }
    }
    void programsEndPlainlyWithoutADesktop()
    {
        QFETCH(QString, program);
        QFETCH(QString, display);
        QFETCH(QString, reason);
        if (!display.isEmpty() && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + display.mid(1)))
            QSKIP("a display answers there");
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(runtime.path());
        process.start(QDir(QStringLiteral(CLASSROOM_DIR)).filePath(program), {});
        QVERIFY(process.waitForFinished(30000));
        const QString said = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(said));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(said.startsWith(program + QStringLiteral(": ") + reason), qPrintable(said));
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "tst_no_display.moc"
