#include "commandline.h"

#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

} // namespace

QString UsageText(const QString& program, const QString& about)
{
    return QStringLiteral("Использование: %1 [ПАРАМЕТР]\n%2\n\n"
                          "  -h, --help     эта справка\n"
                          "      --version  версия программы\n")
        .arg(program, about);
}

ProgramCommandLine::ProgramCommandLine(QString usage)
    : usage(std::move(usage)),
      help({QStringLiteral("h"), QStringLiteral("help")}, QString()),
      version(QStringLiteral("version"), QString())
{
    parser.addOption(help);
    parser.addOption(version);
}

void ProgramCommandLine::addOption(const QCommandLineOption& option)
{
    parser.addOption(option);
}

std::optional<int> ProgramCommandLine::answer(int argc, char** argv)
{
    // Read by hand rather than through a QCoreApplication: no application object may exist yet,
    // since the program's QApplication comes after and needs a display the answer does not.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("marathon");

    // Qt's own texts of the parser are English: every line a teacher reads is written here.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString what = !unknown.isEmpty()
            ? QStringLiteral("неизвестный параметр «%1»").arg(unknown.first())
            : parser.positionalArguments().isEmpty()
                // The parser stops only at an option whose value is missing, always the last word.
                ? QStringLiteral("после «%1» нужно значение").arg(arguments.last())
                : QStringLiteral("лишние параметры: %1").arg(parser.positionalArguments().join(QLatin1Char(' ')));
        Print(stderr, QStringLiteral("%1: %2; см. %1 --help\n").arg(name, what));
        return 2;
    }
    if (parser.isSet(help)) {
        Print(stdout, usage);
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(name, QStringLiteral(MARATHON_VERSION)));
        return 0;
    }
    return std::nullopt;
}

std::optional<int> AnswerCommandLine(int argc, char** argv, const QString& usage)
{
    return ProgramCommandLine(usage).answer(argc, argv);
}
