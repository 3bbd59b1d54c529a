#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <optional>

// The command line every classroom program shares: --help prints the program's Russian usage
// text, --version its version, and an unknown option or a stray word ends it with status 2 and
// one Russian line, all before any window system is asked for (so it works over ssh too).
// A program with options of its own adds them before answer() and reads them after.
class ProgramCommandLine {
public:
    // The usage text is the program's whole answer to --help, options included.
    explicit ProgramCommandLine(QString usage);

    void addOption(const QCommandLineOption& option);

    // Reads argv. Returns the status to end the program with when the command line was all it
    // had to do (help, version, a mistake), nothing when the program goes on.
    std::optional<int> answer(int argc, char** argv);

    bool isSet(const QCommandLineOption& option) const { return parser.isSet(option); }
    QString value(const QCommandLineOption& option) const { return parser.value(option); }
    // The name the program was started by, as it is used in its messages.
    QString programName() const { return name; }

private:
    QString usage;
    QString name;
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;
};

// The usage text of a program with no options but the two every program has: its first line,
// what it is about (one paragraph, lines already broken) and the two options.
QString UsageText(const QString& program, const QString& about);

// The whole command line of a program without options of its own (see answer()).
std::optional<int> AnswerCommandLine(int argc, char** argv, const QString& usage);
