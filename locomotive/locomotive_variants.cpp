#include "locomotive_variants.h"

const std::array<LocomotiveVariant, 3>& LocomotiveVariants()
{
    static const std::array<LocomotiveVariant, 3> variants = {{
        {1, "Паровоз 1 ряд", "1 ряд", "Составь паровоз из цепочки компонентов", "S",
         {"HAPE", "DIT", "IMER", "ADIOGROUP", "ANEL"},
         {":/bear_engine.png", ":/cow_wagon.png", ":/cow_wagon.png", ":/cow_wagon.png", ":/cow_wagon.png"},
         {888, 382}, 0,
         {{{0, 161, 0, 32, 129}, {160, 169, 184, 208, 121}, {328, 161, 344, 368, 121},
           {488, 201, 504, 528, 161}, {688, 161, 704, 728, 121}}},
         31, 24, 121, 688},
        {2, "Паровоз 2 ряд", "2 ряд", "Составь паровоз из цепочки компонентов", "M",
         {"EDIAPLAYER", "ICHEDIT", "IMER", "ADIOGROUP", "OPUPMENU"},
         {":/singing_engine.png", ":/little_engine.png", ":/little_engine.png", ":/little_engine.png",
          ":/little_engine.png"},
         {899, 412}, 24,
         {{{0, 176, 0, 32, 144}, {175, 165, 191, 215, 125}, {339, 161, 355, 379, 121},
           {499, 184, 515, 539, 144}, {682, 173, 698, 722, 133}}},
         32, 20, 73, 648},
        {3, "Паровоз 3 ряд", "3 ряд", "Сосотавь паровоз из цепочки компонентов", "W",
         {"EBBROWSER", "ADIOGROUP", "ANEL", "ABEL", "ISTBOX"},
         {":/wooden_engine.png", ":/bricks_wagon.png", ":/cubes_wagon.png", ":/bricks_wagon.png",
          ":/cubes_wagon.png"},
         {909, 401}, 16,
         {{{0, 202, 0, 32, 170}, {201, 200, 217, 241, 160}, {400, 157, 416, 440, 117},
           {556, 157, 572, 596, 117}, {712, 157, 728, 752, 117}}},
         31, 24, 73, 648},
    }};
    return variants;
}
