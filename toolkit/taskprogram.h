#pragma once

#include "application.h"
#include "commandline.h"
#include "handover.h"

#include <QApplication>
#include <QString>
#include <optional>

// How each of the nine task programs starts, in this order for its start-up time: the command
// line answered before any window system is opened, the font configuration read early, then
// its window made by make (a std::unique_ptr to it) once the application is up, and shown as
// marathon handed it over. program is its name ("Пирамида2"), task what it is for its row, in
// the words of its usage text.
template <typename MakeWindow>
int RunTaskProgram(int argc, char** argv, int row, const QString& program, const QString& task, MakeWindow make)
{
    const QString about =
        task + QStringLiteral("Кнопка завершения дописывает очки ряда в файл «%1.txt» текущей папки (папки класса).")
                   .arg(row);
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, UsageText(program, about)))
        return *status;

    EndPlainlyWithoutDisplay();
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();

    const auto window = make();
    ShowTaskWindow(*window);
    return app.exec();
}
