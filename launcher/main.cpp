// The marathon on the PATH: it gets a classroom folder ready and becomes the real marathon there,
// since the ten programs find each other and the row score files only in their working folder.

#include "classroom.h"
#include "commandline.h"
#include "failure.h"
#include "layout.h"
#include "qttranslations.h"
#include "tasks_file.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

const QString Title = QStringLiteral("Марафон");

const char* const Help =
    "Использование: marathon [--classroom ПАПКА] | --write-tasks ФАЙЛ\n"
    "Готовит папку класса и запускает в ней марафон: делает в папке ссылки на десять\n"
    "программ марафона и кладёт примеры картинок жребия, если их там ещё нет.\n"
    "Картинки и файлы очков рядов, которые уже есть в папке, не трогаются.\n"
    "\n"
    "  -c, --classroom ПАПКА  папка класса, например общая для всего класса;\n"
    "                         без параметра это папка из переменной MARATHON_CLASSROOM\n"
    "                         или папка «Марафон» в папке документов\n"
    "      --write-tasks ФАЙЛ записать образец файла заданий «Задания марафона.txt»\n"
    "                         (встроенные задания с пояснениями) в ФАЙЛ и выйти\n"
    "  -h, --help             эта справка\n"
    "      --version          версия программы\n";

QString InstalledFolder(const char* relative)
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(relative)));
}

Installation ThisInstallation()
{
    Installation installation{InstalledFolder(ProgramsFolder), InstalledFolder(LotsFolder), {}};
    for (const char* program : Programs)
        installation.programs << QString::fromUtf8(program);
    return installation;
}

// The option wins over the environment, which wins over the documents folder.
QString ChosenFolder(const ProgramCommandLine& parser, const QCommandLineOption& option, int argc, char** argv)
{
    if (parser.isSet(option)) {
        // An empty name would quietly make the current folder the classroom.
        if (parser.value(option).isEmpty())
            throw Failure(QStringLiteral("Папка класса не указана: после --classroom нужно имя папки."));
        // The parser has the arguments as text already; the folder's name is the only one that
        // may be any bytes, so any argument that is not UTF-8 is the folder's.
        for (int i = 1; i < argc; ++i)
            NamedClassroomFolder(QByteArray(argv[i]), QStringLiteral("параметре --classroom"));
        return parser.value(option);
    }
    const QString shared = NamedClassroomFolder(qgetenv("MARATHON_CLASSROOM"), QStringLiteral("переменной MARATHON_CLASSROOM"));
    return shared.isEmpty() ? DefaultClassroomFolder() : shared;
}

// Only returns on failure.
void StartMarathon(const QString& folder, const Installation& installation)
{
    if (::chdir(QFile::encodeName(folder).constData()) != 0)
        throw Failure(QStringLiteral("Не удалось перейти в папку класса «%1»: %2.")
                          .arg(QDir::toNativeSeparators(folder), SystemReason(errno)));
    qputenv("PWD", QFile::encodeName(QDir::currentPath()));
    const QByteArray program =
        QFile::encodeName(QDir(installation.programsFolder).filePath(QString::fromUtf8(MainProgram)));
    char* const arguments[] = {const_cast<char*>(MainProgram), nullptr};
    ::execv(program.constData(), arguments);
    throw Failure(QStringLiteral("Не удалось запустить программу «%1»: %2.")
                      .arg(QString::fromUtf8(MainProgram), SystemReason(errno)));
}

// A box nobody could see would wait for ever: without a screen the terminal gets the text only.
bool CanShowBox()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith(QLatin1String("offscreen")) || platform.startsWith(QLatin1String("minimal")))
        return false;
    return !platform.isEmpty() || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// While the box is being put up, the reason is already on the terminal: Qt's own words (English)
// are not wanted there, and a display that cannot be opened, which Qt treats as fatal, ends
// the launcher with the failure's status instead of an abort.
void QuietUntilShown(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg)
        ::_exit(1);
}

int Report(const QString& text, int argc, char** argv)
{
    std::fprintf(stderr, "marathon: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
    if (CanShowBox()) {
        const QtMessageHandler previous = qInstallMessageHandler(&QuietUntilShown);
        QApplication app(argc, argv);
        qInstallMessageHandler(previous);
        LoadQtTranslations();
        QMessageBox::critical(nullptr, Title, text);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The launcher's own option besides the two every program answers.
    const QCommandLineOption folderOption({QStringLiteral("c"), QStringLiteral("classroom")},
                                          QString(), QStringLiteral("папка"));
    ProgramCommandLine commandLine(QString::fromUtf8(Help));
    const QCommandLineOption tasksOption(QStringLiteral("write-tasks"), QString(), QStringLiteral("файл"));
    commandLine.addOption(folderOption);
    commandLine.addOption(tasksOption);
    if (const std::optional<int> status = commandLine.answer(argc, argv))
        return *status;
    QString failure;
    {
        QCoreApplication app(argc, argv);
        try {
            if (commandLine.isSet(tasksOption)) {
                WriteTasksTemplate(commandLine.value(tasksOption), true);
                std::printf("%s\n", QStringLiteral("Образец заданий записан в «%1».")
                                         .arg(commandLine.value(tasksOption))
                                         .toUtf8()
                                         .constData());
                return 0;
            }
            const Installation installation = ThisInstallation();
            StartMarathon(PrepareClassroom(ChosenFolder(commandLine, folderOption, argc, argv), installation), installation);
        } catch (const Failure& reason) {
            failure = reason.description();
        }
    }
    return Report(failure, argc, argv);
}
