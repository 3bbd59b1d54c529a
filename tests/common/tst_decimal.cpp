/*
 * Checks that TryParseDecimal and ParseDecimal accept only an optional sign and ASCII digits
 * within the int range, with spaces allowed only before them. It also checks that ParseDecimal's
 * failure quotes the text, that int sums wrap, and that Windows-1251 round-trips.
 */
#include "cp1251.h"
#include "decimal.h"
#include "failure.h"
#include "wrapping.h"

#include <QTest>

class DecimalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the text, whether it converts, and the expected int; refused rows carry 0,
    // which is never compared.
    void convertsOnlyStrictDecimalText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("value");
        QTest::newRow("digit") << "7" << true << 7;
        QTest::newRow("leading blanks") << "  7" << true << 7;
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("minus sign") << "-7" << true << -7;
        QTest::newRow("minus zero") << "-0" << true << 0;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // The literal is long long because 2147483648 does not fit an int before the minus
        // applies; the cast brings it back to the int minimum.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blank") << " " << false << 0;
        // Only spaces before the digits pass: a trailing space, a tab, or a space after the sign
        // is refused.
        QTest::newRow("trailing blank") << "7 " << false << 0;
        QTest::newRow("sign alone") << "+" << false << 0;
        QTest::newRow("minus alone") << "-" << false << 0;
        QTest::newRow("just above range") << "2147483648" << false << 0;
        QTest::newRow("just below range") << "-2147483649" << false << 0;
        QTest::newRow("hexadecimal") << "0x1F" << false << 0;
        QTest::newRow("exponent") << "1e3" << false << 0;
        // Digits outside ASCII are refused even though Unicode counts them as decimal digits.
        QTest::newRow("arabic-indic digit") << "٣" << false << 0;
        QTest::newRow("fullwidth digit") << "７" << false << 0;
        QTest::newRow("forty digits") << QString(40, QLatin1Char('9')) << false << 0;
        QTest::newRow("blank after sign") << "- 7" << false << 0;
        QTest::newRow("tab before") << "\t7" << false << 0;
    }
    void convertsOnlyStrictDecimalText()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(int, value);
        const auto parsed = TryParseDecimal(text);
        QCOMPARE(parsed.has_value(), converts);
        // A text that converts must give the same value through both calls; a refused one must
        // throw a Failure quoting the text in «».
        if (converts) {
            QCOMPARE(*parsed, value);
            QCOMPARE(ParseDecimal(text), value);
        } else {
            try {
                ParseDecimal(text);
                QFAIL("a failed conversion must throw");
            } catch (const Failure& failure) {
                QVERIFY2(failure.description().contains(QStringLiteral("«%1»").arg(text)),
                         qPrintable(failure.description()));
            }
        }
        // The byte form used for file lines agrees with the text form.
        const QByteArray bytes = text.toUtf8();
        QCOMPARE(TryParseDecimal(bytes.constData(), bytes.constData() + bytes.size()), parsed);
    }

    void sumsWrapAsTwosComplement()
    {
        // One past the int maximum wraps to the minimum and back, as in two's complement.
        QCOMPARE(WrapAdd(2147483647, 1), int(-2147483648LL));
        QCOMPARE(WrapSub(int(-2147483648LL), 1), 2147483647);
        QCOMPARE(WrapAdd(-5, 3), -2);
    }

    void windows1251RoundTripsRussianAndMarksTheRest()
    {
        const QString text = QStringLiteral("Счет ЁёАяЯ №5");
        const QByteArray bytes = EncodeCp1251(text);
        // Every character here is in the code page, so each becomes exactly one byte.
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(bytes.at(0), char(0xD1));  // С
        QCOMPARE(DecodeCp1251(bytes.constData(), bytes.size()), text);
        // Characters outside the code page, a pair of surrogates included, become one "?" each.
        QCOMPARE(EncodeCp1251(QStringLiteral("a\u4e2db\U0001F600")), QByteArray("a?b?"));
    }
};

// The moc include supplies the Q_OBJECT code for a class declared in this .cpp.
QTEST_GUILESS_MAIN(DecimalTest)
#include "tst_decimal.moc"
