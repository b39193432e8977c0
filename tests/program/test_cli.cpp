// Runs the built orvalen-weekday as a user or a script would, and checks what
// reaches stdout, stderr and the exit status.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <random>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// SpawnAndWait hands this live environment to the child, so the variables that initTestCase
// removes are gone there too.
extern char** environ;

namespace {

// The variables that choose the output language when --lang is not given.
const char* const kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// An empty name keeps the pipe to the test. With standardOutput set, Run::out comes back empty,
// because the bytes went to the file.
struct Redirection {
    QString standardInput;   // a file to read instead of the written input
    QString standardOutput;  // a file to write instead of the test's pipe
};

// Runs the program to its end and collects what it wrote. A run that cannot start, hangs or
// crashes aborts the whole test program through qFatal, so callers need no check for it. The
// default environment is read anew at each call and so reflects the variables that initTestCase
// removed.
Run RunCompanion(const QStringList& arguments, const QByteArray& input = {},
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                 const Redirection& redirection = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!redirection.standardInput.isEmpty())
        process.setStandardInputFile(redirection.standardInput);
    if (!redirection.standardOutput.isEmpty())
        process.setStandardOutputFile(redirection.standardOutput);
    process.start(QStringLiteral(ORVALEN_WEEKDAY_PATH), arguments);
    if (!process.waitForStarted())
        qFatal("cannot start %s", ORVALEN_WEEKDAY_PATH);
    // write may only queue the bytes; closeWriteChannel closes the pipe once they are out. Batch
    // mode reads to the end of its input, so without the close it would wait until the timeout.
    process.write(input);
    process.closeWriteChannel();
    // Waiting also serves the pipes in both directions, so a large input and a large output, as in
    // batchAcrossManyReadBlocks, cannot block each other.
    if (!process.waitForFinished(30000))
        qFatal("%s did not finish", ORVALEN_WEEKDAY_PATH);
    // exitCode has a meaning just after a normal exit. A test that expects death by a signal has
    // to use SpawnAndWait.
    if (process.exitStatus() != QProcess::NormalExit)
        qFatal("%s crashed", ORVALEN_WEEKDAY_PATH);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// How a child ended, with what QProcess cannot arrange or show: a pipe
// without reader as standard output, SIGPIPE ignored or blocked from the
// start, raw bytes as arguments, and the signal that ended it.
struct ChildEnd {
    // An exit gives a code from 0 up here and leaves signal at 0; a signal sets its number there
    // and leaves this at -1.
    int exitCode = -1;  // when it exited
    int signal = 0;     // when a signal ended it
    QByteArray out;
    QByteArray err;
};

enum class OutputTo { File, PipeWithoutReader };
// What the child finds for SIGPIPE at its start: the default action and unblocked, ignored, or the
// default action but blocked.
enum class PipeSignal { Default, Ignored, Blocked };

} // namespace

// The macro must stand at global scope, so the unnamed namespace is closed before it and opened
// again below.
Q_DECLARE_METATYPE(PipeSignal)

namespace {

// Starts argv[0] with the given signal state, waits for it and reads back what it wrote. argv must
// not be empty and begins with a path, since posix_spawn does not search PATH. Apart from the
// broken pipe, the streams are temporary files, so the child cannot stall on a full pipe and a
// plain waitpid is enough. Setup failures abort through qFatal.
ChildEnd SpawnAndWait(const QList<QByteArray>& argv, const QByteArray& input = {}, OutputTo outputTo = OutputTo::File,
                      PipeSignal pipeSignal = PipeSignal::Default)
{
    QTemporaryFile in, out, err;
    // The child opens these files by name, so the input has to leave Qt's buffer first; without
    // flush it could find the file empty or cut short.
    if (!in.open() || !out.open() || !err.open() || in.write(input) != input.size() || !in.flush())
        qFatal("cannot make the child's temporary files");

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Opening by name gives the child its own file offset at 0. The descriptor held here stands at
    // the end after the write, so inheriting it would show no input. The call copies the path, so
    // the temporary name may die at once.
    posix_spawn_file_actions_addopen(&files, 0, QFile::encodeName(in.fileName()).constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, QFile::encodeName(err.fileName()).constData(), O_WRONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (outputTo == OutputTo::File) {
        posix_spawn_file_actions_addopen(&files, 1, QFile::encodeName(out.fileName()).constData(), O_WRONLY, 0);
    } else {
        // The reader is gone before the child starts, so its first write meets a broken pipe.
        if (pipe(pipeEnds) != 0)
            qFatal("pipe: %s", strerror(errno));
        close(pipeEnds[0]);
        // The write end becomes descriptor 1, then its first number is closed in the child, which
        // leaves descriptor 1 as its one way to the pipe.
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&files, pipeEnds[1]);
    }

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t nothing;
    sigemptyset(&nothing);
    // The mask is set in every case, with nothing blocked as the normal one, so the child does not
    // depend on what this process happens to block.
    short flags = POSIX_SPAWN_SETSIGMASK;
    posix_spawnattr_setsigmask(&attributes, pipeSignal == PipeSignal::Blocked ? &pipeOnly : &nothing);
    // Resetting SIGPIPE to its default would undo the ignoring, so the Ignored case leaves this
    // flag out. The others need it in case the test itself was started with SIGPIPE ignored.
    if (pipeSignal != PipeSignal::Ignored) {
        flags |= POSIX_SPAWN_SETSIGDEF;
        posix_spawnattr_setsigdefault(&attributes, &pipeOnly);
    }
    // The two signal sets take effect through these flags; without this call both would be passed
    // over.
    posix_spawnattr_setflags(&attributes, flags);
    // An ignored signal stays ignored in the child, and the only way to hand
    // that on is to ignore it here for the moment of the spawn.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    // Signal actions belong to the whole process, so this one is put back right after the spawn,
    // before an error can end the function.
    if (pipeSignal == PipeSignal::Ignored)
        sigaction(SIGPIPE, &ignore, &previous);

    // The pointers lead into the arrays of argv, which outlives the call. posix_spawn does not
    // write through them; its C signature is what needs the const_cast.
    std::vector<char*> args;
    for (const QByteArray& arg : argv)
        args.push_back(const_cast<char*>(arg.constData()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // The error comes back as the result, not in errno, so it can be kept while the cleanup below
    // runs.
    const int spawnError = posix_spawn(&pid, args[0], &files, &attributes, args.data(), environ);
    if (pipeSignal == PipeSignal::Ignored)
        sigaction(SIGPIPE, &previous, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    if (spawnError != 0)
        qFatal("cannot start %s: %s", args[0], strerror(spawnError));

    int status = 0;
    // A signal handled here can interrupt the wait with EINTR, which says nothing about the child,
    // so the wait is repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            qFatal("waitpid: %s", strerror(errno));
    }
    ChildEnd end;
    if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    // These descriptors were neither read nor written here, so they still stand at 0 and see all
    // that the child wrote. Reading must follow waitpid, or the text could be incomplete.
    end.out = out.readAll();
    end.err = err.readAll();
    return end;
}

// Builds on the current environment. A setting is split at its first '=': "LANG=bg_BG.UTF-8" gives
// LANG and bg_BG.UTF-8, while "LC_ALL=" sets an empty value, which differs from leaving the
// variable out.
QProcessEnvironment EnvironmentWith(const QStringList& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    return environment;
}

// Line breaks are the only control bytes a message may hold.
QByteArray ControlBytesIn(const QByteArray& text)
{
    // The offending bytes are returned, not a flag, so that a failed comparison shows which ones
    // came through.
    QByteArray found;
    for (const char c : text) {
        // char may be signed: 0xD1, the first byte of я, would then be negative, count as below
        // 0x20 and be reported as a control byte.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F)
            found += c;
    }
    return found;
}

const QString kUsageLine = QStringLiteral("usage: orvalen-weekday [--lang en|bg] [--reform WHEN] [--] [DAY MONTH YEAR]\n");
const QString kPrefix = QStringLiteral("orvalen-weekday: ");

} // namespace

// Qt Test calls initTestCase first and then the slots in this order, once for each row of the slot
// with the same name and the ending _data. Across the tests, exit status 0 stands for answered, 1
// for a bad value or line or a failed stream, and 2 for wrong usage.
class CliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneDate_data();
    void oneDate();
    void fieldThatIsNotAnInteger_data();
    void fieldThatIsNotAnInteger();
    void wrongUsage_data();
    void wrongUsage();
    void batch_data();
    void batch();
    void reform_data();
    void reform();
    void wrongReform_data();
    void wrongReform();
    void oneDaySuggestionsAreTaken_data();
    void oneDaySuggestionsAreTaken();
    void reformBatchAgreesWithSingleDates_data();
    void reformBatchAgreesWithSingleDates();
    void batchAcrossManyReadBlocks();
    void hundredMegabyteLine();
    void streamFailure_data();
    void streamFailure();
    void pipeClosedEarly_data();
    void pipeClosedEarly();
    void unsafeInput_data();
    void unsafeInput();
    void languageFromLocale_data();
    void languageFromLocale();
    void versionAndHelp();
};

// Every run starts from a locale that says nothing about the language, so
// the default is English wherever the tests run; the locale rows set their own.
void CliTest::initTestCase()
{
    // Changing this process is enough, as RunCompanion and SpawnAndWait both pass its environment
    // on.
    for (const char* variable : kLocaleVariables)
        qunsetenv(variable);
}

void CliTest::oneDate_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("15.3.1985 en") << QStringList{"15", "3", "1985"} << "Friday";
    QTest::newRow("15.3.1985 bg") << QStringList{"--lang", "bg", "15", "3", "1985"} << "Петък";
    QTest::newRow("explicit en") << QStringList{"--lang", "en", "15", "3", "1985"} << "Friday";
    // The argument -1 begins like an option but has to be read as a number, even without a
    // preceding --.
    QTest::newRow("31.12.-1 negative year as argument") << QStringList{"31", "12", "-1"} << "Sunday";
    QTest::newRow("31.12.-1 bg") << QStringList{"--lang=bg", "31", "12", "-1"} << "Неделя";
    QTest::newRow("1.1.1") << QStringList{"1", "1", "1"} << "Monday";
    QTest::newRow("1.1.1 bg") << QStringList{"1", "1", "1", "--lang", "bg"} << "Понеделник";
    // Backward codes read in their own order: a Forward reading would say Sunday here.
    QTest::newRow("29.2.-4") << QStringList{"29", "2", "-4"} << "Saturday";
    QTest::newRow("1.1.-9999 after --") << QStringList{"--", "1", "1", "-9999"} << "Wednesday";
    QTest::newRow("29.2.1900") << QStringList{"29", "2", "1900"} << "Wrong date";
    QTest::newRow("29.2.1900 bg") << QStringList{"--lang", "bg", "29", "2", "1900"} << "Грешна дата";
    // The years go from -1 straight to 1. A date that does not exist is an answer, so such rows
    // still expect status 0 and nothing on stderr.
    QTest::newRow("year 0") << QStringList{"1", "1", "0"} << "Wrong date";
    QTest::newRow("year 0 bg") << QStringList{"--lang", "bg", "1", "1", "0"} << "Грешна дата";
    QTest::newRow("negative day") << QStringList{"-1", "1", "2000"} << "Wrong date";
    // $F is hexadecimal for 15, so the answer is that of the first row.
    QTest::newRow("hex day $F") << QStringList{"$F", "3", "1985"} << "Friday";
    QTest::newRow("leading spaces inside the argument") << QStringList{" 7", "3", "1985"} << "Thursday";
    // 99999 and 1999 differ by 98000 years, 245 whole cycles of 400. A cycle has 146097 days,
    // exactly 20871 weeks, so both years begin on a Friday.
    QTest::newRow("five-digit year") << QStringList{"1", "1", "99999"} << "Friday";
}

void CliTest::oneDate()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const Run run = RunCompanion(arguments);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected + "\n");
    QCOMPARE(run.exitCode, 0);
}

void CliTest::fieldThatIsNotAnInteger_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expectedError");

    QTest::newRow("trailing letter") << QStringList{"1a", "1", "2000"} << "orvalen-weekday: '1a' is not a valid integer value\n";
    QTest::newRow("bad month") << QStringList{"1", "3x", "2000"} << "orvalen-weekday: '3x' is not a valid integer value\n";
    // The leftmost failure is the one reported: 'c' is bad too but is not mentioned.
    QTest::newRow("first bad field wins") << QStringList{"1", "b", "c"} << "orvalen-weekday: 'b' is not a valid integer value\n";
    // An empty argument still counts as a field. Dropped, it would leave two fields and turn this
    // into a usage error with status 2.
    QTest::newRow("empty argument") << QStringList{"1", "", "2000"} << "orvalen-weekday: '' is not a valid integer value\n";
    QTest::newRow("spaces only") << QStringList{"   ", "1", "2000"} << "orvalen-weekday: '   ' is not a valid integer value\n";
    // 2147483648 is 2 to the power 31, one more than a signed 32-bit integer can hold.
    QTest::newRow("beyond 32 bits") << QStringList{"1", "1", "2147483648"}
                                    << "orvalen-weekday: '2147483648' is not a valid integer value\n";
    QTest::newRow("sign alone after --") << QStringList{"--", "-", "1", "2000"} << "orvalen-weekday: '-' is not a valid integer value\n";
}

void CliTest::fieldThatIsNotAnInteger()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expectedError);

    const Run run = RunCompanion(arguments);
    QCOMPARE(run.err, expectedError);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 1);
}

void CliTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("two fields") << QStringList{"1", "2"};
    QTest::newRow("four fields") << QStringList{"1", "2", "2000", "4"};
    QTest::newRow("unknown option") << QStringList{"--bogus", "1", "1", "2000"};
    QTest::newRow("unknown language") << QStringList{"--lang", "fr", "1", "1", "2000"};
    QTest::newRow("language missing") << QStringList{"1", "1", "2000", "--lang"};
    QTest::newRow("reform missing") << QStringList{"1", "1", "2000", "--reform"};
    QTest::newRow("unknown reform") << QStringList{"--reform", "1600", "1", "1", "2000"};
}

void CliTest::wrongUsage()
{
    QFETCH(QStringList, arguments);

    const Run run = RunCompanion(arguments);
    // The message between these two ends differs from row to row and is left open here;
    // wrongReform compares its messages in full.
    QVERIFY2(run.err.startsWith(kPrefix), qPrintable(run.err));
    QVERIFY2(run.err.endsWith(kUsageLine), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 2);
}

void CliTest::batch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expectedOut");
    QTest::addColumn<QString>("expectedErr");
    QTest::addColumn<int>("expectedExit");

    QTest::newRow("bad, empty and odd lines keep their places")
        << QStringList{}
        << QByteArray("15 3 1985\n"
                      "1a 2 2000\n"
                      "\n"
                      "31\t12  -1\r\n"
                      "  29 2 1900  \n"
                      "1 2\n"
                      "$F 3 1985 7\n"
                      "$F 3 1985\n"
                      "1 1 1")
        << "Friday\n\n\nSunday\nWrong date\n\n\nFriday\nMonday\n"
        << "orvalen-weekday: line 2: '1a' is not a valid integer value\n"
           "orvalen-weekday: line 3: expected DAY MONTH YEAR\n"
           "orvalen-weekday: line 6: expected DAY MONTH YEAR\n"
           "orvalen-weekday: line 7: expected DAY MONTH YEAR\n"
        << 1;
    // Signs, hexadecimal, long zero-padded and out-of-range fields in bulk input
    // must convert exactly as a single argument does.
    QTest::newRow("every kind of field")
        << QStringList{}
        << QByteArray("+15 +3 +1985\n"
                      "0x1F 12 -1\n"
                      "0000000015 3 1985\n"
                      "1 1 2147483648\n"
                      "1 1 -2147483649\n"
                      "1 - 1\n"
                      "1 1 -2147483648\n")
        << "Friday\nSunday\nFriday\n\n\n\nThursday\n"
        << "orvalen-weekday: line 4: '2147483648' is not a valid integer value\n"
           "orvalen-weekday: line 5: '-2147483649' is not a valid integer value\n"
           "orvalen-weekday: line 6: '-' is not a valid integer value\n"
        << 1;
    // The impossible date 1 1 0 is an answer, so the status stays 0.
    QTest::newRow("all good in bg")
        << QStringList{"--lang", "bg"} << QByteArray("15 3 1985\n29 2 -4\n1 1 0\n")
        << "Петък\nСъбота\nГрешна дата\n" << QString() << 0;
    QTest::newRow("no input") << QStringList{} << QByteArray() << QString() << QString() << 0;

    // Lines are held to 4096 bytes before their newline. One at the limit that
    // straddles the first 64 KiB read block must still be kept whole across reads.
    const QByteArray mondays = QByteArray("1 1 1\n").repeated(10922);  // 65532 bytes
    // 4087 spaces and the 9 characters of the date make 4096 bytes. After the 65532 bytes of
    // mondays, the first 4 fill the block of 65536 and the other 4092 lie beyond it.
    const QByteArray fridayAtTheLimit = QByteArray(4087, ' ') + "15 3 1985";
    QTest::newRow("line at the limit across a read block")
        << QStringList{} << mondays + fridayAtTheLimit + "\n" << QString("Monday\n").repeated(10922) + "Friday\n"
        << QString() << 0;
    // One more space makes 4097 bytes. The date itself is unchanged, so the length alone costs the
    // line its answer.
    QTest::newRow("line one byte over the limit")
        << QStringList{} << " " + fridayAtTheLimit + "\n1 1 1\n" << "\nMonday\n"
        << "orvalen-weekday: line 1: line too long\n" << 1;
    // Too long inside one read, over many reads, and as a last line without a
    // newline: each gets its empty line, and the lines around keep their places.
    QTest::newRow("long lines wherever they fall")
        << QStringList{}
        << "1 1 1\n" + QByteArray(5000, 'x') + "\n" + QByteArray(200000, ' ') + "15 3 1985\n29 2 1900\n"
               + QByteArray(5000, ' ') + "1 1 1"
        << "Monday\n\n\nWrong date\n\n"
        << "orvalen-weekday: line 2: line too long\n"
           "orvalen-weekday: line 3: line too long\n"
           "orvalen-weekday: line 5: line too long\n"
        << 1;
}

void CliTest::batch()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, expectedOut);
    QFETCH(QString, expectedErr);
    QFETCH(int, expectedExit);

    const Run run = RunCompanion(arguments, input);
    QCOMPARE(run.out, expectedOut);
    QCOMPARE(run.err, expectedErr);
    QCOMPARE(run.exitCode, expectedExit);
}

void CliTest::reform_data()
{
    // Options and date are kept apart because reform() uses the same date text twice, split into
    // arguments and as a line of input.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("date");  // DAY MONTH YEAR
    QTest::addColumn<QString>("expected");

    // The week runs on across the gap: Wednesday 2 September is followed by Thursday 14 September,
    // and the 11 days from 3 to 13 are no dates. The rows for 1582, 1916 and 1918 test the same
    // three places.
    QTest::newRow("1752: the last Julian day") << QStringList{"--reform", "1752"} << "2 9 1752" << "Wednesday";
    QTest::newRow("1752: a skipped day") << QStringList{"--reform", "1752"} << "3 9 1752" << "Wrong date";
    QTest::newRow("1752: the last skipped day") << QStringList{"--reform=1752"} << "13 9 1752" << "Wrong date";
    QTest::newRow("1752: the first Gregorian day") << QStringList{"--reform=1752"} << "14 9 1752" << "Thursday";
    // A Julian year divisible by 4 is leap without exception, so 1700 has this day under a reform
    // as late as 1752 and lacks it in the Gregorian calendar.
    QTest::newRow("1752: 29.2.1700 was a day") << QStringList{"--reform", "1752"} << "29 2 1700" << "Thursday";
    QTest::newRow("gregorian: 29.2.1700 was not") << QStringList{"--reform", "gregorian"} << "29 2 1700" << "Wrong date";
    QTest::newRow("1582: the last Julian day") << QStringList{"--reform", "1582"} << "4 10 1582" << "Thursday";
    QTest::newRow("1582: a skipped day") << QStringList{"--reform", "1582"} << "10 10 1582" << "Wrong date";
    QTest::newRow("1582: the first Gregorian day") << QStringList{"--reform", "1582"} << "15 10 1582" << "Friday";
    QTest::newRow("1916 bg: the last Julian day") << QStringList{"--lang", "bg", "--reform", "1916"} << "31 3 1916"
                                                  << "Четвъртък";
    QTest::newRow("1916 bg: a skipped day") << QStringList{"--reform", "1916", "--lang=bg"} << "1 4 1916" << "Грешна дата";
    QTest::newRow("1916 bg: the first Gregorian day") << QStringList{"--reform", "1916", "--lang", "bg"} << "14 4 1916"
                                                      << "Петък";
    QTest::newRow("1918: the last Julian day") << QStringList{"--reform", "1918"} << "31 1 1918" << "Wednesday";
    QTest::newRow("1918: a skipped day") << QStringList{"--reform", "1918"} << "13 2 1918" << "Wrong date";
    QTest::newRow("1918: the first Gregorian day") << QStringList{"--reform", "1918"} << "14 2 1918" << "Thursday";
    // Britain's reform given by both its days, as a custom reform is.
    const QStringList britain{"--reform", "1752-09-02/1752-09-14"};
    QTest::newRow("1752-09-02/1752-09-14: the last Julian day") << britain << "2 9 1752" << "Wednesday";
    QTest::newRow("1752-09-02/1752-09-14: the first skipped day") << britain << "3 9 1752" << "Wrong date";
    QTest::newRow("1752-09-02/1752-09-14: the last skipped day") << britain << "13 9 1752" << "Wrong date";
    QTest::newRow("1752-09-02/1752-09-14: the first Gregorian day") << britain << "14 9 1752" << "Thursday";
    QTest::newRow("1752-09-02/1752-09-14 after =") << QStringList{"--reform=1752-09-02/1752-09-14"} << "14 9 1752"
                                                   << "Thursday";
    QTest::newRow("1752-09-02/1752-09-14 bg") << britain + QStringList{"--lang", "bg"} << "2 9 1752" << "Сряда";
    // The calendars are 10 days apart here. The day after the 18th is the 19th, plus 10 the 29th,
    // which the Gregorian February of 1700 lacks, so the reform lands on 1 March.
    QTest::newRow("1700-02-18/1700-03-01: the last Julian day") << QStringList{"--reform", "1700-02-18/1700-03-01"}
                                                                << "18 2 1700" << "Sunday";
    QTest::newRow("1700-02-18/1700-03-01: the Julian leap day skipped")
        << QStringList{"--reform", "1700-02-18/1700-03-01"} << "29 2 1700" << "Wrong date";
    QTest::newRow("1700-02-18/1700-03-01: the first Gregorian day") << QStringList{"--reform=1700-02-18/1700-03-01"}
                                                                    << "1 3 1700" << "Monday";
    // 24 December plus 12 days is 5 January, so the gap crosses the new year and the skipped days
    // lie in two years.
    QTest::newRow("1899-12-23/1900-01-05: skipped in the year before")
        << QStringList{"--reform", "1899-12-23/1900-01-05"} << "31 12 1899" << "Wrong date";
    QTest::newRow("1899-12-23/1900-01-05: the last Julian day") << QStringList{"--reform", "1899-12-23/1900-01-05"}
                                                                << "23 12 1899" << "Thursday";
    QTest::newRow("the first reform by both days") << QStringList{"--reform", "1582-10-04/1582-10-15"} << "4 10 1582"
                                                   << "Thursday";
    // The calendars are 73 days apart by then: the Julian 1 January 10000 is the Gregorian 14
    // March, so 13 March is the last day skipped.
    QTest::newRow("a year of five digits") << QStringList{"--reform", "9999-12-31/10000-03-14"} << "13 3 10000"
                                           << "Wrong date";
    // The calendars are 12 days apart in 1876, which moves the weekday by 5: Thursday in the
    // Gregorian row becomes Tuesday here.
    QTest::newRow("julian: 20.4.1876") << QStringList{"--reform", "julian"} << "20 4 1876" << "Tuesday";
    QTest::newRow("gregorian: 20.4.1876") << QStringList{"--reform", "gregorian"} << "20 4 1876" << "Thursday";
    QTest::newRow("julian: 29.2.1900") << QStringList{"--reform", "julian"} << "29 2 1900" << "Tuesday";
    QTest::newRow("julian: after the reforms too") << QStringList{"--reform", "julian"} << "14 9 1752" << "Monday";
    // 1 BC is leap and its days run straight on into 1 AD, Friday then Saturday.
    QTest::newRow("julian: 1.1.1") << QStringList{"--reform", "julian"} << "1 1 1" << "Saturday";
    QTest::newRow("julian: 31.12.-1") << QStringList{"--reform", "julian"} << "31 12 -1" << "Friday";
    // With no year 0, the Julian leap years before year 1 are -1, -5, -9 and so on. So 29 February
    // -5 is a day and 29 February -4 is none, although the default calendar in oneDate_data
    // accepts the latter.
    QTest::newRow("julian bg: 29.2.-1") << QStringList{"--reform", "julian", "--lang", "bg"} << "29 2 -1" << "Неделя";
    QTest::newRow("julian: 29.2.-5") << QStringList{"--reform", "julian"} << "29 2 -5" << "Tuesday";
    QTest::newRow("julian: 29.2.-4 is no day") << QStringList{"--reform", "julian"} << "29 2 -4" << "Wrong date";
    QTest::newRow("julian: 15.3.-44") << QStringList{"--reform", "julian"} << "15 3 -44" << "Wednesday";
    // A date long before the reform is counted as Julian, so the answer equals that of the julian
    // row above.
    QTest::newRow("1752: before year 1 as Julian") << QStringList{"--reform", "1752"} << "15 3 -44" << "Wednesday";
    QTest::newRow("julian: year 0") << QStringList{"--reform", "julian"} << "1 1 0" << "Wrong date";
    // 29 February 1700 exists in the Julian calendar, so "Wrong date" can only come from the later
    // option.
    QTest::newRow("the last --reform wins") << QStringList{"--reform", "julian", "--reform", "gregorian"} << "29 2 1700"
                                            << "Wrong date";
}

// Each date is asked for on the command line and as a line of batch input,
// and both must give the same answer.
void CliTest::reform()
{
    QFETCH(QStringList, options);
    QFETCH(QString, date);
    QFETCH(QString, expected);

    // The -- rules out that a negative year such as -44 is taken for an option.
    const Run single = RunCompanion(options + QStringList{"--"} + date.split(' '));
    QCOMPARE(single.err, QString());
    QCOMPARE(single.out, expected + "\n");
    QCOMPARE(single.exitCode, 0);
    const Run batch = RunCompanion(options, (date + "\n").toUtf8());
    QCOMPARE(batch.err, QString());
    QCOMPARE(batch.out, expected + "\n");
    QCOMPARE(batch.exitCode, 0);
}

void CliTest::wrongReform_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    const QString unknown = QStringLiteral(" is unknown (use gregorian, julian, 1582, 1752, 1916, 1918 or YYYY-MM-DD/YYYY-MM-DD)");
    QTest::newRow("a word") << QStringList{"--reform", "british", "1", "1", "1"} << "reform 'british'" + unknown;
    QTest::newRow("a capital letter") << QStringList{"--reform", "Julian", "1", "1", "1"} << "reform 'Julian'" + unknown;
    QTest::newRow("a year of no named reform") << QStringList{"--reform=1700"} << "reform '1700'" + unknown;
    QTest::newRow("empty") << QStringList{"--reform="} << "reform ''" + unknown;
    QTest::newRow("a date not in YYYY-MM-DD") << QStringList{"--reform", "1752-9-14"} << "reform '1752-9-14'" + unknown;
    QTest::newRow("a date with a sign") << QStringList{"--reform", "+1752-09-14"} << "reform '+1752-09-14'" + unknown;
    QTest::newRow("a year of ten digits") << QStringList{"--reform", "1000001752-09-14"}
                                          << "reform '1000001752-09-14'" + unknown;
    QTest::newRow("a pair missing its second day") << QStringList{"--reform", "1752-09-02/"}
                                                   << "reform '1752-09-02/'" + unknown;
    QTest::newRow("a pair of one bad form") << QStringList{"--reform", "1752-09-02/1752-9-14"}
                                            << "reform '1752-09-02/1752-9-14'" + unknown;
    QTest::newRow("three days") << QStringList{"--reform", "1752-09-02/1752-09-14/1752-09-15"}
                                << "reform '1752-09-02/1752-09-14/1752-09-15'" + unknown;

    // One day alone: either end of a reform, so both readings are offered in full.
    QTest::newRow("one day, as tables list Britain's")
        << QStringList{"--reform", "1752-09-02", "2", "9", "1752"}
        << "reform '1752-09-02' is ambiguous: give both days, --reform 1752-09-02/1752-09-14 if 1752-09-02 was the "
           "last Julian day, or --reform 1752-08-21/1752-09-02 if it was the first Gregorian day";
    // As the last Julian day, the 14th is followed by the 15th, plus 11 days the 26th. As the
    // first Gregorian day, it follows 2 September. Both are possible, so both are offered.
    QTest::newRow("one day, Britain's first Gregorian day")
        << QStringList{"--reform=1752-09-14"}
        << "reform '1752-09-14' is ambiguous: give both days, --reform 1752-09-14/1752-09-26 if 1752-09-14 was the "
           "last Julian day, or --reform 1752-09-02/1752-09-14 if it was the first Gregorian day";
    // 29 February 1700 exists in the Julian calendar alone, so it cannot be a first Gregorian day
    // and that reading is left out.
    QTest::newRow("one day that is Julian only")
        << QStringList{"--reform", "1700-02-29", "1", "1", "1"}
        << "reform '1700-02-29' is ambiguous: give both days, --reform 1700-02-29/1700-03-12 if 1700-02-29 was the "
           "last Julian day";
    // As a first Gregorian day it would need 3 October as the last Julian day, which is before the
    // first reform, so one reading remains.
    QTest::newRow("one day too early to be a first Gregorian day")
        << QStringList{"--reform", "1582-10-14"}
        << "reform '1582-10-14' is ambiguous: give both days, --reform 1582-10-14/1582-10-25 if 1582-10-14 was the "
           "last Julian day";
    QTest::newRow("one day, the other in a year of five digits")
        << QStringList{"--reform", "9999-12-31"}
        << "reform '9999-12-31' is ambiguous: give both days, --reform 9999-12-31/10000-03-14 if 9999-12-31 was the "
           "last Julian day, or --reform 9999-10-18/9999-12-31 if it was the first Gregorian day";
    // Neither reading is allowed this early, so the message gives the lower limit and suggests no
    // pair.
    QTest::newRow("one day before the first reform") << QStringList{"--reform", "1582-10-03"}
                                                     << "reform '1582-10-03' is before the first reform, 1582-10-04/1582-10-15";
    QTest::newRow("year 0001") << QStringList{"--reform", "0001-01-01"}
                               << "reform '0001-01-01' is before the first reform, 1582-10-04/1582-10-15";
    QTest::newRow("month 13") << QStringList{"--reform", "1800-13-01"} << "reform '1800-13-01' is not a date";
    QTest::newRow("year 0") << QStringList{"--reform", "0000-01-01"} << "reform '0000-01-01' is not a date";

    // Two days that are not one reform: the line tells the day that would follow.
    QTest::newRow("the first Gregorian day one early")
        << QStringList{"--reform", "1752-09-02/1752-09-13", "2", "9", "1752"}
        << "reform '1752-09-02/1752-09-13': the first Gregorian day after 1752-09-02 is 1752-09-14, not 1752-09-13";
    QTest::newRow("the first Gregorian day one late")
        << QStringList{"--reform=1752-09-02/1752-09-15"}
        << "reform '1752-09-02/1752-09-15': the first Gregorian day after 1752-09-02 is 1752-09-14, not 1752-09-15";
    QTest::newRow("the same day twice")
        << QStringList{"--reform", "1752-09-02/1752-09-02"}
        << "reform '1752-09-02/1752-09-02': the first Gregorian day after 1752-09-02 is 1752-09-14, not 1752-09-02";
    // The first day is taken as the last Julian one whatever the order, so the message counts on
    // from 14 September and does not suggest a swap.
    QTest::newRow("the days the wrong way round")
        << QStringList{"--reform", "1752-09-14/1752-09-02"}
        << "reform '1752-09-14/1752-09-02': the first Gregorian day after 1752-09-14 is 1752-09-26, not 1752-09-02";
    // 22 August is followed by the 23rd, plus 11 days 3 September. Adding the 11 to the 22nd
    // itself gives 2 September, the slip this row stands for.
    QTest::newRow("the Julian date of the first Gregorian day")
        << QStringList{"--reform", "1752-08-22/1752-09-02"}
        << "reform '1752-08-22/1752-09-02': the first Gregorian day after 1752-08-22 is 1752-09-03, not 1752-09-02";
    QTest::newRow("Denmark's days counted without the Julian leap day")
        << QStringList{"--reform", "1700-02-18/1700-02-28"}
        << "reform '1700-02-18/1700-02-28': the first Gregorian day after 1700-02-18 is 1700-03-01, not 1700-02-28";
    QTest::newRow("the first reform a day short")
        << QStringList{"--reform", "1582-10-04/1582-10-14"}
        << "reform '1582-10-04/1582-10-14': the first Gregorian day after 1582-10-04 is 1582-10-15, not 1582-10-14";
    // The days fit together, 4 October plus 10 being the 14th, so the lower limit alone refuses
    // them.
    QTest::newRow("a pair before the first reform")
        << QStringList{"--reform", "1582-10-03/1582-10-14"}
        << "reform '1582-10-03/1582-10-14' is before the first reform, 1582-10-04/1582-10-15";
    // The first day is checked against the Julian calendar and the second against the Gregorian,
    // so 1700-02-29 fails in the next row although it passes above as a last Julian day.
    QTest::newRow("not a Julian date") << QStringList{"--reform", "1752-02-30/1752-03-12"}
                                       << "reform '1752-02-30/1752-03-12': 1752-02-30 is not a Julian date";
    QTest::newRow("not a Gregorian date") << QStringList{"--reform", "1700-02-18/1700-02-29"}
                                          << "reform '1700-02-18/1700-02-29': 1700-02-29 is not a Gregorian date";
    QTest::newRow("control characters") << QStringList{"--reform", "\x1b[2J"} << "reform '\\x1b[2J'" + unknown;
    QTest::newRow("no value") << QStringList{"--reform"} << "option --reform needs a value";
}

// One line names what is wrong, the usage line follows, as for any bad option.
void CliTest::wrongReform()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);

    for (const QByteArray& input : {QByteArray(), QByteArray("1 1 1\n")}) {
        const Run run = RunCompanion(arguments, input);
        QCOMPARE(run.err, kPrefix + problem + "\n" + kUsageLine);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 2);
    }
}

void CliTest::oneDaySuggestionsAreTaken_data()
{
    QTest::addColumn<QString>("day");  // YYYY-MM-DD
    // The number of pairs the refusal has to offer: 1 where the day cannot be a first Gregorian
    // one, as with 1800-02-29 or 1582-10-10.
    QTest::addColumn<int>("readings");

    QTest::newRow("Britain's last Julian day") << "1752-09-02" << 2;
    QTest::newRow("Britain's first Gregorian day") << "1752-09-14" << 2;
    QTest::newRow("Russia's first Gregorian day") << "1918-02-14" << 2;
    QTest::newRow("a Julian leap day") << "1800-02-29" << 1;
    QTest::newRow("a day Rome skipped") << "1582-10-10" << 1;
    QTest::newRow("the first reform's first Gregorian day") << "1582-10-15" << 2;
    QTest::newRow("9999-12-31") << "9999-12-31" << 2;
}

// Each reading a single day is refused with is a reform the program then
// takes, with that day at the end the line names: the day itself is no
// skipped day under it.
void CliTest::oneDaySuggestionsAreTaken()
{
    QFETCH(QString, day);
    QFETCH(int, readings);

    const Run refused = RunCompanion({"--reform", day});
    QCOMPARE(refused.exitCode, 2);
    // Groups 1 and 2 are the pair of days, group 3 the role the line gives the single day.
    static const QRegularExpression kReading(
        QStringLiteral("--reform (\\S+)/(\\S+) if (?:\\S+) was the (last Julian|first Gregorian) day"));
    int found = 0;
    for (auto match = kReading.globalMatch(refused.err); match.hasNext(); ++found) {
        const QRegularExpressionMatch reading = match.next();
        const bool asLast = reading.captured(3) == QStringLiteral("last Julian");
        // The last Julian day stands first in a pair and the first Gregorian day second, so the
        // role tells where the asked day must be.
        QCOMPARE(asLast ? reading.captured(1) : reading.captured(2), day);
        const QStringList dmy = day.split('-');
        const Run taken = RunCompanion({"--reform", reading.captured(1) + '/' + reading.captured(2), "--", dmy[2],
                                        dmy[1], dmy[0]});
        QCOMPARE(taken.err, QString());
        QCOMPARE(taken.exitCode, 0);
        QVERIFY2(taken.out != QStringLiteral("Wrong date\n"), qPrintable(reading.captured(0)));
    }
    // Without this count a changed wording would match nothing, the loop would not run and the
    // test would pass without checking a pair.
    QCOMPARE(found, readings);
}

void CliTest::reformBatchAgreesWithSingleDates_data()
{
    QTest::addColumn<QString>("reform");
    QTest::newRow("julian") << "julian";
    QTest::newRow("1752") << "1752";
    QTest::newRow("1918") << "1918";
    QTest::newRow("gregorian") << "gregorian";
}

// Random dates, many of them near 1 BC, around the reforms and on leap days:
// a batch answers each line as the single-date mode answers that date.
void CliTest::reformBatchAgreesWithSingleDates()
{
    QFETCH(QString, reform);
    // The seed is fixed and std::mt19937 yields the same numbers everywhere, so a failure can be
    // repeated.
    std::mt19937 random(20261215u);
    QStringList dates;
    for (int i = 0; i < 40; ++i) {
        // By turns the year lies in -10 to 9, in 1750 to 1919 or in -20000 to 20000; 0 can occur
        // and is a wrong date in both modes. random() is unsigned, so it is converted to int
        // before the subtraction, or small values would wrap round.
        const int year = i % 3 == 0 ? int(random() % 20) - 10
                                    : (i % 3 == 1 ? 1750 + int(random() % 170) : int(random() % 40001) - 20000);
        // One date in four falls on 28, 29 or 30 February, where leap years matter; the others may
        // name days their month lacks, such as 31 April.
        const int month = i % 4 == 0 ? 2 : 1 + int(random() % 12);
        const int day = i % 4 == 0 ? 28 + int(random() % 3) : 1 + int(random() % 31);
        dates << QStringLiteral("%1 %2 %3").arg(day).arg(month).arg(year);
    }
    const Run batch = RunCompanion({"--reform", reform}, (dates.join('\n') + '\n').toUtf8());
    QCOMPARE(batch.err, QString());
    QCOMPARE(batch.exitCode, 0);
    const QStringList answers = batch.out.split('\n');
    // The newline after the last answer leaves an empty string at the end of the split, hence one
    // more than the dates.
    QCOMPARE(answers.size(), dates.size() + 1);
    for (qsizetype k = 0; k < dates.size(); ++k) {
        const Run single = RunCompanion(QStringList{"--reform", reform, "--"} + dates[k].split(' '));
        if (single.out != answers[k] + "\n" || single.exitCode != 0)
            QFAIL(qPrintable(QStringLiteral("%1: batch says %2, single date %3").arg(dates[k], answers[k], single.out)));
    }
    // Without --reform the program has to answer as with --reform gregorian.
    if (reform == "gregorian") {
        const Run byDefault = RunCompanion({}, (dates.join('\n') + '\n').toUtf8());
        QCOMPARE(byDefault.out, batch.out);
    }
}

// Lines cut by the edges of read and write blocks must neither vanish, double
// nor shift: every answer is checked against its own line number.
void CliTest::batchAcrossManyReadBlocks()
{
    // Line n uses the entries at n % 4 in both arrays, so their order must match. The lengths of
    // 10, 9, 10 and 6 bytes let block edges cut the lines at varying places.
    const QByteArray lines[] = {"15 3 1985\n", "31 12 -1\n", "29 2 1900\n", "1 1 1\n"};
    const QString answers[] = {"Friday", "Sunday", "Wrong date", "Monday"};
    constexpr int kLineCount = 60000;
    constexpr int kBadLine = 45678;  // 1-based, far past the first read block

    QByteArray input;
    for (int n = 1; n <= kLineCount; ++n)
        input += n == kBadLine ? QByteArray("x 1 1\n") : lines[n % 4];

    const Run run = RunCompanion({}, input);
    QCOMPARE(run.err, QStringLiteral("orvalen-weekday: line %1: 'x' is not a valid integer value\n").arg(kBadLine));
    QCOMPARE(run.exitCode, 1);
    const QStringList outLines = run.out.split('\n');
    QCOMPARE(outLines.size(), kLineCount + 1);  // the last newline leaves an empty tail
    for (int n = 1; n <= kLineCount; ++n) {
        const QString expected = n == kBadLine ? QString() : answers[n % 4];
        // Stops at the first wrong line and names it, which shows where a shift begins.
        if (outLines[n - 1] != expected)
            QFAIL(qPrintable(QStringLiteral("line %1: got '%2', expected '%3'").arg(n).arg(outLines[n - 1], expected)));
    }
}

namespace {

// The peak resident memory of a shell pipeline feeding the companion, in KiB.
// peak_memory reads it through wait4, over the shell and the pipeline it
// waited for; head and tr keep to a few megabytes, so a large one is ours.
struct PeakRun {
    // -1 means that nothing could be measured, so callers require a value above 0 first.
    long peakKiB = -1;
    ChildEnd end;
};

// feedingCommand is shell text and may hold several commands. The measuring program gets the file
// for its result and then the command to run; bash takes the argument after the -c text as $0,
// which carries the path of the weekday program without quoting it into the script.
PeakRun RunMeasured(const char* feedingCommand)
{
    QTemporaryFile peakFile;
    PeakRun run;
    if (!peakFile.open())
        return run;
    // The braces join the feeding commands into one input. Without them, in "head | tr; printf",
    // the printf alone would reach the program. exec lets the program take the place of its
    // subshell.
    const QByteArray pipeline = QByteArray("{ ") + feedingCommand + "; } | exec \"$0\"";
    run.end = SpawnAndWait({ORVALEN_PEAK_MEMORY_PATH, QFile::encodeName(peakFile.fileName()), "/bin/bash", "-c",
                            pipeline.constData(), ORVALEN_WEEKDAY_PATH});
    bool read = false;
    const long peak = peakFile.readAll().trimmed().toLong(&read);
    if (read)
        run.peakKiB = peak;
    return run;
}

} // namespace

// A line of 100 MB (made by a shell, so it never passes through this process)
// is skipped, not stored: the program's peak memory stays that of a run of
// one date of the same build, whatever the build (a sanitizer's shadow memory
// and allocator make every run larger, but no larger for the long line).
void CliTest::hundredMegabyteLine()
{
    const PeakRun oneDate = RunMeasured("printf '15 3 1985\\n'");
    QVERIFY(oneDate.peakKiB > 0);
    // Makes sure the baseline comes from a run that did its work, not from one that failed early
    // and stayed small.
    QCOMPARE(oneDate.end.out, QByteArray("Friday\n"));

    // 104857600 is 100 times 1024 times 1024. tr turns the zero bytes into the digit 7, so the
    // line is one huge field, and the date after it shows that reading goes on.
    const PeakRun run = RunMeasured("head -c 104857600 /dev/zero | tr '\\0' 7; printf '\\n15 3 1985\\n'");
    QVERIFY(run.peakKiB > 0);
    // Keeping even a tenth of the line would go past this margin.
    constexpr long kMarginKiB = 8 * 1024;
    QVERIFY2(run.peakKiB < oneDate.peakKiB + kMarginKiB,
             qPrintable(QStringLiteral("peak %1 KiB, against %2 KiB for one date").arg(run.peakKiB).arg(oneDate.peakKiB)));
    QCOMPARE(run.end.signal, 0);
    QCOMPARE(run.end.out, QByteArray("\nFriday\n"));
    QCOMPARE(run.end.err, QByteArray("orvalen-weekday: line 1: line too long\n"));
    QCOMPARE(run.end.exitCode, 1);
}

void CliTest::streamFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("standardInput");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("expectedErr");

    // Writes to this Linux device fail with "No space left on device", as on a full disk.
    const QString full = QStringLiteral("/dev/full");
    const QString noSpace = kPrefix + "write error: No space left on device\n";
    // One million bytes of input, far more than a read block of 64 KiB.
    const QByteArray manyBlocks = QByteArray("15 3 1985\n").repeated(100000);

    QTest::newRow("one date") << QStringList{"15", "3", "1985"} << QByteArray() << QString() << full << noSpace;
    QTest::newRow("batch") << QStringList{} << QByteArray("15 3 1985\n") << QString() << full << noSpace;
    // Reported once, and the run stops instead of reading on into a stream that is gone.
    QTest::newRow("batch of many blocks") << QStringList{} << manyBlocks << QString() << full << noSpace;
    QTest::newRow("batch with a bad line")
        << QStringList{} << QByteArray("15 3 1985\nx 1 1\n") << QString() << full
        << kPrefix + "write error: No space left on device\n" + kPrefix + "line 2: 'x' is not a valid integer value\n";
    QTest::newRow("help") << QStringList{"--help"} << QByteArray() << QString() << full << noSpace;
    QTest::newRow("version") << QStringList{"--version"} << QByteArray() << QString() << full << noSpace;
    // A directory can be opened for reading, so the run starts and the failure appears when it
    // reads.
    QTest::newRow("input is a directory")
        << QStringList{} << QByteArray() << QStringLiteral("/") << QString() << kPrefix + "read error: Is a directory\n";
}

// Like the GNU tools, every failure of a standard stream is reported with its reason and exit status 1.
void CliTest::streamFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, standardInput);
    QFETCH(QString, standardOutput);
    QFETCH(QString, expectedErr);

    const Run run = RunCompanion(arguments, input, QProcessEnvironment::systemEnvironment(),
                                 {standardInput, standardOutput});
    QCOMPARE(run.err, expectedErr);
    QCOMPARE(run.exitCode, 1);
}

void CliTest::pipeClosedEarly_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<PipeSignal>("pipeSignal");

    const QByteArray lines("15 3 1985\n1 1 1\n");
    // With the signal ignored, a broken pipe shows just as a failed write; with it blocked, the
    // signal is held back. The program has to end by SIGPIPE either way, so a batch and a help run
    // meet both.
    QTest::newRow("batch, SIGPIPE ignored") << QList<QByteArray>{} << lines << PipeSignal::Ignored;
    QTest::newRow("batch, SIGPIPE blocked") << QList<QByteArray>{} << lines << PipeSignal::Blocked;
    QTest::newRow("one date, SIGPIPE ignored") << QList<QByteArray>{"1", "1", "1"} << QByteArray() << PipeSignal::Ignored;
    QTest::newRow("help, SIGPIPE ignored") << QList<QByteArray>{"--help"} << QByteArray() << PipeSignal::Ignored;
    QTest::newRow("help, SIGPIPE blocked") << QList<QByteArray>{"--help"} << QByteArray() << PipeSignal::Blocked;
}

// A reader that has gone (as head does once it has its lines) ends the
// program quietly through SIGPIPE, even when whoever started it had the
// signal ignored or blocked (a systemd service ignores it by default).
void CliTest::pipeClosedEarly()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, input);
    QFETCH(PipeSignal, pipeSignal);

    arguments.prepend(ORVALEN_WEEKDAY_PATH);
    const ChildEnd run = SpawnAndWait(arguments, input, OutputTo::PipeWithoutReader, pipeSignal);
    QCOMPARE(run.err, QByteArray());
    // The untouched default: the program did not exit by itself, not even with status 0.
    QCOMPARE(run.exitCode, -1);
    QCOMPARE(run.signal, SIGPIPE);
}

void CliTest::unsafeInput_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expectedErr");
    QTest::addColumn<int>("expectedExit");

    const QByteArray usage = kUsageLine.toUtf8();
    const QByteArray a100(100, 'a');
    const QByteArray ya100 = QByteArray("\xd1\x8f").repeated(100);  // Cyrillic я, two bytes each

    // Arguments (a NUL cannot be one: the system ends every argument at its first NUL).
    QTest::newRow("escape sequence in a field")
        << QList<QByteArray>{"\x1b[2J", "1", "1"} << QByteArray()
        << QByteArray("orvalen-weekday: '\\x1b[2J' is not a valid integer value\n") << 1;
    QTest::newRow("window title sequence as the language")
        << QList<QByteArray>{"--lang", "\x1b]0;owned\a", "1", "1", "1"} << QByteArray()
        << "orvalen-weekday: unknown language '\\x1b]0;owned\\a' (use en or bg)\n" + usage << 2;
    QTest::newRow("escape sequence in an option")
        << QList<QByteArray>{"--\x1b[31m", "1", "1", "1"} << QByteArray()
        << "orvalen-weekday: unknown option '--\\x1b[31m'\n" + usage << 2;
    // The bytes c2 9b are valid UTF-8 for the control character U+009B, so being well-formed is
    // not enough to be printed as it is.
    QTest::newRow("invalid UTF-8, a C1 control and DEL in a field")
        << QList<QByteArray>{"1\xff\xc2\x9b\x7f", "1", "1"} << QByteArray()
        << QByteArray("orvalen-weekday: '1\\xff\\xc2\\x9b\\x7f' is not a valid integer value\n") << 1;
    QTest::newRow("truncated and overlong UTF-8 in a field")
        << QList<QByteArray>{"\xd1", "\xc0\xaf", "\xed\xa0\x80"} << QByteArray()
        << QByteArray("orvalen-weekday: '\\xd1' is not a valid integer value\n") << 1;
    // The field holds a real backslash followed by x1b. Doubled in the message, it cannot be
    // confused with an escaped ESC byte.
    QTest::newRow("valid UTF-8 and a backslash kept readable")
        << QList<QByteArray>{"пет\\x1b", "1", "1"} << QByteArray()
        << QByteArray("orvalen-weekday: 'пет\\\\x1b' is not a valid integer value\n") << 1;
    QTest::newRow("long field cut after 64 characters")
        << QList<QByteArray>{a100, "1", "1"} << QByteArray()
        << "orvalen-weekday: '" + QByteArray(64, 'a') + "...' is not a valid integer value\n" << 1;
    // The cut falls after 64 letters, here 128 bytes; counting bytes would keep 32 of them.
    QTest::newRow("long field cut after 64 characters, not bytes")
        << QList<QByteArray>{ya100, "1", "1"} << QByteArray()
        << "orvalen-weekday: '" + QByteArray("\xd1\x8f").repeated(64) + "...' is not a valid integer value\n" << 1;

    // Lines.
    QTest::newRow("escape sequence in a line")
        << QList<QByteArray>{} << QByteArray("1 \x1b[2J 1\n")
        << QByteArray("orvalen-weekday: line 1: '\\x1b[2J' is not a valid integer value\n") << 1;
    // The length is given because a conversion from the plain literal would stop at its first NUL.
    // The literal is split after \0, since \01 would be read as one octal escape. The expected
    // text avoids the same confusion: \x00 before the digit 1, the short \0 where no digit
    // follows.
    QTest::newRow("NUL in a line")
        << QList<QByteArray>{} << QByteArray("1 2\0 3\n\0" "1 1 1\n", 13)
        << QByteArray("orvalen-weekday: line 1: '2\\0' is not a valid integer value\n"
                      "orvalen-weekday: line 2: '\\x001' is not a valid integer value\n")
        << 1;
    // A carriage return passes as spacing at the end of a line, as in batch_data, but inside a
    // field it is kept and makes the field invalid.
    QTest::newRow("carriage return inside a field")
        << QList<QByteArray>{} << QByteArray("1\r2 1 1\n")
        << QByteArray("orvalen-weekday: line 1: '1\\r2' is not a valid integer value\n") << 1;
}

// Text from the input reaches a terminal only as harmless, bounded text.
void CliTest::unsafeInput()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expectedErr);
    QFETCH(int, expectedExit);

    arguments.prepend(ORVALEN_WEEKDAY_PATH);
    const ChildEnd run = SpawnAndWait(arguments, input);
    QCOMPARE(ControlBytesIn(run.err), QByteArray());
    QCOMPARE(run.err, expectedErr);
    QCOMPARE(run.exitCode, expectedExit);
}

void CliTest::languageFromLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QStringList date{"15", "3", "1985"};
    QTest::newRow("LANG bg_BG.UTF-8") << QStringList{"LANG=bg_BG.UTF-8"} << date << "Петък";
    QTest::newRow("LANG bg") << QStringList{"LANG=bg"} << date << "Петък";
    QTest::newRow("LANG en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << date << "Friday";
    QTest::newRow("LANG C") << QStringList{"LANG=C"} << date << "Friday";
    // The first of LC_ALL, LC_MESSAGES and LANG that holds a value decides.
    QTest::newRow("LC_MESSAGES before LANG") << QStringList{"LC_MESSAGES=bg_BG.UTF-8", "LANG=en_GB.UTF-8"} << date
                                             << "Петък";
    QTest::newRow("LC_ALL before LC_MESSAGES and LANG")
        << QStringList{"LC_ALL=C.UTF-8", "LC_MESSAGES=bg_BG.UTF-8", "LANG=bg_BG.UTF-8"} << date << "Friday";
    QTest::newRow("LC_ALL bg over English") << QStringList{"LC_ALL=bg_BG", "LANG=en_US.UTF-8"} << date << "Петък";
    // A variable that is set but empty counts as not set.
    QTest::newRow("empty LC_ALL and LC_MESSAGES pass on to LANG")
        << QStringList{"LC_ALL=", "LC_MESSAGES=", "LANG=bg_BG.UTF-8"} << date << "Петък";
    // The part before the underscore is the language; BG behind it is a country.
    QTest::newRow("a region alone is not the language") << QStringList{"LANG=en_BG.UTF-8"} << date << "Friday";
    QTest::newRow("--lang en wins") << QStringList{"LC_ALL=bg_BG.UTF-8"} << QStringList{"--lang", "en"} + date
                                    << "Friday";
    QTest::newRow("--lang bg wins") << QStringList{"LC_ALL=en_US.UTF-8"} << QStringList{"--lang=bg"} + date << "Петък";
    QTest::newRow("batch follows the locale too") << QStringList{"LANG=bg_BG.UTF-8"} << QStringList{} << "Петък";
}

void CliTest::languageFromLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    // The same input goes to every row: beside date arguments it adds no answer, and in batch mode
    // it asks for the same date, so one expected line fits both.
    const Run run = RunCompanion(arguments, "15 3 1985\n", EnvironmentWith(environment));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected + "\n");
    QCOMPARE(run.exitCode, 0);
}

void CliTest::versionAndHelp()
{
    const Run version = RunCompanion({"--version"});
    QCOMPARE(version.out, QStringLiteral("orvalen-weekday 1.0\n"));
    QCOMPARE(version.exitCode, 0);

    // Help wins over date fields and goes to stdout, as a request, not an error.
    const Run help = RunCompanion({"1", "1", "1", "--help"});
    // The usage line opens the help, while after an error it closes the message.
    QVERIFY2(help.out.startsWith(kUsageLine), qPrintable(help.out));
    QVERIFY(help.out.size() > kUsageLine.size());
    QCOMPARE(help.err, QString());
    QCOMPARE(help.exitCode, 0);
}

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
