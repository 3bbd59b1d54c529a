#pragma once

#include "dialogs.h"
#include "failure.h"

#include <QString>
#include <exception>
#include <new>
#include <utility>

// The box shown when a handler ran out of memory (a huge file, say) or let through something
// nobody planned for; either way the program and its screens must carry on.
QString OutOfMemoryMessage();
QString UnexpectedErrorMessage();

// Runs an event handler's body; a Failure abandons the rest of it and shows the standard error
// box. What the body did before the failing step stays done, and no exception reaches Qt.
template <typename Body>
void Guarded(QWidget* owner, Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const Failure& failure) {
        ActiveDialogs().error(owner, failure.description());
    } catch (const std::bad_alloc&) {
        ActiveDialogs().error(owner, OutOfMemoryMessage());
    } catch (...) {
        ActiveDialogs().error(owner, UnexpectedErrorMessage());
    }
}
