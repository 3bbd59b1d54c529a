#pragma once

#include "filestamp.h"
#include "roster.h"

// The roster file "Список класса.txt" in the working folder (the classroom folder). The folder
// is not ours: the name may stand for a link, a pipe, a device, a folder, a huge or a binary
// file. Only a regular file is read, with no link followed and no blocking open, and the
// program writes only over a file it could read.

// What stands under the file's name, as one look tells (see FileStamp), and, since the program
// writes over this file, a look that failed for another reason than a missing file.
struct RosterStamp : FileStamp {
    int error = 0; // errno of that look
    bool operator==(const RosterStamp&) const = default;
};

RosterStamp StampOfRosterFile();

enum class RosterSource { Sample, File, Refused };

struct RosterReading {
    // The lists to show: the file's, or the sample names when there is no file or it is refused.
    Roster roster;
    RosterSource source = RosterSource::Sample;
    RosterStamp stamp;
    // Why a refused file is refused, for a box: the file, the line and what is wrong.
    QString problem;
};

// Reads the roster file whole (at most RosterFileLimit bytes) and parses it; never throws.
RosterReading ReadRosterFile();

// The file changed under its name since it was read: a save then would lose what was written.
class RosterChangedOutside : public Failure {
public:
    using Failure::Failure;
};

// Writes the roster over the file whole or not at all: a new file in the same folder, flushed
// to disk, then renamed over the name, and the folder flushed. Throws RosterChangedOutside when
// the name no longer stands for what expected saw, and Failure for a failed step, with the old
// file left byte for byte and no new file behind. Returns the stamp of the file written.
RosterStamp SaveRosterFile(const Roster& roster, const RosterStamp& expected);
