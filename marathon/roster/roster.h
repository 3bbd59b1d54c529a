#pragma once

#include "failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The class: the pupils of the three rows of desks, as the teacher keeps them in a plain text
// file of the classroom folder and edits them on the main page. These are the file's rules,
// without a window: what it may hold, how it is read and the one form it is written in.
//
//     1 ряд
//     Иванов Иван
//     Петрова Мария
//
//     2 ряд
//     ...
//
// A row starts at its header ("1 ряд", "Ряд 1", with any case, blanks and a colon); each
// non-empty line after it is one name; a line starting with "#" is a comment. One line
// "Класс: 9А" anywhere names the class's group code.

inline const QString RosterFileName = QStringLiteral("Список класса.txt");
inline constexpr int RosterRows = 3;
inline constexpr int MaxNamesInRow = 40;
inline constexpr int MaxNameLength = 80;
// The group code stands in a small label of the main page's banner.
inline constexpr int MaxGroupLength = 12;
// A class list is a few kilobytes; anything larger is some other file.
inline constexpr qint64 RosterFileLimit = 64 * 1024;

struct Roster {
    std::array<QStringList, RosterRows> rows;
    // The class's own group code from a line "Класс: 9А", shown on the main page; empty without it.
    QString group;
    bool operator==(const Roster&) const = default;
};

// One pupil as a list on the main page shows them.
struct ShownPupil {
    QString name;
    bool ticked = false;
    bool operator==(const ShownPupil&) const = default;
};
using ShownRoster = std::array<QList<ShownPupil>, RosterRows>;

// The names the lists show until a teacher keeps a class of their own.
Roster SampleRoster();

// A roster file that cannot be read, refused as a whole: the 1-based line at fault (0 for the
// file as a whole) and what is wrong with it, in Russian.
class RosterRefused : public Failure {
public:
    RosterRefused(int line, const QString& problem);
    int line() const noexcept { return line_; }

private:
    int line_;
};

// Why a file over RosterFileLimit is refused.
QString TooLargeForRoster();

// The file's text: UTF-8 with or without a byte-order mark, or else Windows-1251, which a
// Russian Windows editor saves as "ANSI".
QString DecodeRosterText(const QByteArray& bytes);

// The three lists a roster file holds. Throws RosterRefused for a file over RosterFileLimit,
// one without any row header, a longer list or name than the limits allow, a name before the
// first header, a row headed twice, a row number other than 1 to 3, or a line that is not text.
Roster ParseRoster(const QByteArray& bytes);

// The roster as the program writes it: UTF-8 with a byte-order mark and CR LF line ends, so
// Notepad on any Windows and every Linux editor show it right; it parses back to roster.
QByteArray RosterText(const Roster& roster);

// A name as typed: tabs become blanks, blanks around it go.
QString NormalizedName(const QString& typed);

// A name too long for its line, as a class register writes it: the surname (the first word)
// whole and the other words as initials, "Абрамова-Вишневецкая Анна-Мария Андреевна" as
// "Абрамова-Вишневецкая А.-М. А.". A one-word name has no shorter form and is returned as it is.
QString ShortName(const QString& name);

// Why a normalised name cannot be kept as it would read back from the file (a comment, a row
// header, too long, a control character, empty); an empty text when it can.
QString NameProblem(const QString& name);

// The ticks of a row's new names: a name takes the tick of the same name before, the k-th of
// equal names the k-th one's; a name new to the row starts unticked.
QList<bool> TicksFollowingNames(const QList<ShownPupil>& before, const QStringList& after);
