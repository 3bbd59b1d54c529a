#pragma once

#include <QString>

#include <chrono>

// Advisory locks on whole files, shared by every program that uses the classroom folder's
// files: a writer holds an exclusive lock for its whole step, a reader a shared one, so no step
// sees another half done. They are locks of the open file description (not of the process), so
// closing some other descriptor of the same file never drops them, and they go with the last
// close of the descriptor that took them, also when the program is killed. Nothing waits for
// ever: a lock is tried, and tried again every few milliseconds up to a limit.

enum class LockMode { Shared, Exclusive };

// Tries once, without waiting: 0 when the lock is held now, EWOULDBLOCK when another holder
// is in the way, or the errno of a lock the file cannot take. A file system that keeps no
// locks at all gives 0: the steps then run as they always did, one write at a time.
int TryLockFile(int fd, LockMode mode);

// Tries until the lock is held or LockWaitLimit() has passed: 0, EWOULDBLOCK when it is still
// held by another, or the errno of a lock the file cannot take.
int LockFile(int fd, LockMode mode);

// Gives a lock up before the descriptor is closed.
void UnlockFile(int fd);

// How long LockFile waits: five seconds, or what a test set.
std::chrono::milliseconds LockWaitLimit();
void SetLockWaitLimit(std::chrono::milliseconds limit);

// Why a lock was not had, in the words of an error box: "он занят другой программой дольше 5 с".
QString BusyReason();
