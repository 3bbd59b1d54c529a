#pragma once

#include <QObject>

// marathon's own rewrites of the row files: a start empties them, Ctrl+Z puts an archived
// marathon back. Whatever shows the files live hears of it here and reads all three again at
// once, rather than at its next look, so no old total stands on screen after a start.
class RowFilesNews : public QObject {
    Q_OBJECT
public:
    static RowFilesNews& instance();

Q_SIGNALS:
    void rewritten();
};

// Said by whoever has just rewritten the row files, whether or not every step went through.
void TellRowFilesRewritten();
