/*
 * Turns a teacher's bytes into text, trying UTF-8 first and falling back to Windows-1251 when the
 * UTF-8 decoder reports an error, and reads a teacher's file whole through OpenRegularFile and
 * ReadWhole, keeping a missing file apart from a refused one.
 */
#include "teachertext.h"

#include "cp1251.h"
#include "failure.h"
#include "readwhole.h"
#include "regularfile.h"

#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

QString DecodeTeacherText(const QByteArray& bytes)
{
    static const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    // The mark is cut off here, so the Windows-1251 fallback never sees its three bytes either.
    const QByteArrayView text = bytes.startsWith(bom) ? QByteArrayView(bytes).sliced(bom.size()) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(text);
    if (!utf8.hasError())
        return decoded;
    return DecodeCp1251(text.data(), text.size());
}

TeacherFile ReadTeacherFile(const QByteArray& name, qint64 limit, const QString& tooLarge)
{
    TeacherFile file;
    const int fd = OpenRegularFile(AT_FDCWD, name, O_RDONLY, file.info, file.refusal);
    if (fd < 0) {
        // Only ENOENT counts as missing, and it clears the refusal; any other failure to open
        // keeps the refusal that OpenRegularFile gave.
        file.missing = errno == ENOENT;
        if (file.missing)
            file.refusal.clear();
        return file;
    }
    file.opened = true;
    const int error = ReadWhole(fd, limit, file.bytes);
    ::close(fd);
    // On any read error the bytes are dropped, so a file that is not read never carries part of
    // its contents.
    file.read = error == 0;
    if (!file.read) {
        file.bytes.clear();
        file.refusal = error == EFBIG ? tooLarge : SystemReason(error);
    }
    return file;
}
