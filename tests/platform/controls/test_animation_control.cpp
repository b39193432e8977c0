/*
 * Checks AnimationControl against a real clip: its size and rate, the frames it loops through, how
 * it paints over a parent, and what remains after a failed open. Each test builds its own control,
 * so they share nothing but the clip file. Sizes, colours and frame numbers are those of that clip
 * and must change with it. Playback is followed through the frameShown signal, which a QSignalSpy
 * records while the test waits in the event loop.
 */
#include "platform/controls/AnimationControl.h"

#include <QSignalSpy>
#include <QTest>

using orvalen::platform::AnimationControl;
using orvalen::aviclip::AviOpenError;

namespace {

const QString kClip = QStringLiteral(ORVALEN_CLIP_PATH);

// The first argument of each recorded signal is the frame number, kept in the order of showing.
QList<int> Shown(const QSignalSpy& spy)
{
    QList<int> frames;
    for (const QList<QVariant>& call : spy)
        frames << call.at(0).toInt();
    return frames;
}

} // namespace

class AnimationControlTest : public QObject {
    Q_OBJECT
private slots:
    void opensTheClipAtItsOwnRate();
    void loopsTheRequestedRange_data();
    void loopsTheRequestedRange();
    void drawsTheFrameCentredOverTheParent();
    void failedOpenLeavesTheControlEmpty();
};

void AnimationControlTest::opensTheClipAtItsOwnRate()
{
    AnimationControl control;
    control.open(kClip);
    QVERIFY(control.isOpen());
    // The row "past the clip's end" below is stricter: it expects the loop to turn back after 13.
    QVERIFY(control.frameCount() >= 13);
    QCOMPARE(control.sizeHint(), QSize(121, 33));
    QCOMPARE(control.frameIntervalMs(), 100);
    QVERIFY(!control.isPlaying());

    // The backdrop is left out; the picture itself stays opaque.
    const QImage first = control.frameImage(1);
    QCOMPARE(first.pixel(0, 0), 0x00000000u);
    QCOMPARE(first.pixel(77, 10), 0xFFFFC21Fu);
    // Frames are numbered from 1, so 0 and one past the count both give a null image.
    QVERIFY(control.frameImage(0).isNull());
    QVERIFY(control.frameImage(control.frameCount() + 1).isNull());
}

// Each list runs on past the end of its range, to show the jump back to the first frame. Limits
// outside the clip are drawn in: 99 becomes 13 and -3 becomes 1. A range of one frame still
// signals on every round.
void AnimationControlTest::loopsTheRequestedRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("the window's range") << 1 << 13 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2};
    QTest::newRow("past the clip's end") << 11 << 99 << QList<int>{11, 12, 13, 11, 12, 13, 11};
    QTest::newRow("before the first frame") << -3 << 2 << QList<int>{1, 2, 1, 2};
    QTest::newRow("one frame") << 5 << 5 << QList<int>{5, 5, 5};
}

void AnimationControlTest::loopsTheRequestedRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, expected);
    AnimationControl control;
    // Connected before playback starts, so the first frame is not missed.
    QSignalSpy spy(&control, &AnimationControl::frameShown);
    control.openAndPlay(kClip, from, to);
    QVERIFY(control.isPlaying());
    // More frames than expected may arrive before stop(), so only the beginning is compared.
    // Fifteen frames at 100 ms take about a second and a half, well within the macro's default
    // five seconds.
    QTRY_VERIFY(spy.size() >= expected.size());
    control.stop();
    QCOMPARE(Shown(spy).mid(0, expected.size()), expected);
    QCOMPARE(control.currentFrame(), Shown(spy).last());
}

void AnimationControlTest::drawsTheFrameCentredOverTheParent()
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    parent.setPalette(palette);
    parent.resize(200, 100);
    AnimationControl control(&parent);
    // The frame is 121 by 33, which leaves (141 - 121) / 2 = 10 and (53 - 33) / 2 = 10, so its
    // corner lies at 30, 40 in the parent.
    control.setGeometry(20, 30, 141, 53); // the frame lands 10 pixels in from each side
    control.open(kClip);
    control.play(1, 1);
    control.stop();

    const QImage shot = parent.grab().toImage();
    const QRgb background = qRgb(0x12, 0x34, 0x56);
    QCOMPARE(shot.pixel(25, 35), background);           // control area outside the frame
    QCOMPARE(shot.pixel(30, 40), background);           // the frame's backdrop
    QCOMPARE(shot.pixel(30 + 77, 40 + 10), 0xFFFFC21Fu); // the sun
    QCOMPARE(shot.pixel(30 + 16, 40 + 15), 0xFF2E3440u); // the calendar's "1"
}

void AnimationControlTest::failedOpenLeavesTheControlEmpty()
{
    AnimationControl control;
    // Playing first gives the failed open something to clear: the old clip must not stay loaded or
    // go on running.
    control.openAndPlay(kClip, 1, 13);
    QVERIFY_THROWS_EXCEPTION(AviOpenError, control.open(QStringLiteral("/nonexistent/cool.avi")));
    QVERIFY(!control.isOpen());
    QVERIFY(!control.isPlaying());
    QCOMPARE(control.frameCount(), 0);
}

QTEST_MAIN(AnimationControlTest)
#include "test_animation_control.moc"
