/*
 * Pins down which texts convert to a 32-bit integer and which are refused. Qt Test runs each test
 * slot once per row of the table built by the slot of the same name ending in _data. Every text
 * goes to both the optional-returning and the throwing parser, so the two have to agree on it.
 */
#include "texts/IntegerText.h"

#include <QTest>

using namespace orvalen;

class IntegerTextTest : public QObject {
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
};

void IntegerTextTest::accepted_data()
{
    // QFETCH finds a column by name and needs exactly the type declared here, so change both
    // together.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QByteArray("15") << 15;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("leading spaces") << QByteArray("   42") << 42;
    QTest::newRow("plus") << QByteArray("+3") << 3;
    QTest::newRow("minus") << QByteArray("-1234") << -1234;
    QTest::newRow("spaces then sign") << QByteArray("  -5") << -5;
    QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
    QTest::newRow("x hex") << QByteArray("x10") << 16;
    QTest::newRow("X hex") << QByteArray("Xff") << 255;
    // 7 * 256 + 12 * 16 + 5 = 1989.
    QTest::newRow("0x hex") << QByteArray("0x7C5") << 1989;
    QTest::newRow("0X hex") << QByteArray("0XA") << 10;
    QTest::newRow("negative hex") << QByteArray("-$10") << -16;
    QTest::newRow("int32 max") << QByteArray("2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type than the column's.
    QTest::newRow("int32 min") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("hex max") << QByteArray("$7FFFFFFF") << 2147483647;
    // The hex digits are a magnitude, not a bit pattern: $80000000 fits only with the minus, and
    // is rejected without it.
    QTest::newRow("hex min") << QByteArray("-$80000000") << int(-2147483647 - 1);
    QTest::newRow("many leading zeros") << QByteArray("000000000000000000001") << 1;
}

void IntegerTextTest::accepted()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    const auto parsed = TryParseInteger(text.toStdString());
    // A failed QVERIFY leaves the slot, so the dereference below never meets an empty result.
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, value);
    QCOMPARE(ParseInteger(text.toStdString()), value);
}

void IntegerTextTest::rejected_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("spaces only") << QByteArray("   ");
    QTest::newRow("trailing letter") << QByteArray("1a");
    // Spaces are skipped only in front of the number.
    QTest::newRow("trailing space") << QByteArray("12 ");
    QTest::newRow("inner space") << QByteArray("1 2");
    QTest::newRow("sign only") << QByteArray("-");
    QTest::newRow("double sign") << QByteArray("--1");
    QTest::newRow("space after sign") << QByteArray("- 1");
    QTest::newRow("prefix only") << QByteArray("$");
    QTest::newRow("0x only") << QByteArray("0x");
    QTest::newRow("bad hex digit") << QByteArray("$1G");
    QTest::newRow("hex letters without prefix") << QByteArray("FF");
    QTest::newRow("tab") << QByteArray("\t1");
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("above int32") << QByteArray("2147483648");
    QTest::newRow("below int32") << QByteArray("-2147483649");
    QTest::newRow("hex above int32") << QByteArray("$80000000");
    // Exceeds 64 bits too, so a wider accumulator that wraps around would not go unnoticed.
    QTest::newRow("far above int32") << QByteArray("99999999999999999999999");
    QTest::newRow("Cyrillic digit lookalike") << QByteArray("З");
}

void IntegerTextTest::rejected()
{
    QFETCH(QByteArray, text);
    const std::string input = text.toStdString();
    QVERIFY(!TryParseInteger(input).has_value());
    try {
        ParseInteger(input);
        QFAIL("no ConversionError");
    } catch (const ConversionError& error) {
        // The message quotes the input unchanged, spaces included: "12 " gives "'12 ' is not a
        // valid integer value".
        QCOMPARE(QString::fromUtf8(error.what()), QString("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
    }
}

QTEST_APPLESS_MAIN(IntegerTextTest)
#include "test_integer_text.moc"
