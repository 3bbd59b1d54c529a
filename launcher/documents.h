#pragma once

#include <QString>

// The documents folder the desktop names, found as xdg-user-dir DOCUMENTS finds it: the line
// XDG_DOCUMENTS_DIR of user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config) first, since that
// tool reads the file over the environment, then the variable XDG_DOCUMENTS_DIR itself, which a
// desktop session may set without any file. A value is an absolute path or one starting with
// "$HOME/"; anything else is no answer, since a relative folder would depend on where the
// program happened to start. With no answer from either, the desktop's default: ~/Documents.
// An empty string when there is no home (HOME unset or empty).
QString DocumentsFolder();
