// The marathon on the PATH: it gets a classroom folder ready and becomes the real marathon there,
// since the ten programs find each other and the row score files only in their working folder.

#include "classroom.h"
#include "failure.h"
#include "layout.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

const QString kTitle = QStringLiteral("Марафон");

QString InstalledFolder(const char* relative)
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(relative)));
}

Installation ThisInstallation()
{
    Installation installation{InstalledFolder(kProgramsFolder), InstalledFolder(kLotsFolder), {}};
    for (const char* program : kPrograms)
        installation.programs << QString::fromUtf8(program);
    return installation;
}

// The option wins over the environment, which wins over the documents folder.
QString ChosenFolder(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    if (parser.isSet(option))
        return parser.value(option);
    const QString shared = qEnvironmentVariable("MARATHON_CLASSROOM");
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
        QFile::encodeName(QDir(installation.programsFolder).filePath(QString::fromUtf8(kMainProgram)));
    char* const arguments[] = {const_cast<char*>(kMainProgram), nullptr};
    ::execv(program.constData(), arguments);
    throw Failure(QStringLiteral("Не удалось запустить программу «%1»: %2.")
                      .arg(QString::fromUtf8(kMainProgram), SystemReason(errno)));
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

int Report(const QString& text, int argc, char** argv)
{
    std::fprintf(stderr, "marathon: %s\n", text.toUtf8().constData());
    if (CanShowBox()) {
        QApplication app(argc, argv);
        QMessageBox::critical(nullptr, kTitle, text);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QString failure;
    {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationVersion(QString::fromUtf8(kVersion));
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QStringLiteral("Готовит папку класса (ссылки на программы марафона, картинки жребия) "
                           "и запускает в ней marathon.\nБез параметра это папка «Марафон» в "
                           "папке документов или папка из переменной MARATHON_CLASSROOM."));
        const QCommandLineOption folderOption({QStringLiteral("c"), QStringLiteral("classroom")},
                                              QStringLiteral("Папка класса."),
                                              QStringLiteral("папка"));
        const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                            QStringLiteral("Показать эту справку."));
        const QCommandLineOption versionOption(QStringLiteral("version"),
                                               QStringLiteral("Показать версию."));
        parser.addOptions({folderOption, helpOption, versionOption});
        if (!parser.parse(QCoreApplication::arguments())) {
            std::fprintf(stderr, "marathon: %s\n", parser.errorText().toUtf8().constData());
            return 2;
        }
        if (parser.isSet(helpOption)) {
            std::fputs(parser.helpText().toUtf8().constData(), stdout);
            return 0;
        }
        if (parser.isSet(versionOption)) {
            std::printf("marathon %s\n", kVersion);
            return 0;
        }
        if (!parser.positionalArguments().isEmpty()) {
            std::fputs("marathon: лишние параметры; см. marathon --help\n", stderr);
            return 2;
        }
        try {
            const Installation installation = ThisInstallation();
            const QString folder = ChosenFolder(parser, folderOption);
            PrepareClassroom(folder, installation);
            StartMarathon(folder, installation);
        } catch (const Failure& reason) {
            failure = reason.description();
        }
    }
    return Report(failure, argc, argv);
}
