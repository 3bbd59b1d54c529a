#include "documents.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// A user's configuration file of a few lines; one of megabytes is not one.
constexpr qint64 LargestSettings = 64 * 1024;

// "$HOME/Документы", "/srv/docs" or a quoted form of either, as the file writes them. A name
// that is not UTF-8 is no answer either: decoded, it would name another folder.
QString Usable(const QByteArray& bytes, const QString& home)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString value = utf8(bytes);
    if (utf8.hasError())
        return QString();
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    if (value == u"$HOME" || value.startsWith(QLatin1String("$HOME/")))
        value = home + value.mid(5);
    if (!QDir::isAbsolutePath(value))
        return QString();
    return QDir::cleanPath(value);
}

QString FromSettingsFile(const QString& home)
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = home + QStringLiteral("/.config");
    QFile file(config + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestSettings)
        return QString();
    QString found;
    // As the shell reads the file: the last assignment stands.
    for (const QByteArray& line : file.read(LargestSettings).split('\n')) {
        const QByteArray assignment = line.trimmed();
        if (assignment.startsWith("XDG_DOCUMENTS_DIR="))
            found = Usable(assignment.mid(qsizetype(sizeof "XDG_DOCUMENTS_DIR=") - 1), home);
    }
    return found;
}

} // namespace

QString DocumentsFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return QString();
    if (QString folder = FromSettingsFile(home); !folder.isEmpty())
        return folder;
    if (QString folder = Usable(qgetenv("XDG_DOCUMENTS_DIR"), home); !folder.isEmpty())
        return folder;
    return home + QStringLiteral("/Documents");
}
