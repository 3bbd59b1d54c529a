/*
 * Adds a Ctrl+Z window shortcut that brings back the newest archived marathon's scores into the
 * row files. UndoStart finds that marathon with MarathonToUndo and reads its three archived files
 * and the three current row files. It refuses when any current file holds bytes: either they
 * already equal the archive, or new scores have been written. Otherwise it asks for confirmation
 * before RestoreRowFiles, all inside Guarded.
 */
#include "undostart.h"

#include "archive.h"
#include "guard.h"
#include "rowfilesnews.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

void AddUndoStart(QWidget* screen)
{
    // A window shortcut: these screens have no text field, so it takes no key from anyone.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), screen);
    shortcut->setObjectName(QStringLiteral("UndoStart"));
    shortcut->setContext(Qt::WindowShortcut);
    // The screen is the connection's context, so the connection ends with the screen.
    QObject::connect(shortcut, &QShortcut::activated, screen, [screen] { UndoStart(screen); });
}

void UndoStart(QWidget* owner)
{
    Guarded(owner, [owner] {
        const std::optional<QString> undone = MarathonToUndo();
        if (!undone) {
            ActiveDialogs().message(owner, QStringLiteral("В архиве «%1» нет ни одного марафона: возвращать нечего.")
                                         .arg(ArchiveFolder));
            return;
        }
        const QString marathon = *undone;
        const std::array<QByteArray, 3> archived = ReadArchivedMarathon(marathon);
        const std::array<QByteArray, 3> now = ReadRowFilesNow();
        // The first non-empty row file: if only row 2 holds bytes, recorded - begin is 1 and the
        // message names RowScoreFileName(2).
        const auto recorded = std::find_if(now.begin(), now.end(), [](const QByteArray& row) { return !row.isEmpty(); });
        if (recorded != now.end()) {
            if (now == archived) {
                ActiveDialogs().message(owner, QStringLiteral("Марафон «%1» уже возвращён: его баллы в файлах рядов.").arg(marathon));
                return;
            }
            const QString file = RowScoreFileName(int(recorded - now.begin()) + 1);
            ActiveDialogs().message(owner, QStringLiteral("Прошлый марафон не возвращён: после начала нового марафона в файл «%1» "
                                                    "уже записаны баллы. Если вернуть прежний, баллы двух марафонов "
                                                    "смешаются. Его файлы лежат в папке «%2/%3».")
                                         .arg(file, ArchiveFolder, marathon));
            return;
        }
        // Reached only when all three current row files are empty.
        if (!ActiveDialogs().question(owner, QStringLiteral("Вернуть баллы прошлого марафона («%1») в файлы рядов?\n"
                                                      "Сейчас файлы рядов пусты: в них будут записаны сохранённые баллы.")
                                           .arg(marathon)))
            return;
        RestoreRowFiles(archived, marathon);
        ActiveDialogs().message(owner, QStringLiteral("Баллы марафона «%1» возвращены в файлы рядов.").arg(marathon));
    });
    // Outside the guarded block, so it is called also on the paths that return without restoring.
    TellRowFilesRewritten();
}
