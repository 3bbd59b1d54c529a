#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Another program's step on a row file in progress: the row-file helper (append_row_score)
// holding the file's lock, "shared" or "exclusive", until this object goes, or for ms
// milliseconds when given.
class LockHolder {
public:
    LockHolder(const QString& helper, int row, const QString& mode, int ms = 0)
    {
        QStringList arguments{QStringLiteral("hold"), QString::number(row), mode};
        if (ms > 0)
            arguments << QString::number(ms);
        process_.start(helper, arguments);
        while (process_.waitForReadyRead(30000) || process_.bytesAvailable() > 0) {
            if (process_.canReadLine()) {
                held_ = process_.readLine() == "held\n";
                break;
            }
        }
    }
    ~LockHolder()
    {
        process_.closeWriteChannel();
        process_.waitForFinished(30000);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Whether the lock was had; the helper's complaint otherwise is on its error output.
    bool held() const { return held_; }
    bool running() const { return process_.state() == QProcess::Running; }
    // Waits for the helper to let go by itself.
    bool finished() { return process_.waitForFinished(30000) && process_.exitCode() == 0; }

private:
    QProcess process_;
    bool held_ = false;
};
