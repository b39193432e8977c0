/*
 * Checks the AVI decoder against the program's own clip and against tiny clips assembled in
 * memory. A Fixture holds the header fields and chunks; a test alters some of them, build() turns
 * them into RIFF bytes, and Decode passes those to DecodeAviClip. Pictures are compared as opaque
 * 0xAARRGGBB pixels, top row first, whatever order the file stored them in. Broken input must end
 * in AviOpenError and no other exception. The tests that cut or damage the real clip read its raw
 * bytes and so do not depend on the fixture builder.
 */
#include "aviclip/AviClip.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace orvalen::aviclip;

namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;

// One chunk of the movi list; `declaredSize` lies about the body's length.
struct Chunk {
    Chunk(std::string id, QByteArray body, std::optional<std::uint32_t> declaredSize = {})
        : id(std::move(id)), body(std::move(body)), declaredSize(declaredSize) {}
    std::string id;
    QByteArray body;
    // Left empty, the size field gets the body's true length.
    std::optional<std::uint32_t> declaredSize;
};

// A small AVI built field by field, so each test can break exactly one thing.
struct Fixture {
    std::string form = "AVI ";
    std::int32_t width = 3;
    std::int32_t height = 2; // negative: rows stored top-down
    std::uint16_t bitCount = 8;
    std::uint32_t compression = kRgb;
    std::vector<std::uint32_t> palette; // 0xRRGGBB
    std::optional<std::uint32_t> colorsUsed; // defaults to the palette's size
    std::uint32_t microsecondsPerFrame = 50000;
    std::uint32_t scale = 1;
    std::uint32_t rate = 20;
    bool audioStreamFirst = false; // video becomes stream 01
    bool interleaved = false;      // frames wrapped in LIST 'rec '
    std::vector<Chunk> movi;

    QByteArray build() const;
};

QByteArray U16(std::uint32_t v)
{
    QByteArray out;
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
    return out;
}

// Low half first, as RIFF stores numbers: 0x12345678 becomes 78 56 34 12.
QByteArray U32(std::uint32_t v)
{
    return U16(v & 0xFFFF) + U16(v >> 16);
}

// An odd body is followed by a pad byte that the size field does not count. A 5-byte body is
// declared as 5 but takes 8 + 5 + 1 = 14 bytes, so a reader that forgets the pad starts the next
// chunk one byte early.
QByteArray MakeChunk(const std::string& id, const QByteArray& body, std::optional<std::uint32_t> declared = {})
{
    QByteArray out = QByteArray::fromStdString(id) + U32(declared.value_or(std::uint32_t(body.size()))) + body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

// A list is a chunk whose body opens with its four-letter type, so its size is the content plus 4.
QByteArray MakeList(const std::string& type, const QByteArray& content)
{
    return MakeChunk("LIST", QByteArray::fromStdString(type) + content);
}

// Works from the inside out, because each size field needs the finished length of what it
// encloses. Field values are written as given, without checks, so that a test can put impossible
// ones in the headers.
QByteArray Fixture::build() const
{
    QByteArray avih = U32(microsecondsPerFrame) + U32(0) + U32(0) + U32(0x10) + U32(std::uint32_t(movi.size())) + U32(0)
        + U32(audioStreamFirst ? 2 : 1) + U32(0) + U32(std::uint32_t(width)) + U32(std::uint32_t(height));
    // Reserved fields, which bring the ten numbers above to the full 56-byte main header.
    avih += QByteArray(16, '\0');

    QByteArray strh = QByteArray("vids") + U32(0) + U32(0) + U32(0) + U32(0) + U32(scale) + U32(rate) + U32(0)
        + U32(std::uint32_t(movi.size())) + U32(0) + U32(0xFFFFFFFF) + U32(0) + QByteArray(8, '\0');
    QByteArray strf = U32(40) + U32(std::uint32_t(width)) + U32(std::uint32_t(height)) + U16(1) + U16(bitCount)
        + U32(compression) + U32(0) + U32(0) + U32(0) + U32(colorsUsed.value_or(std::uint32_t(palette.size()))) + U32(0);
    // Little-endian output of 0xRRGGBB gives blue, green, red, zero, the order of a bitmap palette
    // entry.
    for (std::uint32_t colour : palette)
        strf += U32(colour & 0xFFFFFF);

    QByteArray streams = MakeList("strl", MakeChunk("strh", strh) + MakeChunk("strf", strf));
    if (audioStreamFirst) {
        // Four plus 52 bytes, the same 56-byte length as the video stream header.
        QByteArray audio = QByteArray("auds") + QByteArray(52, '\0');
        streams = MakeList("strl", MakeChunk("strh", audio) + MakeChunk("strf", QByteArray(18, '\0'))) + streams;
    }
    // The JUNK chunk makes the decoder skip a chunk it has no use for before it reaches the
    // streams.
    const QByteArray hdrl = MakeList("hdrl", MakeChunk("avih", avih) + MakeChunk("JUNK", QByteArray(6, 'j')) + streams);

    QByteArray frames;
    for (const Chunk& chunk : movi)
        frames += MakeChunk(chunk.id, chunk.body, chunk.declaredSize);
    // The JUNK body is odd in length, so skipping it also has to step over a pad byte.
    if (interleaved)
        frames = MakeList("rec ", frames) + MakeChunk("JUNK", QByteArray(3, 'j'));
    // Added after the wrapping above, so the sound chunk lies directly in movi, ahead of any 'rec
    // ' list. It takes stream number 00, so the test must number its video chunks 01 itself.
    if (audioStreamFirst)
        frames = MakeChunk("00wb", QByteArray(5, 'a')) + frames;
    const QByteArray content = QByteArray::fromStdString(form) + hdrl + MakeList("movi", frames);
    // The RIFF size counts the form type and the lists, but not the eight bytes of "RIFF" and the
    // size itself.
    return "RIFF" + U32(std::uint32_t(content.size())) + content;
}

// Takes ints so that byte tables can hold values above 127 in braces without a narrowing error.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// Passes a view of the bytes, not a copy, so they must stay alive until the call returns.
AviClip Decode(const QByteArray& bytes)
{
    return DecodeAviClip(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
}

QList<std::uint32_t> Pixels(const AviFrame& frame)
{
    return QList<std::uint32_t>(frame.pixels.begin(), frame.pixels.end());
}

// Gives an empty array if the file cannot be opened; callers check the content first, so that a
// missing clip fails the test instead of leaving loops with nothing to do.
QByteArray ReadClipFile()
{
    QFile file(QStringLiteral(ORVALEN_CLIP_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A 3 x 2 picture, top row red green blue, bottom row white black yellow.
const QList<std::uint32_t> kPicture = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFF00};
const std::vector<std::uint32_t> kPicturePalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00};

// Stores kPicture in the given depth and row order, rows padded to 4 bytes.
QByteArray StoredPicture(int bitCount, bool topDown)
{
    QByteArray rows[2];
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x) {
            const int i = row * 3 + x;
            const std::uint32_t c = kPicture[i];
            // Pixel i uses palette entry i, which works because kPicturePalette lists the colours
            // in the picture's order. Deeper formats store blue first: red becomes 00 00 FF.
            if (bitCount == 8)
                rows[row] += char(i);
            else
                rows[row] += Bytes({int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)});
            if (bitCount == 32)
                rows[row] += char(0x7F); // not an alpha channel in BI_RGB
        }
        // Three pixels make 3 bytes padded to 4 at 8 bits, 9 padded to 12 at 24 bits, and 12 with
        // no padding at 32 bits.
        while (rows[row].size() % 4)
            rows[row] += '\0';
    }
    return topDown ? rows[0] + rows[1] : rows[1] + rows[0];
}

// Palette for run-length fixtures: index n is colour 0x0000nn.
std::vector<std::uint32_t> RampPalette(int count)
{
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(std::uint32_t(i));
    return palette;
}

// A 4 x 3 bottom-up picture with palette indices 0 to 7; tests that count runs against the edges
// rely on these measurements.
Fixture RleFixture(std::vector<Chunk> movi)
{
    Fixture f;
    f.width = 4;
    f.height = 3;
    f.compression = kRle8;
    f.palette = RampPalette(8);
    f.movi = std::move(movi);
    return f;
}

} // namespace

class AviClipTest : public QObject {
    Q_OBJECT
private slots:
    void decodesTheProgramsClip();
    void uncompressedDepthsAndRowOrders_data();
    void uncompressedDepthsAndRowOrders();
    void runLengthFramesPaintOverThePreviousOne();
    void frameDurationFallsBackToStreamRate();
    void rejectsMalformedClips_data();
    void rejectsMalformedClips();
    void rejectsEveryTruncationOfTheClip();
    void survivesEverySingleByteCorruption();
    void readingMissingFileFails();
};

void AviClipTest::decodesTheProgramsClip()
{
    const AviClip clip = ReadAviClip(ORVALEN_CLIP_PATH);
    // Guards the lookups below, which go up to frame 13 and check no bounds themselves.
    QVERIFY(clip.frames.size() >= 13);
    QCOMPARE(clip.width, 121);
    QCOMPARE(clip.height, 33);
    QCOMPARE(clip.microsecondsPerFrame, 100000u);
    for (const AviFrame& frame : clip.frames)
        QCOMPARE(frame.pixels.size(), std::size_t(121 * 33));

    // Frames count from 1 here, while x and y count from 0: at(1, 77, 10) reads pixel 10 * 121 +
    // 77 = 1287 of frames[0].
    const auto at = [&](int frame, int x, int y) { return clip.frames[std::size_t(frame - 1)].pixels[std::size_t(y * 121 + x)]; };
    QCOMPARE(at(1, 0, 0), 0xFFF0F0F0u);   // backdrop
    QCOMPARE(at(1, 77, 10), 0xFFFFC21Fu); // the sun, highest at the start
    QCOMPARE(at(7, 77, 10), 0xFFF0F0F0u); // ... and set half a loop later
    QCOMPARE(at(7, 66, 11), 0xFFE8CF62u); // while the moon is up
    QCOMPARE(at(1, 16, 15), 0xFF2E3440u); // top of the calendar's "1"
    QCOMPARE(at(7, 16, 15), 0xFFD8433Bu); // the seventh day is printed red
    QCOMPARE(at(13, 120, 32), at(1, 120, 32)); // the ground does not move
}

void AviClipTest::uncompressedDepthsAndRowOrders_data()
{
    QTest::addColumn<int>("bitCount");
    QTest::addColumn<bool>("topDown");
    for (int bits : {8, 24, 32}) {
        for (bool topDown : {false, true}) {
            const QByteArray name = QByteArray::number(bits) + (topDown ? " bit top-down" : " bit bottom-up");
            QTest::newRow(name.constData()) << bits << topDown;
        }
    }
}

void AviClipTest::uncompressedDepthsAndRowOrders()
{
    QFETCH(int, bitCount);
    QFETCH(bool, topDown);
    Fixture f;
    f.bitCount = std::uint16_t(bitCount);
    // A negative height marks top-down rows; the decoder must still report the height as 2.
    f.height = topDown ? -2 : 2;
    if (bitCount == 8)
        f.palette = kPicturePalette;
    f.movi = {{"00db", StoredPicture(bitCount, topDown)}};

    const AviClip clip = Decode(f.build());
    QCOMPARE(clip.width, 3);
    QCOMPARE(clip.height, 2);
    QCOMPARE(clip.frames.size(), std::size_t(1));
    QCOMPARE(Pixels(clip.frames[0]), kPicture);
}

void AviClipTest::runLengthFramesPaintOverThePreviousOne()
{
    // Frame 1, bottom row first: a run, an odd absolute run with its pad
    // byte, and a row ended early so its last pixel keeps index 0.
    const QByteArray first = Bytes({4, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 0, 3, 5, 0, 1});
    // Frame 2 skips to column 1 of the middle row and repaints two pixels.
    const QByteArray second = Bytes({0, 2, 1, 1, 2, 6, 0, 1});
    // Then entry 6 changes colour and an empty chunk repeats the picture.
    const QByteArray paletteChange = Bytes({6, 1, 0, 0, 0x12, 0x34, 0x56, 0});
    // Four chunks make three frames: the palette change shows no picture itself, and the empty
    // chunk after it repeats the indices of frame 2 in the new colours. So pixels are kept as
    // indices between frames, not as finished colours.
    Fixture f = RleFixture({{"00dc", first}, {"00dc", second}, {"00pc", paletteChange}, {"00dc", {}}});
    f.interleaved = true;
    f.audioStreamFirst = true;
    // With sound as stream 0, the video's chunks are 01dc: renumber them.
    for (Chunk& chunk : f.movi)
        chunk.id[1] = '1';

    const AviClip clip = Decode(f.build());
    QCOMPARE(clip.frames.size(), std::size_t(3));
    const std::uint32_t o = 0xFF000000;
    QCOMPARE(Pixels(clip.frames[0]), (QList<std::uint32_t>{o | 5, o | 5, o | 5, o, o | 2, o | 3, o | 2, o, o | 1, o | 1, o | 1, o | 1}));
    QCOMPARE(Pixels(clip.frames[1]), (QList<std::uint32_t>{o | 5, o | 5, o | 5, o, o | 2, o | 6, o | 6, o, o | 1, o | 1, o | 1, o | 1}));
    const std::uint32_t n = 0xFF123456;
    QCOMPARE(Pixels(clip.frames[2]), (QList<std::uint32_t>{o | 5, o | 5, o | 5, o, o | 2, n, n, o, o | 1, o | 1, o | 1, o | 1}));
}

void AviClipTest::frameDurationFallsBackToStreamRate()
{
    Fixture f = RleFixture({{"00dc", Bytes({0, 1})}});
    f.microsecondsPerFrame = 0;
    f.scale = 2;
    f.rate = 25;
    // A frame lasts scale / rate seconds: 2 / 25 s is 80000 microseconds. With the rate at zero as
    // well, neither header gives a duration and the clip is refused.
    QCOMPARE(Decode(f.build()).microsecondsPerFrame, 80000u);
    f.rate = 0;
    QVERIFY_THROWS_EXCEPTION(AviOpenError, Decode(f.build()));
}

void AviClipTest::rejectsMalformedClips_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const auto rle = [](QByteArray frame) { return RleFixture({{"00dc", frame}}); };
    // Builds the bytes at once, so a block can go on changing the same fixture without touching
    // rows already added.
    const auto row = [](const char* name, const Fixture& f) { QTest::newRow(name) << f.build(); };

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("RIFF header only") << QByteArray("RIFF\x04\0\0\0AVI ", 12);
    // The literal is split because "\xffA" would read the A as a further hex digit.
    QTest::newRow("RIFF size past the end") << QByteArray("RIFF\xff\xff\xff\xff" "AVI ", 12);
    QTest::newRow("not RIFF") << "RIFX" + rle(Bytes({0, 1})).build().mid(4);
    {
        Fixture f = rle(Bytes({0, 1}));
        f.form = "WAVE";
        row("not an AVI form", f);
    }
    {
        Fixture f;
        f.compression = 0x47504A4D; // 'MJPG'
        f.bitCount = 24;
        // At 3 x 2 pixels, 32 bytes are enough for 24 bits (two rows of 12) and for 16 bits (two
        // rows of 8), so the frame's length is not what gets these rows refused.
        f.movi = {{"00dc", QByteArray(32, '\0')}};
        row("compressed format", f);
        f.compression = 2; // RLE4
        f.bitCount = 4;
        f.palette = RampPalette(16);
        row("RLE4", f);
        f.compression = kRgb;
        f.bitCount = 16;
        f.palette.clear();
        row("16 bit", f);
    }
    {
        Fixture f = rle(Bytes({0, 1}));
        f.width = 100000;
        row("huge width", f);
        f.width = 4;
        f.height = 5000;
        row("huge height", f);
        // This value has no positive counterpart in 32 bits, so it cannot simply be negated like
        // other top-down heights.
        f.height = std::int32_t(0x80000000u);
        row("most negative height", f);
        f.height = 0;
        row("zero height", f);
        f.height = 3;
        f.width = 0;
        row("zero width", f);
        f.width = -4;
        row("negative width", f);
    }
    {
        Fixture f;
        f.width = 4096;
        f.height = 4096;
        f.bitCount = 32;
        // The header asks for 4096 * 4096 * 4 bytes, 64 MiB per frame, while the empty chunk keeps
        // the test data itself small.
        f.movi = {{"00db", {}}};
        row("frame over the memory budget", f);
    }
    row("no frames", RleFixture({}));
    {
        Fixture f = rle(Bytes({0, 1}));
        f.movi[0].declaredSize = 1000;
        row("chunk size past its list", f);
    }
    // Runs are measured against a row of 4: here one run of 5, in the next row 1 pixel plus an
    // absolute run of 4.
    row("run past the right edge", rle(Bytes({5, 1, 0, 1})));
    row("absolute run past the right edge", rle(Bytes({1, 1, 0, 4, 1, 2, 3, 4, 0, 1})));
    row("absolute run past the data", rle(Bytes({0, 4, 1, 2})));
    row("delta past the right edge", rle(Bytes({0, 2, 5, 0, 0, 1})));
    // Moves up four rows in a picture of three; rows count upwards from the bottom.
    row("delta past the top", rle(Bytes({0, 2, 0, 4, 0, 1})));
    // Three line ends leave all three rows behind, so the run that follows has no row to paint.
    row("run above the top row", rle(Bytes({0, 0, 0, 0, 0, 0, 1, 1, 0, 1})));
    row("end of line past the top", rle(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 1})));
    row("half an escape", rle(Bytes({0})));
    {
        Fixture f = rle(Bytes({0, 1}));
        f.height = -3;
        row("top-down run-length", f);
    }
    {
        Fixture f;
        f.palette = RampPalette(300);
        // Two padded rows of 4 bytes, exactly what the picture needs, so only the palette count is
        // wrong.
        f.movi = {{"00db", QByteArray(8, '\0')}};
        row("palette count over 256", f);
        f.palette = RampPalette(2);
        f.colorsUsed = 16;
        row("palette shorter than its count", f);
    }
    {
        Fixture f;
        f.palette = kPicturePalette;
        // One byte less than the 8 that two padded rows take; the 24-bit case below likewise has
        // 23 of 24.
        f.movi = {{"00db", StoredPicture(8, false).left(7)}};
        row("uncompressed frame too short", f);
        f.bitCount = 24;
        f.palette.clear();
        f.movi = {{"00db", StoredPicture(24, false).left(23)}};
        row("24 bit frame too short", f);
    }
    // Ten entries from 250 would end at 259. All 40 bytes for them are present, so the range is at
    // fault; the next row is the reverse, with a valid range of 4 entries but only 8 of their 16
    // bytes.
    row("palette change past entry 255", RleFixture({{"00pc", Bytes({250, 10, 0, 0}) + QByteArray(40, '\0')}, {"00dc", Bytes({0, 1})}}));
    row("palette change shorter than its count", RleFixture({{"00pc", Bytes({0, 4, 0, 0}) + QByteArray(8, '\0')}, {"00dc", Bytes({0, 1})}}));
}

void AviClipTest::rejectsMalformedClips()
{
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(AviOpenError, Decode(bytes));
}

void AviClipTest::rejectsEveryTruncationOfTheClip()
{
    const QByteArray clip = ReadClipFile();
    QVERIFY(clip.size() > 2048);
    // Tries each length up to 2048, then every 61st to save time; the uncut clip is never among
    // them.
    for (qsizetype length = 0; length < clip.size(); length += length < 2048 ? 1 : 61) {
        // Copied so the sanitizers see the real end of the buffer.
        const QByteArray cut(clip.constData(), length);
        QVERIFY_THROWS_EXCEPTION(AviOpenError, Decode(cut));
    }
}

void AviClipTest::survivesEverySingleByteCorruption()
{
    QByteArray clip = ReadClipFile();
    const qsizetype frames = clip.indexOf("movi");
    QVERIFY(frames > 0);
    int decoded = 0;
    // Every header byte, then a sample of the frame data (the fuzzer goes deeper).
    for (qsizetype at = 0; at < clip.size(); at += at < frames ? 1 : 7) {
        const char original = clip[at];
        // Flipping all eight bits changes the byte whatever its value. AviOpenError is an accepted
        // outcome, while any other exception escapes the loop and fails the test.
        clip[at] = char(original ^ 0xFF);
        try {
            const AviClip result = Decode(clip);
            ++decoded;
            for (const AviFrame& frame : result.frames)
                QCOMPARE(frame.pixels.size(), std::size_t(result.width) * std::size_t(result.height));
        } catch (const AviOpenError&) {
        }
        // Put back after either outcome, so that only one byte is wrong at a time.
        clip[at] = original;
    }
    // Damage to pixel data still decodes: the check above really ran.
    QVERIFY(decoded > 0);
}

void AviClipTest::readingMissingFileFails()
{
    QVERIFY_THROWS_EXCEPTION(AviOpenError, ReadAviClip("/nonexistent/cool.avi"));
    // A directory exists but holds no clip to read, so this path must fail as well as the missing
    // one.
    QVERIFY_THROWS_EXCEPTION(AviOpenError, ReadAviClip(QFile::encodeName(QDir::tempPath()).constData()));
}

QTEST_APPLESS_MAIN(AviClipTest)
#include "test_avi_clip.moc"
