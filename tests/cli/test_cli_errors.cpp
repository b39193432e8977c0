// Runs the built orvalen-weekday on fields that are no integers and on input
// meant to harm a terminal, and checks the message and exit status each gets:
// harmless, bounded text.

#include "tests/support/CompanionProcess.h"
#include "tests/support/CompanionSpawn.h"

#include <QTest>

namespace {

// Line breaks are the only control bytes a message may hold.
QByteArray ControlBytesIn(const QByteArray& text)
{
    // Collects the offending bytes instead of returning a bool, so a failed comparison shows which
    // ones got through.
    QByteArray found;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xD1 is negative and would pass for one below 0x20,
        // so Cyrillic text would be reported as control bytes. Bytes from 0x80 up are not counted
        // here; the exact comparison in unsafeInput covers them.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F)
            found += c;
    }
    return found;
}

} // namespace

// The two tests start the program differently. Plain fields go through RunCompanion as QString,
// while unsafe ones go through SpawnAndWait as raw bytes, since a QString cannot carry a lone 0xFF
// unchanged.
class CliErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fieldThatIsNotAnInteger_data();
    void fieldThatIsNotAnInteger();
    void unsafeInput_data();
    void unsafeInput();
};

// Every run starts from a locale that says nothing about the language, so
// the default is English wherever the tests run.
void CliErrorsTest::initTestCase()
{
    ForgetLocale();
}

void CliErrorsTest::fieldThatIsNotAnInteger_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expectedError");

    QTest::newRow("trailing letter") << QStringList{"1a", "1", "2000"} << "orvalen-weekday: '1a' is not a valid integer value\n";
    QTest::newRow("bad month") << QStringList{"1", "3x", "2000"} << "orvalen-weekday: '3x' is not a valid integer value\n";
    // Fields are converted in the order given and the first failure ends the run, so 'c' is not
    // mentioned.
    QTest::newRow("first bad field wins") << QStringList{"1", "b", "c"} << "orvalen-weekday: 'b' is not a valid integer value\n";
    QTest::newRow("empty argument") << QStringList{"1", "", "2000"} << "orvalen-weekday: '' is not a valid integer value\n";
    QTest::newRow("spaces only") << QStringList{"   ", "1", "2000"} << "orvalen-weekday: '   ' is not a valid integer value\n";
    // One more than 2147483647, the largest signed 32-bit value.
    QTest::newRow("beyond 32 bits") << QStringList{"1", "1", "2147483648"}
                                    << "orvalen-weekday: '2147483648' is not a valid integer value\n";
    // After "--" a lone sign can only be a field, and it has no digits to convert.
    QTest::newRow("sign alone after --") << QStringList{"--", "-", "1", "2000"} << "orvalen-weekday: '-' is not a valid integer value\n";
}

void CliErrorsTest::fieldThatIsNotAnInteger()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expectedError);

    const Run run = RunCompanion(arguments);
    // A bad field gives one line without a line number, as there is no input line to name, and no
    // usage line.
    QCOMPARE(run.err, expectedError);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 1);
}

void CliErrorsTest::unsafeInput_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expectedErr");
    QTest::addColumn<int>("expectedExit");

    const QByteArray usage = kUsageLine.toUtf8();
    // Longer than the 64 characters of a field that a message quotes.
    const QByteArray a100(100, 'a');
    const QByteArray ya100 = QByteArray("\xd1\x8f").repeated(100);  // Cyrillic я, two bytes each

    // Arguments (a NUL cannot be one: the system ends every argument at its first NUL).
    QTest::newRow("escape sequence in a field")
        << QList<QByteArray>{"\x1b[2J", "1", "1"} << QByteArray()
        << QByteArray("orvalen-weekday: '\\x1b[2J' is not a valid integer value\n") << 1;
    // A bad option value ends with status 2 and the usage line, a bad field with status 1 and no
    // usage line. The BEL is written by its short name, \a, and ESC in hexadecimal.
    QTest::newRow("window title sequence as the language")
        << QList<QByteArray>{"--lang", "\x1b]0;owned\a", "1", "1", "1"} << QByteArray()
        << "orvalen-weekday: unknown language '\\x1b]0;owned\\a' (use en or bg)\n" + usage << 2;
    QTest::newRow("escape sequence in an option")
        << QList<QByteArray>{"--\x1b[31m", "1", "1", "1"} << QByteArray()
        << "orvalen-weekday: unknown option '--\\x1b[31m'\n" + usage << 2;
    // 0xC2 0x9B is well-formed UTF-8 for the control U+009B, so checking the encoding alone would
    // let it through; both its bytes must be escaped.
    QTest::newRow("invalid UTF-8, a C1 control and DEL in a field")
        << QList<QByteArray>{"1\xff\xc2\x9b\x7f", "1", "1"} << QByteArray()
        << QByteArray("orvalen-weekday: '1\\xff\\xc2\\x9b\\x7f' is not a valid integer value\n") << 1;
    // 0xD1 opens a two-byte sequence that does not follow. As the first bad field, it is the one
    // quoted.
    QTest::newRow("truncated and overlong UTF-8 in a field")
        << QList<QByteArray>{"\xd1", "\xc0\xaf", "\xed\xa0\x80"} << QByteArray()
        << QByteArray("orvalen-weekday: '\\xd1' is not a valid integer value\n") << 1;
    // The field holds a real backslash followed by x1b. Doubling the backslash keeps it apart from
    // an escaped ESC byte, which is written with one.
    QTest::newRow("valid UTF-8 and a backslash kept readable")
        << QList<QByteArray>{"пет\\x1b", "1", "1"} << QByteArray()
        << QByteArray("orvalen-weekday: 'пет\\\\x1b' is not a valid integer value\n") << 1;
    QTest::newRow("long field cut after 64 characters")
        << QList<QByteArray>{a100, "1", "1"} << QByteArray()
        << "orvalen-weekday: '" + QByteArray(64, 'a') + "...' is not a valid integer value\n" << 1;
    // 64 characters are 128 bytes here; a cut at 64 bytes would keep only 32 of them.
    QTest::newRow("long field cut after 64 characters, not bytes")
        << QList<QByteArray>{ya100, "1", "1"} << QByteArray()
        << "orvalen-weekday: '" + QByteArray("\xd1\x8f").repeated(64) + "...' is not a valid integer value\n" << 1;

    // Lines.
    QTest::newRow("escape sequence in a line")
        << QList<QByteArray>{} << QByteArray("1 \x1b[2J 1\n")
        << QByteArray("orvalen-weekday: line 1: '\\x1b[2J' is not a valid integer value\n") << 1;
    QTest::newRow("NUL in a line")
        << QList<QByteArray>{} << QByteArray("1 2\0 3\n\0" "1 1 1\n", 13)
        << QByteArray("orvalen-weekday: line 1: '2\\0' is not a valid integer value\n"
                      "orvalen-weekday: line 2: '\\x001' is not a valid integer value\n")
        << 1;
    // A carriage return between two digits does not separate fields: the three bytes stay one
    // field.
    QTest::newRow("carriage return inside a field")
        << QList<QByteArray>{} << QByteArray("1\r2 1 1\n")
        << QByteArray("orvalen-weekday: line 1: '1\\r2' is not a valid integer value\n") << 1;
}

// Text from the input reaches a terminal only as harmless, bounded text.
void CliErrorsTest::unsafeInput()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expectedErr);
    QFETCH(int, expectedExit);

    // SpawnAndWait takes the program as the first element. The list is this row's own copy, so the
    // test data is unchanged.
    arguments.prepend(ORVALEN_WEEKDAY_PATH);
    const ChildEnd run = SpawnAndWait(arguments, input);
    // Checked apart from the exact text, so that a control byte copied by mistake into an expected
    // message still fails.
    QCOMPARE(ControlBytesIn(run.err), QByteArray());
    QCOMPARE(run.err, expectedErr);
    QCOMPARE(run.exitCode, expectedExit);
}

QTEST_GUILESS_MAIN(CliErrorsTest)
#include "test_cli_errors.moc"
