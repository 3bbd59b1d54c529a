#pragma once

#include "rowchange.h"
#include "scorelines.h"

#include <QString>

#include <array>
#include <sys/types.h>

// One row score file followed as the task programs append to it, for a board that shows the
// row's total all lesson long. A look costs a stat of the name while nothing changes; when the
// file grew, only the new bytes are read; anything else (shrunk, replaced, edited in place)
// reads it again from its beginning. A change the stat cannot tell from growth (a file
// rewritten in place with the same first and last bytes) or cannot see at all (an edit within
// the clock tick of the last write) is caught by one full read once the file has stood still
// for a once-a-second look: once the file stands still, the total and count are what the
// results screen would read from it. The file is never written and never held open between
// looks, and nothing here throws or waits: a file another program is writing (its lock held)
// is left for the next look, and whatever stands under the name in the classroom folder, which
// is not ours, becomes a condition to show. While a change of the three rows cut short waits
// to be finished (rowchange.h), the row shows as finishing it will leave it.

enum class RowCondition {
    Summed,     // total and lines hold
    Missing,    // no file under the name
    NotRegular, // a link, a pipe, a folder, a device
    TooLarge,   // over RowScoreFileLimit
    BadLine,    // the line badLine is not a number; the results would stop there
    Unreadable, // any other failure, errno in error
};

struct RowStanding {
    RowCondition condition = RowCondition::Missing;
    qint32 total = 0;
    qint64 lines = 0;   // the finished tasks: the lines counted
    qint64 badLine = 0; // 1-based, with BadLine
    int error = 0;      // with Unreadable
    bool operator==(const RowStanding&) const = default;
};

// What a board shows in place of a row's total when it has none.
QString ConditionText(const RowStanding& standing);

enum class Look {
    Notice, // something was seen to change
    Settle, // the regular look, once a second
};

class RowFollower {
public:
    explicit RowFollower(int row);

    // Looks at the file and reads what is new; true when the standing changed. A last line
    // without its line end counts once a Settle look finds it has stood unchanged since the
    // Settle look before: a program may still be writing it.
    bool look(Look kind);
    // Forgets what was read, so the next look reads the whole file again.
    void forget();

    const RowStanding& standing() const { return standing_; }
    // Bytes the last look read, to show that a look reads only what is new.
    qint64 lastRead() const { return lastRead_; }
    // Whether the last look found a writer's step under way and left the file for later.
    bool busy() const { return busy_; }

private:
    bool conclude(const RowStanding& before);
    bool showChange(const RowChange& change);
    void drop(RowCondition condition, int error = 0);
    bool read(int fd, const struct stat& info);
    bool readFrom(int fd, qint64 offset);
    bool verify(int fd);
    bool sameBytes(int fd, qint64 offset, const std::array<char, 32>& kept, int size) const;
    void keepTail(const char* p, qsizetype n);
    void restart();

    int row_;
    QString name_;
    // The file as last read: its identity and stamp, and how far it was read.
    bool known_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    qint64 size_ = 0;
    qint64 changedNs_ = 0;
    qint64 modifiedNs_ = 0;
    qint64 offset_ = 0;
    // The last bytes read, compared before reading on from offset_: a file emptied and written
    // again past its old size between two looks is not taken for a grown one.
    std::array<char, 32> tail_ {};
    int tailSize_ = 0;
    // The first bytes, compared too: a file rewritten from its beginning differs there first.
    std::array<char, 32> head_ {};
    int headSize_ = 0;
    // Whether a full read has confirmed what was read since the file last changed.
    bool verified_ = false;

    // The lines read so far, as the results sum them: up to the first that is not a number.
    struct Tally {
        qint32 sum = 0;
        qint64 lines = 0;
        qint64 badLine = 0;
        void add(const ScoreLineStream::Line& line);
        bool operator==(const Tally&) const = default;
    };
    // The tally with a last line without its line end counted, as a full read would end.
    static Tally Finished(Tally tally, ScoreLineStream lines);
    static RowStanding StandingOf(const Tally& tally);
    ScoreLineStream lines_;
    Tally tally_;
    bool lastLineCounted_ = false;
    bool readSinceSettle_ = false;
    RowStanding standing_;
    qint64 lastRead_ = 0;
    bool busy_ = false;
};
