#pragma once

// What every classroom program does first: one look on every desktop (Fusion), whatever theme
// the classroom PC runs. No application display name is set, since the window system would
// append it to every window title.
void SetUpApplication();
