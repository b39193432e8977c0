// Whatever lies in the working directory as "cool.avi" is the clip the
// weekday window opens. A clip that is missing or will not decode costs the
// animation only: the window reports "Cannot open AVI." and still computes.

#include "platform/application/Application.h"
#include "platform/controls/FieldEdit.h"
#include "platform/controls/PieGauge.h"
#include "tests/support/ModalBoxWatcher.h"
#include "ui/ClipLocation.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <memory>
#include <tuple>

using orvalen::Language;

// Makes one broken clip out of the good one's bytes; a null result means
// "no file at all".
using Breaker = std::function<QByteArray(const QByteArray& good)>;

Q_DECLARE_METATYPE(orvalen::Language)
Q_DECLARE_METATYPE(Breaker)

namespace {

const QString kGoodClip = QStringLiteral(ORVALEN_CLIP_PATH);

// Takes the bytes by value, so the caller's copy stays as it was. Four bytes must exist from the
// given position, as nothing checks the range. RIFF files store numbers with the low byte first.
QByteArray WithU32(QByteArray bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// Offset of a header field inside the clip's video format chunk.
qsizetype FormatField(const QByteArray& clip, qsizetype offset)
{
    // Skips the four-byte tag and the four-byte size, so offset 0 is the first byte of the format
    // header itself. The first "strf" in the clip must be the video stream's.
    return clip.indexOf("strf") + 8 + offset;
}

} // namespace

class TestBrokenClips : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void brokenClipCostsOnlyTheAnimation_data();
    void brokenClipCostsOnlyTheAnimation();

private:
    // Read once and handed to the breakers as const, so one row's damage cannot carry over to the
    // next.
    QByteArray m_good;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
};

void TestBrokenClips::initTestCase()
{
    QFile file(kGoodClip);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(kGoodClip));
    m_good = file.readAll();
    QVERIFY(m_good.size() > 1000);
    // Taken here, before the first init() changes the directory, so that cleanup() has somewhere
    // to return to.
    m_startDir = QDir::currentPath();
}

// Each row runs from its own empty folder, as a user starting the program there.
void TestBrokenClips::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestBrokenClips::cleanup()
{
    // Leaves the folder before deleting it, as some systems refuse to remove a directory that is
    // in use as the current one.
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

void TestBrokenClips::brokenClipCostsOnlyTheAnimation_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Breaker>("breaker");
    QTest::addColumn<QString>("friday");

    const auto en = Language::English;
    const QString friday = QStringLiteral("Friday");
    // A null array writes no file, while the empty but non-null one in the next row writes a file
    // of zero bytes.
    QTest::newRow("missing") << en << Breaker([](const QByteArray&) { return QByteArray(); }) << friday;
    QTest::newRow("empty") << en << Breaker([](const QByteArray&) { return QByteArray(""); }) << friday;
    // Keeps the first 20 bytes of the format header, so the file ends in the middle of it.
    QTest::newRow("cut in the headers")
        << en << Breaker([](const QByteArray& good) { return good.left(FormatField(good, 20)); }) << friday;
    QTest::newRow("cut in the frames")
        << en << Breaker([](const QByteArray& good) { return good.left(good.size() / 2); }) << friday;
    // The length is given because the bytes include zeros, at which a plain C string would end: 4
    // + 1 + 1 + 4 + 1 = 11.
    QTest::newRow("a picture, not a clip")
        << en << Breaker([](const QByteArray&) { return QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11); }) << friday;
    // Bytes 8 to 11 of a RIFF file name its kind. Swapping them leaves the sizes and the rest of
    // the file untouched.
    QTest::newRow("RIFF but sound")
        << en << Breaker([](const QByteArray& good) { return good.left(8) + "WAVE" + good.mid(12); }) << friday;
    // The size field follows the four-byte "RIFF" tag, hence position 4.
    QTest::newRow("hostile: RIFF size past the end")
        << en << Breaker([](const QByteArray& good) { return WithU32(good, 4, 0xFFFFFFFFu); }) << friday;
    // Offset 4 holds the width. The value is 2^31 - 1, the largest a signed 32-bit field can hold.
    QTest::newRow("hostile: frame 2^31 pixels wide")
        << en << Breaker([](const QByteArray& good) { return WithU32(good, FormatField(good, 4), 0x7FFFFFFFu); })
        << friday;
    // Offset 32 holds the number of palette colours; 300 is more than the 256 that an eight-bit
    // pixel can select.
    QTest::newRow("hostile: 300 palette colours")
        << en << Breaker([](const QByteArray& good) { return WithU32(good, FormatField(good, 32), 300); }) << friday;
    // The chunk's size follows its four-byte "00dc" tag. This row also takes the test through the
    // Bulgarian window.
    QTest::newRow("hostile: first frame claims 4 GB")
        << Language::Bulgarian
        << Breaker([](const QByteArray& good) { return WithU32(good, good.indexOf("00dc") + 4, 0xFFFFFFF0u); })
        << QString::fromUtf8("Петък");
}

void TestBrokenClips::brokenClipCostsOnlyTheAnimation()
{
    QFETCH(Language, language);
    QFETCH(Breaker, breaker);
    QFETCH(QString, friday);

    const QString clipPath = QDir(m_dir->path()).filePath(QString::fromLatin1(orvalen::kClipFileName));
    const QByteArray bytes = breaker(m_good);
    if (!bytes.isNull()) {
        QFile file(clipPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        // Closing writes out what is still buffered, so the window finds the complete file.
        file.close();
        // A clip in the working directory is the one the program opens,
        // whatever lies beside it or in the data folder.
        QCOMPARE(orvalen::LocateClip(), clipPath);
    }

    // Must be watching before the window is made, because both boxes counted below appear while it
    // is being created.
    ModalBoxWatcher boxes;
    std::unique_ptr<orvalen::WeekdayWindow> window;
    // The order is day, month, year and result. Both branches fill it from their own form's
    // controls, so the steps after them need not know the language.
    orvalen::platform::FieldEdit* fields[4] = {};
    QPushButton* compute = nullptr;
    orvalen::platform::PieGauge* gauge = nullptr;
    if (language == Language::English) {
        // Created without a parent, so the unique_ptr becomes its owner once FormCreate has run.
        auto* form = new TForm1(nullptr, clipPath);
        form->FormCreate();
        window.reset(form);
        std::tie(fields[0], fields[1], fields[2], fields[3], compute, gauge) =
            std::tuple(form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Button1, form->Gauge1);
    } else {
        auto* form = new TForm3(nullptr, clipPath);
        form->FormCreate();
        window.reset(form);
        std::tie(fields[0], fields[1], fields[2], fields[3], compute, gauge) =
            std::tuple(form->Edit5, form->Edit6, form->Edit7, form->Edit8, form->Button4, form->Gauge2);
    }

    // Checked before at(0) is read. The exact count is compared last, so a wrong first box is
    // reported by its text.
    QVERIFY(boxes.count() >= 1);
    QCOMPARE(boxes.at(0).text, QStringLiteral("Cannot open AVI."));
    QCOMPARE(boxes.at(0).icon, QMessageBox::Critical);
    QCOMPARE(boxes.count(), 2); // then the greeting
    QVERIFY(window->isVisible());
    QVERIFY(!window->hasAnimation());

    QTest::keyClicks(fields[0], QStringLiteral("15"));
    QTest::keyClicks(fields[1], QStringLiteral("3"));
    QTest::keyClicks(fields[2], QStringLiteral("1985"));
    // The three filled fields bring the gauge to 70, and computing the day takes it to 100.
    QCOMPARE(gauge->progress(), 70);
    QTest::mouseClick(compute, Qt::LeftButton);
    QCOMPARE(fields[3]->text(), friday);
    QCOMPARE(gauge->progress(), 100);
    // Still the two boxes from the start: computing does not report the clip a second time.
    QCOMPARE(boxes.count(), 2);
}

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    TestBrokenClips test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_broken_clips.moc"
