#include "palette_rules.h"

const char* ControlName(Control control)
{
    switch (control) {
    case Control::Edit1: return "Edit1";
    case Control::Button5: return "Button5";
    case Control::Button6: return "Button6";
    case Control::Memo1: return "Memo1";
    case Control::Memo2: return "Memo2";
    case Control::Edit2: return "Edit2";
    case Control::Label2: return "Label2";
    case Control::Edit3: return "Edit3";
    case Control::Image1: return "Image1";
    case Control::Image2: return "Image2";
    case Control::Image3: return "Image3";
    }
    return "";
}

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
