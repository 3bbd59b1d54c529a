/*
 * Tests that preparing a classroom folder creates its path, links each installed program by its
 * absolute path, copies the sample lots and the sample tasks file, and keeps whatever the teacher
 * already put there. Each test works in a fresh WorkDir, builds a fake installation with
 * FakeInstallation and calls PrepareClassroom on it. PrepareFailure turns a thrown Failure into
 * its description, or an empty string when nothing was thrown. Refusals are checked against a
 * Listing taken before the call, so a refused call must leave every name, size and link target as
 * it was. Other tests check how folder names given as bytes are taken, how the default folder is
 * found from the XDG documents settings and HOME, and how a link planted by another user in a
 * sticky folder is reported.
 */
#include "classroom.h"
#include "failure.h"
#include "tasks_file.h"
#include "workdir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A stand-in for the installed package: two programs and three sample lots, each with bytes
// of its own so a copy can be told from a teacher's picture.
Installation FakeInstallation()
{
    // Paths are relative to the current directory, so every fake installation lands inside the
    // test's own working directory.
    QDir().mkpath(QStringLiteral("installed/programs"));
    QDir().mkpath(QStringLiteral("installed/lots"));
    // One program name is Cyrillic, so links and refusal messages are also checked with non-ASCII
    // names.
    const QStringList programs{QStringLiteral("marathon"), QStringLiteral("Пирамида2")};
    for (const QString& program : programs)
        WriteBytes(QStringLiteral("installed/programs/") + program, "ELF " + program.toUtf8());
    // The lots 1.bmp to 3.bmp hold "sample lot 1" to "sample lot 3", so a later read tells a
    // copied sample from a teacher's own picture.
    for (const char* row : {"1", "2", "3"})
        WriteBytes(QStringLiteral("installed/lots/%1.bmp").arg(QLatin1String(row)),
                   QByteArray("sample lot ") + row);
    // The braces follow Installation's member order: programs folder, lots folder, program names.
    return {QStringLiteral("installed/programs"), QStringLiteral("installed/lots"), programs};
}

QString Absolute(const QString& path)
{
    // QFileInfo::symLinkTarget gives an absolute path, so the expected target is made absolute and
    // cleaned the same way. For example, "installed/programs/marathon" becomes the full path under
    // the current directory.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// Returns the failure's description, or an empty QString when PrepareClassroom throws nothing, so
// a row can check with contains() whether a refusal happened.
QString PrepareFailure(const QString& folder, const Installation& installation)
{
    try {
        PrepareClassroom(folder, installation);
    } catch (const Failure& failure) {
        return failure.description();
    }
    return QString();
}

// Every entry with what it is, so a refusal can be seen to have changed nothing.
QStringList Listing(const QString& folder)
{
    QStringList entries;
    // Hidden and system entries are included, so nothing left under a dot name escapes the
    // comparison; sorting by name keeps two listings comparable.
    const auto infos = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot, QDir::Name);
    // Links are shown with their target, so a dangling link is listed too and a changed target
    // shows up. Other entries are shown with their size.
    for (const QFileInfo& info : infos)
        entries << info.fileName() + (info.isSymLink() ? " -> " + info.symLinkTarget()
                                                       : " " + QString::number(info.size()));
    return entries;
}

} // namespace

// The two slots that change environment variables put them back before their final check, so later
// slots see the original environment.
class ClassroomTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A first start makes the whole path, links each program absolutely and copies the lots.
    void freshFolderGetsLinksAndSampleLots()
    {
        WorkDir dir;
        const Installation installation = FakeInstallation();
        // Neither "home" nor "home/Документы" exists yet, so PrepareClassroom must create every
        // missing parent, not just the last folder.
        PrepareClassroom(QStringLiteral("home/Документы/Марафон"), installation);

        const QDir classroom(QStringLiteral("home/Документы/Марафон"));
        for (const QString& program : installation.programs) {
            const QFileInfo link(classroom.filePath(program));
            QVERIFY2(link.isSymLink(), qPrintable(program));
            // The link must hold the absolute target, not one relative to the classroom folder.
            QCOMPARE(link.symLinkTarget(), Absolute(QStringLiteral("installed/programs/") + program));
        }
        // The lots are real copies: their bytes equal the installation's sample bytes.
        for (const char* row : {"1", "2", "3"})
            QCOMPARE(ReadBytes(classroom.filePath(QStringLiteral("%1.bmp").arg(QLatin1String(row)))),
                     QByteArray("sample lot ") + row);
    }

    // A folder with neither the tasks file nor its sample gets the sample, the built-in tasks
    // in the file's own form; a teacher's file, or a sample already there (kept, changed or
    // a link), is left as it is.
    void sampleTasksOnlyWhereThereAreNone()
    {
        WorkDir dir;
        const Installation installation = FakeInstallation();
        PrepareClassroom(QStringLiteral("fresh"), installation);
        // The sample's bytes must be exactly the built-in tasks written out by TasksText, the same
        // form a teacher's tasks file uses.
        QCOMPARE(ReadBytes(QStringLiteral("fresh/") + SampleTasksFileName), TasksText(BuiltInTasks()));
        // After the sample is overwritten, a second start must keep the edited text rather than
        // renew the sample.
        WriteBytes(QStringLiteral("fresh/") + SampleTasksFileName, "edited");
        PrepareClassroom(QStringLiteral("fresh"), installation);
        QCOMPARE(ReadBytes(QStringLiteral("fresh/") + SampleTasksFileName), QByteArray("edited"));

        QDir().mkdir(QStringLiteral("own"));
        // A teacher's own tasks file alone is enough to stop the sample being written.
        WriteBytes(QStringLiteral("own/") + TasksFileName, "[Задание 5, 1 ряд]\n");
        PrepareClassroom(QStringLiteral("own"), installation);
        QVERIFY(!QFileInfo::exists(QStringLiteral("own/") + SampleTasksFileName));

        QDir().mkdir(QStringLiteral("linked"));
        // The link leads nowhere. The test therefore shows that a sample name which is taken, even
        // by something that cannot be followed, is left in place.
        QVERIFY(QFile::link(QStringLiteral("/nowhere/x.txt"), QStringLiteral("linked/") + SampleTasksFileName));
        PrepareClassroom(QStringLiteral("linked"), installation);
        QCOMPARE(QFileInfo(QStringLiteral("linked/") + SampleTasksFileName).symLinkTarget(), QStringLiteral("/nowhere/x.txt"));
    }

    // Later starts renew every link, wherever it pointed, and keep what the teacher put there:
    // own pictures (even a broken link named like one), row score files, other files.
    void laterStartRenewsLinksAndKeepsTheTeachersFiles()
    {
        WorkDir dir;
        const Installation installation = FakeInstallation();
        QDir().mkdir(QStringLiteral("class"));
        // Both programs start as links to other targets: one stale, one to a real but different
        // program. Both must be renewed.
        QVERIFY(QFile::link(QStringLiteral("/old/version/marathon"), QStringLiteral("class/marathon")));
        QVERIFY(QFile::link(QStringLiteral("/usr/bin/true"), QStringLiteral("class/Пирамида2")));
        WriteBytes(QStringLiteral("class/1.bmp"), "the teacher's own lot");
        // A broken link named like a lot counts as the teacher's picture and must not be replaced
        // by the sample.
        QVERIFY(QFile::link(QStringLiteral("/media/usb/lot2.bmp"), QStringLiteral("class/2.bmp")));
        // A row score file with CRLF lines and a negative count must survive byte for byte.
        WriteBytes(QStringLiteral("class/1.txt"), "3\r\n-1\r\n");
        WriteBytes(QStringLiteral("class/notes.odt"), "lesson plan");

        // Two starts in a row check that renewing links which are already right also works and
        // leaves nothing behind.
        PrepareClassroom(QStringLiteral("class"), installation);
        PrepareClassroom(QStringLiteral("class"), installation);

        QCOMPARE(QFileInfo(QStringLiteral("class/marathon")).symLinkTarget(),
                 Absolute(QStringLiteral("installed/programs/marathon")));
        QCOMPARE(QFileInfo(QStringLiteral("class/Пирамида2")).symLinkTarget(),
                 Absolute(QStringLiteral("installed/programs/Пирамида2")));
        QCOMPARE(ReadBytes(QStringLiteral("class/1.bmp")), QByteArray("the teacher's own lot"));
        QCOMPARE(QFileInfo(QStringLiteral("class/2.bmp")).symLinkTarget(),
                 QStringLiteral("/media/usb/lot2.bmp"));
        // 3.bmp was absent, so only it gets the sample copy.
        QCOMPARE(ReadBytes(QStringLiteral("class/3.bmp")), QByteArray("sample lot 3"));
        QCOMPARE(ReadBytes(QStringLiteral("class/1.txt")), QByteArray("3\r\n-1\r\n"));
        QCOMPARE(ReadBytes(QStringLiteral("class/notes.odt")), QByteArray("lesson plan"));
        // The spare names the links are made under never stay behind.
        QCOMPARE(Listing(QStringLiteral("class")).filter(QStringLiteral(".marathon-link")), QStringList());
    }

    // A folder's name comes as bytes: one that is not UTF-8 would reach the file system as a
    // different name (with U+FFFD in it), so it is refused; every real name goes through exactly.
    void classroomFolderNamesAreTakenExactly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        // In each row, the bytes of the name must come back unchanged from an accepted name, or
        // the name must be refused.
        QTest::newRow("cyrillic") << QByteArray("/srv/Марафон 7Б") << true;
        // The encoded replacement character itself is accepted. A refusal therefore cannot come
        // from simply finding U+FFFD in the decoded name.
        QTest::newRow("a replacement character of its own") << QByteArray("/srv/\xEF\xBF\xBD класс") << true;
        QTest::newRow("a latin-1 byte") << QByteArray("/srv/\xC9l\xE8ves") << false;
        QTest::newRow("windows-1251") << QByteArray("/srv/\xCC\xE0\xF0\xE0\xF4\xEE\xED") << false;
        // A lead byte with no continuation byte after it.
        QTest::newRow("a cut sequence at the end") << QByteArray("/srv/\xD0") << false;
        QTest::newRow("an overlong slash") << QByteArray("/srv/\xC0\xAF" "etc") << false;
    }
    void classroomFolderNamesAreTakenExactly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        try {
            // The second argument names where the bytes came from; the refusal must repeat it, as
            // checked below.
            const QString folder = NamedClassroomFolder(bytes, QStringLiteral("переменной MARATHON_CLASSROOM"));
            QVERIFY2(taken, qPrintable(folder));
            // The accepted name must round-trip through QFile::encodeName to exactly the bytes
            // given.
            QCOMPARE(QFile::encodeName(folder), bytes);
        } catch (const Failure& failure) {
            QVERIFY2(!taken, qPrintable(failure.description()));
            QVERIFY2(failure.description().contains(QStringLiteral("переменной MARATHON_CLASSROOM"))
                         && failure.description().contains(QStringLiteral("UTF-8")),
                     qPrintable(failure.description()));
        }
    }

    void unusableFolderIsRefusedAndLeftAsItWas_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        // Each reason is a fragment of the refusal text that names what stands in the way.
        QTest::newRow("a file where the folder should be")
            << QStringLiteral("taken") << QStringLiteral("находится файл, а не папка");
        QTest::newRow("a link that leads nowhere")
            << QStringLiteral("dangling") << QStringLiteral("ссылка на то, чего нет");
        // The parent "taken" is a regular file, so the folder cannot be made under it.
        QTest::newRow("a file on the way to the folder")
            << QStringLiteral("taken/Марафон") << QStringLiteral("проходит через файл");
        QTest::newRow("a teacher's file named like a program")
            << QStringLiteral("own_program") << QStringLiteral("«Пирамида2», и это не ссылка");
        QTest::newRow("a folder named like a program")
            << QStringLiteral("folder_program") << QStringLiteral("«marathon», и это не ссылка");
    }

    // Nothing is removed to make room: the teacher is told what stands in the way.
    void unusableFolderIsRefusedAndLeftAsItWas()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        WorkDir dir;
        const Installation installation = FakeInstallation();
        // Every row sets up all the obstacles, so each refusal is checked against the same
        // surroundings.
        WriteBytes(QStringLiteral("taken"), "not a folder");
        QVERIFY(QFile::link(QStringLiteral("nowhere/at/all"), QStringLiteral("dangling")));
        QDir().mkdir(QStringLiteral("own_program"));
        WriteBytes(QStringLiteral("own_program/Пирамида2"), "a teacher's own program");
        QDir().mkpath(QStringLiteral("folder_program/marathon"));
        // For a name that is no folder, the second listing is empty and must stay empty. That
        // means nothing was created under it.
        const QStringList before = Listing(QStringLiteral(".")) + Listing(folder);

        const QString failure = PrepareFailure(folder, installation);

        QVERIFY2(failure.contains(reason), qPrintable(failure));
        QCOMPARE(Listing(QStringLiteral(".")) + Listing(folder), before);
        // The contents are compared as well, since Listing shows only sizes.
        QCOMPARE(ReadBytes(QStringLiteral("own_program/Пирамида2")), QByteArray("a teacher's own program"));
    }

    // Run as root, permission bits stop nothing; sysfs refuses even root a new entry.
    void folderThatRefusesWritingIsReported()
    {
        // Skipped where sysfs is not mounted, because the test relies on /sys refusing new
        // entries.
        if (!QFileInfo(QStringLiteral("/sys/kernel")).isDir())
            QSKIP("no sysfs mounted here");
        WorkDir dir;
        // "/sys" exists and is a folder, so the failure must come while making entries. The
        // message starts with the fixed prefix and the folder name in guillemets.
        const QString failure = PrepareFailure(QStringLiteral("/sys"), FakeInstallation());
        QVERIFY2(failure.startsWith(QStringLiteral("Не удалось подготовить папку класса «/sys»: ")),
                 qPrintable(failure));
    }

    // A broken installation is named as such, before anything is made or changed: the folder
    // is not even created.
    void brokenInstallationIsReportedBeforeAnyChange_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        // "Паровоз3" is added to the program list without any file, so the installation names a
        // program that is not there.
        QTest::newRow("program, folder there") << "program" << "class" << QStringLiteral("«Паровоз3» не установлена");
        QTest::newRow("program, folder new") << "program" << "new/class" << QStringLiteral("«Паровоз3» не установлена");
        // Here 2.bmp is removed from the installed lots instead.
        QTest::newRow("sample lot, folder new") << "lot" << "new/class" << QStringLiteral("Нет картинки жребия");
    }
    void brokenInstallationIsReportedBeforeAnyChange()
    {
        QFETCH(QString, missing);
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        WorkDir dir;
        Installation installation = FakeInstallation();
        if (missing == "program")
            installation.programs << QStringLiteral("Паровоз3");
        else
            QVERIFY(QFile::remove(QStringLiteral("installed/lots/2.bmp")));
        // "class" exists in every row. The "folder there" row prepares it, and every row then
        // checks that it stays empty.
        QDir().mkdir(QStringLiteral("class"));
        const QStringList before = Listing(QStringLiteral("."));

        const QString failure = PrepareFailure(folder, installation);

        QVERIFY2(failure.contains(reason), qPrintable(failure));
        // No "new" folder may appear, and "class" must stay empty: the installation is checked
        // before anything is made.
        QCOMPARE(Listing(QStringLiteral(".")), before);
        QCOMPARE(Listing(QStringLiteral("class")), QStringList());
    }

    // The folder prepared is the one marathon is started in: the system's own name for it,
    // whatever ".." (through a folder that does not exist) or link the given name holds.
    void preparedFolderIsTheRealOne_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("real");
        QTest::newRow("plain name") << "class" << "class";
        QTest::newRow("through a missing folder and back") << "missing/../class" << "class";
        QTest::newRow("link to a shared folder") << "shared link" << "shared";
    }
    void preparedFolderIsTheRealOne()
    {
        QFETCH(QString, given);
        QFETCH(QString, real);
        WorkDir dir;
        const Installation installation = FakeInstallation();
        QDir().mkdir(QStringLiteral("shared"));
        // The link's target is relative and its name has a space, so both are covered by the
        // resolving.
        QVERIFY(QFile::link(QStringLiteral("shared"), QStringLiteral("shared link")));

        const QString prepared = PrepareClassroom(given, installation);

        // canonicalFilePath resolves the link and any "..", so the returned path must be the
        // system's absolute name of the real folder.
        QCOMPARE(prepared, QFileInfo(real).canonicalFilePath());
        // Entering the returned folder and finding a program link and a copied lot there confirms
        // the work was done in that folder.
        QVERIFY(QDir::setCurrent(prepared));
        QVERIFY(QFileInfo(QStringLiteral("Пирамида2")).isSymLink());
        QCOMPARE(ReadBytes(QStringLiteral("3.bmp")), QByteArray("sample lot 3"));
        // Going back to the work directory keeps later relative paths and the WorkDir cleanup
        // pointing at the right place.
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(!QFileInfo::exists(QStringLiteral("missing")));
    }

    // The classroom lands in the documents folder the desktop names, as xdg-user-dir
    // DOCUMENTS finds it: the settings file's line over the environment's variable, either over
    // ~/Documents; "$HOME/" is the home, a relative name no answer. "~" stands for HOME here.
    void defaultClassroomIsInTheDesktopsDocumentsFolder_data()
    {
        // Each row gives the settings file's bytes, the variable's value, and the documents folder
        // that should win.
        QTest::addColumn<QByteArray>("file");     // user-dirs.dirs; "-" when there is none
        QTest::addColumn<QByteArray>("variable"); // XDG_DOCUMENTS_DIR; "-" when unset
        QTest::addColumn<QString>("documents");
        const QByteArray none("-");
        QTest::newRow("neither") << none << none << "~/Documents";
        QTest::newRow("file only") << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n")
                                   << none << "~/Docs";
        QTest::newRow("variable only") << none << QByteArray("/srv/class docs") << "/srv/class docs";
        QTest::newRow("variable only, a file without the line")
            << QByteArray("XDG_MUSIC_DIR=\"$HOME/Music\"\n") << QByteArray("/srv/docs") << "/srv/docs";
        QTest::newRow("both: the file wins") << QByteArray("XDG_DOCUMENTS_DIR=\"/mnt/school\"\n")
                                             << QByteArray("/srv/docs") << "/mnt/school";
        QTest::newRow("a Russian name in the file")
            << QByteArray("# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n") << none
            << "~/Документы";
        QTest::newRow("a Russian name in the variable") << none << QByteArray("~/Документы") << "~/Документы";
        QTest::newRow("the variable with $HOME") << none << QByteArray("$HOME/Документы") << "~/Документы";
        // Of two lines for the same key, the later one counts.
        QTest::newRow("the last line of the file stands")
            << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/old\"\nXDG_DOCUMENTS_DIR=\"$HOME/new\"\n") << none << "~/new";
        // A relative value is skipped, so the answer falls back to ~/Documents.
        QTest::newRow("a relative variable is no answer") << none << QByteArray("Документы") << "~/Documents";
        QTest::newRow("an empty variable is no answer") << none << QByteArray("") << "~/Documents";
        QTest::newRow("a variable not in UTF-8 is no answer") << none << QByteArray("/srv/\xc4\xee\xea") << "~/Documents";
        // A relative line in the file gives way to the variable rather than ending the search.
        QTest::newRow("a relative line gives way to the variable")
            << QByteArray("XDG_DOCUMENTS_DIR=\"docs\"\n") << QByteArray("/srv/docs") << "/srv/docs";
    }
    void defaultClassroomIsInTheDesktopsDocumentsFolder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, variable);
        QFETCH(QString, documents);
        WorkDir dir;
        // A fake home inside the work directory, so the real user's settings are never read.
        const QString home = dir.path() + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(home + QStringLiteral("/config")));
        if (file != "-")
            WriteBytes(home + QStringLiteral("/config/user-dirs.dirs"), file);
        const QList<QByteArray> names{"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"};
        QList<QByteArray> saved;
        // A null QByteArray marks a variable that was unset, so it is unset again afterwards
        // rather than set to empty.
        for (const QByteArray& name : names)
            saved << (qEnvironmentVariableIsSet(name.constData()) ? qgetenv(name.constData()) : QByteArray());
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
        if (variable == "-")
            qunsetenv("XDG_DOCUMENTS_DIR");
        else
            qputenv("XDG_DOCUMENTS_DIR", QByteArray(variable).replace("~", QFile::encodeName(home)));
        QString folder;
        // A Failure becomes the compared string, so a wrong refusal shows its message in the
        // failing comparison.
        try {
            folder = DefaultClassroomFolder();
        } catch (const Failure& failure) {
            folder = failure.description();
        }
        // The environment is restored before QCOMPARE, because a failing comparison returns from
        // the slot and would otherwise leave it changed.
        for (int i = 0; i < names.size(); ++i) {
            if (saved[i].isNull())
                qunsetenv(names[i].constData());
            else
                qputenv(names[i].constData(), saved[i]);
        }
        // For example, "~/Docs" becomes the fake home plus "/Docs/Марафон".
        QCOMPARE(folder, QString(documents).replace(u'~', home) + QStringLiteral("/Марафон"));
    }

    // Without a home Qt would put the documents folder at the root of the file system.
    void noHomeIsRefusedWithTheWayOut_data()
    {
        QTest::addColumn<bool>("unset");
        QTest::newRow("HOME unset") << true;
        QTest::newRow("HOME empty") << false;
    }
    void noHomeIsRefusedWithTheWayOut()
    {
        QFETCH(bool, unset);
        // The old value is put back right after the call, before the check can return from the
        // slot.
        const QByteArray home = qgetenv("HOME");
        if (unset)
            qunsetenv("HOME");
        else
            qputenv("HOME", QByteArray());
        QString failure;
        try {
            DefaultClassroomFolder();
        } catch (const Failure& refusal) {
            failure = refusal.description();
        }
        qputenv("HOME", home);
        // The refusal must name HOME and the way out, the --classroom option.
        QVERIFY2(failure.contains(QStringLiteral("HOME")) && failure.contains(QStringLiteral("marathon --classroom")),
                 qPrintable(failure));
    }

    // In a folder shared by everyone (sticky, like /tmp) a link another user planted under a
    // program's name cannot be replaced; the refusal names it. Planting as another user needs
    // root.
    void plantedLinkInASharedFolderIsNamed()
    {
        // Planting a link owned by one user and then acting as another needs root.
        if (::geteuid() != 0)
            QSKIP("only root can plant a link as another user");
        WorkDir dir;
        const Installation installation = FakeInstallation();
        // The work directory must be searchable by the other user, or the child could not reach
        // "shared" at all.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        QVERIFY(QDir().mkdir(QStringLiteral("shared")));
        // 01777 is world-writable with the sticky bit set, so a user may replace only entries they
        // own. The root-owned link below is one they do not own.
        QCOMPARE(::chmod("shared", 01777), 0);
        QVERIFY(QFile::link(QStringLiteral("/usr/bin/true"), QStringLiteral("shared/Пирамида2")));

        // The pipe carries the child's failure text back to the parent.
        int channel[2];
        QCOMPARE(::pipe(channel), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            // The result stays 1 unless the ids were dropped and the whole text was written.
            int result = 1;
            // The group is changed first, because after setuid drops root the process may no
            // longer change its group.
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                const QByteArray failure = PrepareFailure(QStringLiteral("shared"), installation).toUtf8();
                result = ::write(channel[1], failure.constData(), size_t(failure.size())) == failure.size() ? 0 : 1;
            }
            ::_exit(result);
        }
        ::close(channel[1]);
        // The read loop ends at end of file. That comes only because the parent closed its own
        // write end and the child has exited.
        QByteArray said;
        char buffer[512];
        for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        ::close(channel[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The child must have exited normally with 0, so the ids really were dropped and the text
        // fully sent.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        const QString failure = QString::fromUtf8(said);
        QVERIFY2(failure.contains(QStringLiteral("«Пирамида2» — доступ запрещён")), qPrintable(failure));
        // The planted link must still point where it did.
        QCOMPARE(QFileInfo(QStringLiteral("shared/Пирамида2")).symLinkTarget(), QStringLiteral("/usr/bin/true"));
        // No spare ".marathon-link" entry may be left in the shared folder.
        QCOMPARE(Listing(QStringLiteral("shared")).filter(QStringLiteral(".marathon-link")), QStringList());
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(ClassroomTest)
#include "tst_classroom.moc"
