#pragma once

#include <QFlags>
#include <QtGlobal>
#include <array>

// The palette of the constructor, without widgets: each kind button steps through a fixed cycle
// that shows and hides ready-made controls of the work panel.

// The work-panel controls a palette step can show or hide; each is named like its control.
enum class Control : quint16 {
    Edit1 = 1 << 0,
    Button5 = 1 << 1,
    Button6 = 1 << 2,
    Memo1 = 1 << 3,
    Memo2 = 1 << 4,
    Edit2 = 1 << 5,
    Label2 = 1 << 6,
    Edit3 = 1 << 7,
    Image1 = 1 << 8,
    Image2 = 1 << 9,
    Image3 = 1 << 10,
};
Q_DECLARE_FLAGS(Controls, Control)
Q_DECLARE_OPERATORS_FOR_FLAGS(Controls)

inline constexpr std::array<Control, 11> AllControls = {
    Control::Edit1, Control::Button5, Control::Button6, Control::Memo1, Control::Memo2, Control::Edit2,
    Control::Label2, Control::Edit3, Control::Image1, Control::Image2, Control::Image3,
};

// The eight kind buttons, in the order of KindButtons.
enum class Kind { Button, Label, Edit, Memo, ComboBox, Image, MainMenu, CheckBox };
inline constexpr int KindCount = 8;

struct KindButton {
    Kind kind;
    const char* name;
    const char* caption;
};
inline constexpr std::array<KindButton, KindCount> KindButtons = {{
    {Kind::Button, "Button1", "Button"},
    {Kind::Label, "Button2", "Label"},
    {Kind::Edit, "Button3", "Edit"},
    {Kind::Memo, "Button4", "Memo"},
    {Kind::ComboBox, "Button7", "ComboBox"},
    {Kind::Image, "Button8", "Image"},
    {Kind::MainMenu, "Button9", "MainMenu"},
    {Kind::CheckBox, "Button10", "CheckBox"},
}};

// Press counters. Buttons that share a counter advance one cycle together.
enum class Counter { Button, Label, Edit, Memo, Image, Picture };
inline constexpr int CounterCount = 6;

struct PaletteStep {
    Controls show;
    Controls hide;
};

// A cycle of up to four steps; after its last step the counter starts again from 0.
struct Cycle {
    Counter counter;
    int length;
    std::array<PaletteStep, 4> steps;
};

// One cycle per kind button, indexed by Kind.
using PaletteTable = std::array<Cycle, KindCount>;

class PaletteRules {
public:
    explicit PaletteRules(const PaletteTable& table) : table_(table) {}

    // Adds 1 to the button's counter and gives the step that number names.
    PaletteStep press(Kind kind);

    // "Компоненты": true when this press opens the palette (work panel and kind buttons
    // shown), false when it folds the kind buttons away again.
    bool toggle();

private:
    const PaletteTable& table_;
    std::array<qint32, CounterCount> counters_{};
    bool open_ = false;
};
