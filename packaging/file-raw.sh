#!/bin/sh
# CPack finds the programs to strip and to look up libraries for by reading what file(1) prints
# in the C locale, which turns every non-ASCII byte of a name into an octal escape; the task
# programs have Cyrillic names, so file(1) must print them as they are.
exec file --raw "$@"
