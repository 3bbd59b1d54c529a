// Builds the Debian package from the programs already built, unpacks it into a temporary root
// and tries it there: its files, its control fields, its desktop entry and metainfo, and the
// launcher, which must prepare a classroom folder and become marathon inside it.

#include "workdir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString PrivateFolder = QStringLiteral("usr/lib/classroom-marathon");
const QString AppId = QStringLiteral(APP_ID);
const QStringList Programs{
    QStringLiteral("marathon"),  QStringLiteral("Конструктор1"), QStringLiteral("Конструктор2"),
    QStringLiteral("Конструктор3"), QStringLiteral("Пирамида1"), QStringLiteral("Пирамида2"),
    QStringLiteral("Пирамида3"), QStringLiteral("Паровоз1"), QStringLiteral("Паровоз2"),
    QStringLiteral("Паровоз3"),
};

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Outcome Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForFinished(180000)) {
        outcome.err = program.toUtf8() + " did not finish: " + process.errorString().toUtf8();
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

QStringList FilesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

class PackageTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QString deb_;
    QString root_;

    // A user with nothing but a home: no display, so a failure cannot wait on a box nobody
    // sees, and no classroom chosen by the environment.
    QProcessEnvironment UserEnvironment(const QString& home) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "MARATHON_CLASSROOM",
                                 "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work_.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

    // Starts the unpacked launcher and waits for it to become marathon: returns the folder that
    // marathon runs in, read from /proc, or "" with what the launcher said. It is ended either way.
    QString MarathonFolder(const QStringList& arguments, QProcessEnvironment env, QByteArray* said)
    {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess launcher;
        launcher.setProcessEnvironment(env);
        launcher.start(QDir(root_).filePath(QStringLiteral("usr/bin/marathon")), arguments);
        if (!launcher.waitForStarted(10000))
            return QString();
        const QString proc = QStringLiteral("/proc/%1/").arg(launcher.processId());
        const QString marathon = QDir(root_).filePath(PrivateFolder + QStringLiteral("/marathon"));
        QString folder;
        for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(50)) {
            if (launcher.state() != QProcess::Running)
                break;
            if (QFileInfo(proc + QStringLiteral("exe")).symLinkTarget() == marathon) {
                folder = QFileInfo(proc + QStringLiteral("cwd")).symLinkTarget();
                break;
            }
        }
        launcher.kill();
        launcher.waitForFinished(10000);
        *said = launcher.readAllStandardError();
        return folder;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        QDir(work_.path()).mkdir(QStringLiteral("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const Outcome cpack = Run(QStringLiteral(CPACK_COMMAND),
                                  {QStringLiteral("--config"), QStringLiteral(BUILD_DIR "/CPackConfig.cmake"),
                                   QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"),
                                   work_.filePath(QStringLiteral("out"))});
        QVERIFY2(cpack.exitCode == 0, cpack.out + cpack.err);
        const QStringList debs =
            QDir(work_.filePath(QStringLiteral("out"))).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        deb_ = work_.filePath(QStringLiteral("out/") + debs.first());
        const QString root = work_.filePath(QStringLiteral("root"));
        const Outcome unpack = Run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root});
        QVERIFY2(unpack.exitCode == 0, unpack.err);
        // The kernel names folders without links in them; so must the expectations.
        root_ = QFileInfo(root).canonicalFilePath();
    }

    // The ten programs stay off the PATH; only the launcher is on it. Nothing else slips in
    // (a test program, a build leftover), and nothing the menu or the manual needs is missing.
    void packageHoldsTheProgramsPrivatelyAndOneLauncher()
    {
        QStringList expected{
            QStringLiteral("usr/bin/marathon"),
            QStringLiteral("usr/share/applications/%1.desktop").arg(AppId),
            QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(AppId),
            QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(AppId),
            QStringLiteral("usr/share/doc/classroom-marathon/changelog.gz"),
            QStringLiteral("usr/share/doc/classroom-marathon/copyright"),
            QStringLiteral("usr/share/doc/classroom-marathon/examples/Задания марафона — образец.txt"),
            QStringLiteral("usr/share/man/man1/marathon.1.gz"),
            QStringLiteral("usr/share/man/ru/man1/marathon.1.gz"),
        };
        for (const QString& program : Programs)
            expected << PrivateFolder + QLatin1Char('/') + program;
        for (int row = 1; row <= 3; ++row)
            expected << QStringLiteral("usr/share/classroom-marathon/lots/%1.bmp").arg(row);
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            expected << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
        expected.sort();
        QCOMPARE(FilesBelow(root_), expected);
    }

    // As the archive holds them, so as dpkg installs them: root's, the programs stripped and
    // executable, every other file plain readable data, no stray permissions.
    void onlyTheStrippedProgramsAreExecutable()
    {
        const Outcome listing = Run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb_});
        QCOMPARE(listing.exitCode, 0);
        const QStringList lines = QString::fromUtf8(listing.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(fields.size() >= 6 && fields[1] == QStringLiteral("root/root"), qPrintable(line));
            const QString file = fields.mid(5).join(QLatin1Char(' ')).mid(2); // after "./"
            const bool program = file.startsWith(PrivateFolder + QLatin1Char('/')) || file == QStringLiteral("usr/bin/marathon");
            const QString mode = fields[0].startsWith(QLatin1Char('d')) ? QStringLiteral("drwxr-xr-x")
                                 : program                             ? QStringLiteral("-rwxr-xr-x")
                                                                       : QStringLiteral("-rw-r--r--");
            QVERIFY2(fields[0] == mode, qPrintable(line));
            if (program && !fields[0].startsWith(QLatin1Char('d'))) {
                const Outcome kind = Run(QStringLiteral("file"), {QStringLiteral("-b"), QDir(root_).filePath(file)});
                QVERIFY2(kind.out.startsWith("ELF") && kind.out.contains(", stripped"),
                         qPrintable(file + QLatin1String(": ") + QString::fromUtf8(kind.out)));
            }
        }
    }

    // The version is the changelog's, and the packages the programs need but no linker sees
    // (the fonts every window asks for, Qt's Russian words) are named beside the libraries.
    void controlFieldsNameTheVersionAndEveryDependency()
    {
        const Outcome fields = Run(QStringLiteral("dpkg-deb"),
                                   {QStringLiteral("-f"), deb_, QStringLiteral("Package"), QStringLiteral("Version"),
                                    QStringLiteral("Depends"), QStringLiteral("Description")});
        QCOMPARE(fields.exitCode, 0);
        const QString control = QString::fromUtf8(fields.out);
        const Outcome changelog = Run(QStringLiteral("gzip"),
                                      {QStringLiteral("-dc"), QDir(root_).filePath(
                                          QStringLiteral("usr/share/doc/classroom-marathon/changelog.gz"))});
        const QString head = QString::fromUtf8(changelog.out).section(QLatin1Char('\n'), 0, 0);
        const QString version = head.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
        QVERIFY2(!version.isEmpty(), qPrintable(head));

        QVERIFY2(control.contains(QStringLiteral("Package: classroom-marathon\n")), qPrintable(control));
        QVERIFY2(control.contains(QStringLiteral("Version: ") + version + QLatin1Char('\n')), qPrintable(control));
        const QString depends = control.section(QStringLiteral("Depends: "), 1).section(QLatin1Char('\n'), 0, 0);
        // The programs link fontconfig themselves, to read its configuration early.
        // Printing the report comes with Qt's print support.
        // The report's workbook comes with libxlsxwriter.
        for (const char* package : {"fonts-dejavu-core", "fonts-liberation", "qt6-translations-l10n", "libfontconfig1",
                                    "libqt6printsupport6", "libqt6widgets6", "libqt6gui6", "libqt6core6", "libstdc++6",
                                    "libc6", "libxlsxwriter4"})
            QVERIFY2(depends.split(QStringLiteral(", ")).filter(QRegularExpression(
                         QStringLiteral("^%1( |$)").arg(QRegularExpression::escape(QLatin1String(package))))).size() == 1,
                     qPrintable(QLatin1String(package) + QLatin1String(" missing from: ") + depends));
        // Debian's archive speaks English; the Russian names live in the menu entry.
        const QString description = control.section(QStringLiteral("Description: "), 1);
        QVERIFY(description.size() > 80);
        for (const QChar c : description)
            QVERIFY2(c.unicode() < 128, qPrintable(description));
    }

    // Each program is built with Debian's hardening, checked the way hardening-check does it:
    // a position-independent executable with read-only relocations bound at start-up, a stack
    // protector, and fortified libc calls wherever it calls one that has a fortified form.
    void everyProgramIsHardened()
    {
        // The calls that have a fortified form are those libc offers as __<name>_chk.
        QSet<QString> fortifiable;
        const Outcome multiarch = Run(QStringLiteral("dpkg-architecture"), {QStringLiteral("-qDEB_HOST_MULTIARCH")});
        QCOMPARE(multiarch.exitCode, 0);
        const Outcome libc = Run(QStringLiteral("readelf"),
                                 {QStringLiteral("--dyn-syms"), QStringLiteral("-W"),
                                  QStringLiteral("/lib/%1/libc.so.6").arg(QString::fromLatin1(multiarch.out.trimmed()))});
        QCOMPARE(libc.exitCode, 0);
        static const QRegularExpression chk(QStringLiteral("\\s__(\\w+)_chk(@\\S*)?$"),
                                            QRegularExpression::MultilineOption);
        for (auto match = chk.globalMatch(QString::fromLatin1(libc.out)); match.hasNext();)
            fortifiable << match.next().captured(1);
        QVERIFY(fortifiable.contains(QStringLiteral("memcpy")));

        QStringList programs;
        for (const QString& program : Programs)
            programs << PrivateFolder + QLatin1Char('/') + program;
        programs << QStringLiteral("usr/bin/marathon");
        for (const QString& program : programs) {
            const QString path = QDir(root_).filePath(program);
            const Outcome elf = Run(QStringLiteral("readelf"), {QStringLiteral("--file-header"), QStringLiteral("--program-headers"),
                                                                QStringLiteral("--dynamic"), QStringLiteral("--dyn-syms"),
                                                                QStringLiteral("-W"), path});
            QCOMPARE(elf.exitCode, 0);
            const QString out = QString::fromLatin1(elf.out);
            QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Type:\\s+DYN"))), qPrintable(program));
            QVERIFY2(out.contains(QRegularExpression(QStringLiteral("\\(FLAGS_1\\).*\\bPIE\\b"))), qPrintable(program));
            QVERIFY2(out.contains(QRegularExpression(QStringLiteral("^\\s*GNU_RELRO\\s"), QRegularExpression::MultilineOption)),
                     qPrintable(program + QLatin1String(": no read-only relocations")));
            QVERIFY2(out.contains(QRegularExpression(QStringLiteral("\\(BIND_NOW\\)|\\(FLAGS_1\\).*\\bNOW\\b"))),
                     qPrintable(program + QLatin1String(": relocations not bound at start-up")));
            QVERIFY2(out.contains(QStringLiteral("__stack_chk_fail")), qPrintable(program + QLatin1String(": no stack protector")));
            static const QRegularExpression undefined(QStringLiteral("\\sUND\\s+(\\w+)(@\\S*)?$"),
                                                      QRegularExpression::MultilineOption);
            QStringList fortified;
            QStringList unfortified;
            for (auto match = undefined.globalMatch(out); match.hasNext();) {
                const QString name = match.next().captured(1);
                if (name.startsWith(QLatin1String("__")) && name.endsWith(QLatin1String("_chk")))
                    fortified << name;
                else if (fortifiable.contains(name))
                    unfortified << name;
            }
            QVERIFY2(unfortified.isEmpty() || !fortified.isEmpty(),
                     qPrintable(program + QLatin1String(": only unfortified calls: ") + unfortified.join(u' ')));
        }
    }

    void desktopEntryAndMetainfoPassTheirValidators()
    {
        const QString desktop = QDir(root_).filePath(QStringLiteral("usr/share/applications/%1.desktop").arg(AppId));
        const QString metainfo = QDir(root_).filePath(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(AppId));
        const Outcome entry = Run(QStringLiteral("desktop-file-validate"), {desktop});
        QVERIFY2(entry.exitCode == 0 && entry.out.isEmpty() && entry.err.isEmpty(), entry.out + entry.err);
        const Outcome appstream = Run(QStringLiteral("appstreamcli"),
                                      {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        QVERIFY2(appstream.exitCode == 0, appstream.out + appstream.err);

        const QStringList lines = QString::fromUtf8(ReadBytes(desktop)).split(QLatin1Char('\n'));
        for (const QString& line : {QStringLiteral("Name[ru]=Марафон: одномерный массив"),
                                    QStringLiteral("Exec=marathon"), QStringLiteral("Icon=") + AppId})
            QVERIFY2(lines.contains(line), qPrintable(line));
        QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^Categories=(.*;)?Education;"))).size() == 1);
        QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^Comment\\[ru\\]=\\S"))).size() == 1);
        const QString xml = QString::fromUtf8(ReadBytes(metainfo));
        QVERIFY(xml.contains(QStringLiteral("<name xml:lang=\"ru\">Марафон: одномерный массив</name>")));
        QVERIFY(xml.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(AppId)));
    }

    // Debian's own checker of packages finds nothing to warn of (its notes, such as words in
    // the pictures' bytes that look misspelt, are not faults).
    void lintianFindsNoErrorOrWarning()
    {
        const Outcome lintian =
            Run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb_});
        QVERIFY2(lintian.exitCode == 0, lintian.out + lintian.err);
    }

    // A teacher's second start: the folder exists with the teacher's own lot and the rows'
    // scores, which stay; the links and the missing lots are made; marathon runs inside.
    void launcherPreparesTheClassroomAndStartsMarathonThere()
    {
        const QString home = work_.filePath(QStringLiteral("home"));
        const QString classroom = home + QStringLiteral("/Documents/Марафон");
        QVERIFY(QDir().mkpath(classroom));
        WriteBytes(classroom + QStringLiteral("/1.bmp"), "the teacher's own picture");
        WriteBytes(classroom + QStringLiteral("/1.txt"), "2\r\n-1\r\n");
        WriteBytes(classroom + QStringLiteral("/3.txt"), "");

        QByteArray said;
        const QString folder = MarathonFolder({}, UserEnvironment(home), &said);

        QVERIFY2(folder == QFileInfo(classroom).canonicalFilePath(), said);
        for (const QString& program : Programs)
            QCOMPARE(QFileInfo(classroom + QLatin1Char('/') + program).symLinkTarget(),
                     QDir(root_).filePath(PrivateFolder + QLatin1Char('/') + program));
        QCOMPARE(ReadBytes(classroom + QStringLiteral("/1.bmp")), QByteArray("the teacher's own picture"));
        for (const char* row : {"2", "3"})
            QCOMPARE(ReadBytes(classroom + QStringLiteral("/%1.bmp").arg(QLatin1String(row))),
                     ReadBytes(QDir(root_).filePath(QStringLiteral("usr/share/classroom-marathon/lots/%1.bmp")
                                                        .arg(QLatin1String(row)))));
        QCOMPARE(ReadBytes(classroom + QStringLiteral("/1.txt")), QByteArray("2\r\n-1\r\n"));
        QCOMPARE(ReadBytes(classroom + QStringLiteral("/3.txt")), QByteArray());
        QVERIFY(!QFileInfo::exists(classroom + QStringLiteral("/2.txt")));
    }

    void launcherTakesTheOptionThenTheEnvironment_data()
    {
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("option over environment") << QStringList{QStringLiteral("--classroom"), QStringLiteral("option")}
                                                 << QStringLiteral("environment") << QStringLiteral("option");
        QTest::newRow("short option") << QStringList{QStringLiteral("-c"), QStringLiteral("short")} << QString()
                                      << QStringLiteral("short");
        QTest::newRow("environment over documents") << QStringList() << QStringLiteral("environment")
                                                    << QStringLiteral("environment");
        // The folder is prepared and entered by the same, real name.
        QTest::newRow("back out of a missing folder")
            << QStringList{QStringLiteral("--classroom"), QStringLiteral("missing/../inner")} << QString()
            << QStringLiteral("inner");
    }

    // A folder shared by the whole classroom is chosen by an option or the environment; only the
    // chosen one is made, and a relative name is taken from where the launcher was started.
    void launcherTakesTheOptionThenTheEnvironment()
    {
        QFETCH(QStringList, option);
        QFETCH(QString, environment);
        QFETCH(QString, expected);
        WorkDir base;
        QProcessEnvironment env = UserEnvironment(base.path() + QStringLiteral("/home"));
        if (!environment.isEmpty())
            env.insert(QStringLiteral("MARATHON_CLASSROOM"), base.path() + QLatin1Char('/') + environment);

        QByteArray said;
        const QString folder = MarathonFolder(option, env, &said);

        QVERIFY2(folder == QFileInfo(base.path() + QLatin1Char('/') + expected).canonicalFilePath(), said);
        QVERIFY(QFileInfo(folder + QStringLiteral("/Пирамида2")).isSymLink());
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{expected});
    }

    void launcherRefusesAndSaysWhy_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("reason");
        const QString home = work_.filePath(QStringLiteral("home"));
        QTest::newRow("a file for the folder") << QStringList{QStringLiteral("--classroom"), QStringLiteral("taken")}
                                               << home << QString() << QStringLiteral("находится файл, а не папка.");
        // Taken as it stands, an empty name would make the current folder the classroom.
        QTest::newRow("an empty folder name") << QStringList{QStringLiteral("--classroom"), QString()} << home
                                              << QString() << QStringLiteral("Папка класса не указана");
        // Qt would take the root folder for the home and make "/Documents/Марафон" there.
        QTest::newRow("HOME empty") << QStringList() << QString() << QString()
                                    << QStringLiteral("Укажите папку класса: marathon --classroom ПАПКА");
        QTest::newRow("HOME unset") << QStringList() << QStringLiteral("<unset>") << QString()
                                    << QStringLiteral("Укажите папку класса: marathon --classroom ПАПКА");
        // A box is tried on a display nobody answers: the launcher still ends with its status.
        QTest::newRow("a display that cannot be opened")
            << QStringList{QStringLiteral("--classroom"), QStringLiteral("taken")} << home << QStringLiteral(":7351")
            << QStringLiteral("находится файл, а не папка.");
    }

    // Without a screen the reason goes to the terminal, in Russian, and the launcher ends with a
    // failure instead of waiting on a box nobody sees; the folder it was started in stays as it was.
    void launcherRefusesAndSaysWhy()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, home);
        QFETCH(QString, display);
        QFETCH(QString, reason);
        if (!display.isEmpty() && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + display.mid(1)))
            QSKIP("a display answers there");
        WorkDir base;
        WriteBytes(QStringLiteral("taken"), "a file");
        QProcessEnvironment env = UserEnvironment(home);
        if (home == QStringLiteral("<unset>"))
            env.remove(QStringLiteral("HOME"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        const bool rootHadDocuments = QFileInfo::exists(QStringLiteral("/Documents"));
        QProcess launcher;
        launcher.setProcessEnvironment(env);
        launcher.start(QDir(root_).filePath(QStringLiteral("usr/bin/marathon")), arguments);
        QVERIFY(launcher.waitForFinished(30000));
        QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
        QCOMPARE(launcher.exitCode(), 1);
        const QString said = QString::fromUtf8(launcher.readAllStandardError());
        QVERIFY2(said.contains(reason), qPrintable(said));
        // Every line on the terminal is the launcher's own, in Russian.
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("taken")});
        QCOMPARE(ReadBytes(QStringLiteral("taken")), QByteArray("a file"));
        QCOMPARE(QFileInfo::exists(QStringLiteral("/Documents")), rootHadDocuments);
    }
};

QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
