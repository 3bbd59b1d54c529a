#include "teachertext.h"

#include "cp1251.h"

#include <QStringDecoder>

QString DecodeTeacherText(const QByteArray& bytes)
{
    static const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    const QByteArrayView text = bytes.startsWith(bom) ? QByteArrayView(bytes).sliced(bom.size()) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(text);
    if (!utf8.hasError())
        return decoded;
    return DecodeCp1251(text.data(), text.size());
}
