/*
 * Steps a kind's shared press counter through its cycle, wrapping after the last step, and flips
 * the palette's open flag.
 */
#include "palette_rules.h"

PaletteStep PaletteRules::press(Kind kind)
{
    const Cycle& cycle = table_[static_cast<int>(kind)];
    qint32& count = counters_[static_cast<int>(cycle.counter)];
    ++count;
    const PaletteStep step = cycle.steps[count - 1];
    if (count >= cycle.length)
        count = 0;
    return step;
}

bool PaletteRules::toggle()
{
    open_ = !open_;
    return open_;
}
