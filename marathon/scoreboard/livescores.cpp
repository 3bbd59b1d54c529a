#include "livescores.h"

#include "leader.h"
#include "rowscore.h"

#include <QDir>

#include <algorithm>

namespace {

// A writer's step takes a few milliseconds; the watcher has told of it while the lock was held
// and tells nothing more, so the news would otherwise wait for the once-a-second look. A writer
// that holds on longer than the retries (a program stopped in its step) is left to that look.
constexpr int BusyRetryMs = 40;
constexpr int MaxBusyRetries = 10;

} // namespace

LiveScores::LiveScores(QObject* parent) : QObject(parent)
{
    // A child by name, so a test or a benchmark can blind it as a network folder does.
    watcher_.setParent(this);
    watcher_.setObjectName(QStringLiteral("RowFilesWatcher"));
    // The folder tells of files created, removed and renamed over; each file of appends to it.
    watcher_.addPath(QDir::currentPath());
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &LiveScores::noticeSoon);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LiveScores::noticeSoon);
    clock_.setParent(this);
    clock_.setObjectName(QStringLiteral("LookClock"));
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &LiveScores::settle);
    clock_.start();
    retry_.setParent(this);
    retry_.setObjectName(QStringLiteral("BusyRetry"));
    retry_.setSingleShot(true);
    retry_.setInterval(BusyRetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { look(Look::Notice); });
    look(Look::Notice);
}

void LiveScores::readAgain()
{
    for (RowFollower& row : rows_)
        row.forget();
    look(Look::Notice);
}

void LiveScores::settle() { look(Look::Settle); }

void LiveScores::noticeSoon()
{
    // A writer's step can stir several events at once; one look answers them all.
    if (noticePending_)
        return;
    noticePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            noticePending_ = false;
            look(Look::Notice);
        },
        Qt::QueuedConnection);
}

void LiveScores::look(Look kind)
{
    QList<int> changed;
    bool busy = false;
    for (int row = 1; row <= 3; ++row) {
        if (rows_[row - 1].look(kind))
            changed.append(row);
        busy = busy || rows_[row - 1].busy();
    }
    if (!busy)
        retries_ = 0;
    else if (retries_ < MaxBusyRetries && !retry_.isActive()) {
        ++retries_;
        retry_.start();
    }
    watchFiles();
    lookAtRoster();
    if (!changed.isEmpty())
        Q_EMIT standingsChanged(changed);
}

void LiveScores::watchFiles()
{
    // A file's watch goes when the file is removed or renamed away; the file that comes under
    // the name next is watched from the look that finds it. Only a regular file is watched.
    const QStringList watched = watcher_.files();
    for (int row = 1; row <= 3; ++row) {
        const RowCondition condition = standing(row).condition;
        const bool regular = condition == RowCondition::Summed || condition == RowCondition::BadLine
                             || condition == RowCondition::TooLarge;
        const QString name = RowScoreFileName(row);
        if (regular && !watched.contains(name))
            watcher_.addPath(name);
    }
}

void LiveScores::lookAtRoster()
{
    const RosterStamp stamp = StampOfRosterFile();
    if (rosterRead_ && stamp == rosterStamp_)
        return;
    const RosterReading reading = ReadRosterFile();
    rosterRead_ = true;
    rosterStamp_ = reading.stamp;
    std::array<QStringList, 3> names;
    if (reading.source == RosterSource::File)
        names = reading.roster.rows;
    if (names != names_) {
        names_ = names;
        Q_EMIT namesChanged();
    }
}

QString LeaderLine(const RowStanding& r1, const RowStanding& r2, const RowStanding& r3)
{
    const std::array<const RowStanding*, 3> rows {&r1, &r2, &r3};
    if (std::any_of(rows.begin(), rows.end(), [](const RowStanding* r) { return r->condition != RowCondition::Summed; }))
        return QStringLiteral("Лидер не определён");
    const std::optional<QString> leader = DecideLeader(r1.total, r2.total, r3.total);
    if (!leader)
        return LeaderWords(r1.total, r2.total, r3.total);
    const qint32 top = std::max({r1.total, r2.total, r3.total});
    const auto atTop = std::count_if(rows.begin(), rows.end(), [top](const RowStanding* r) { return r->total == top; });
    return (atTop == 1 ? QStringLiteral("Лидер: %1") : QStringLiteral("Лидеры: %1")).arg(*leader);
}
