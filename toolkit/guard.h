#pragma once

#include "dialogs.h"
#include "failure.h"

#include <utility>

// Runs an event handler's body; a Failure abandons the rest of it and shows the standard error
// box. What the body did before the failing step stays done, and no exception reaches Qt.
template <typename Body>
void Guarded(QWidget* owner, Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const Failure& failure) {
        dialogs().error(owner, failure.description());
    }
}
