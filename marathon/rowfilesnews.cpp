/*
 * One RowFilesNews object for the whole program, made on first use.
 */
#include "rowfilesnews.h"

RowFilesNews& RowFilesNews::instance()
{
    static RowFilesNews news;
    return news;
}

void TellRowFilesRewritten() { Q_EMIT RowFilesNews::instance().rewritten(); }
