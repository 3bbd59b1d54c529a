#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one kind of failure the programs report: a file step or a number conversion that did
// not work. It carries the text the user is shown; handlers let it abandon the rest of their
// work (see toolkit/guard.h), so whatever was done before the failing step stays done.
class Failure : public std::exception {
public:
    explicit Failure(QString description)
        : description_(std::move(description)), utf8_(description_.toUtf8()) {}
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString description_;
    QByteArray utf8_;
};

// The system's own reason for a failed call, in Russian, from errno.
QString SystemReason(int error);
