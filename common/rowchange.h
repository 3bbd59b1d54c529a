#pragma once

#include "rowfile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// A change of all three row files at once (a start emptying them, a restore writing an archived
// marathon back) is made whole even when it is cut short by a kill, a power cut or a failing
// disk. Before the first file changes, the change is noted in a small file in the classroom
// folder, written and flushed; it is removed once the last file is done. Whoever next uses the
// row files under their locks and finds the note finishes the change first, from the archived
// copy, which is whole by then: the rows never hold the scores of two marathons.

// The note's name in the classroom folder.
inline const QString RowChangeNote = QStringLiteral(".незаконченное изменение файлов рядов");

struct RowChange {
    enum class Kind { Empty, Restore };
    Kind kind = Kind::Empty;
    // The archived copy of the rows, a folder below the classroom folder ("Архив марафонов/
    // 2026-12-17 10.15.42"); empty when there is none.
    QString copy;
    // Empty: each row's size before the emptying; Restore: the size each row gets back.
    std::array<qint64, 3> sizes {};
    bool operator==(const RowChange&) const = default;
};

// The change under way, as its note says; none when there is no note, or when the note is cut
// short (it is flushed before any row changes, so nothing changed yet).
std::optional<RowChange> PendingRowChange();

// Notes the change, flushed to disk, before a row changes. Throws Failure, with nothing changed.
void NoteRowChange(const RowChange& change);

// Removes the note once the change is whole. A note that cannot be removed is finished again,
// harmlessly, by the next use.
void EndRowChange();

// Finishes change on the three row files, held open for reading and writing under their
// exclusive locks, and removes its note. An emptying empties every row no larger than it was
// before; a restore writes back every row that holds a beginning of its copy, and with its copy
// gone empties them again instead. Rows holding anything else are left alone. Throws Failure
// with the note kept, so the next use tries again.
void FinishRowChange(const RowChange& change, std::array<RowFile, 3>& files);

// For a program that uses one row file: when a change is under way, takes the three files in
// order, finishes it and lets them go. Throws Failure.
void FinishAnyRowChange();

// The bytes of one row in an archived copy; a missing file is an empty row. Throws Failure.
QByteArray ReadCopiedRow(const QString& copy, int row);

// Writes bytes back into a row held open and locked, from its beginning, flushed to disk;
// 0 or the errno of the step that failed.
int RewriteRow(RowFile& file, const QByteArray& bytes);
