/*
 * Turns a clip into images with a see-through backdrop and shows a range of them in a loop. open()
 * replaces the frames and sets the timer's interval; play() picks the range and starts the timer,
 * whose ticks move m_current on and ask for a repaint. The range and m_current are zero-based
 * inside, while callers and frameShown count from 1.
 */
#include "platform/controls/AnimationControl.h"

#include "platform/accessibility/AccessibleFactory.h"
#include "platform/accessibility/AccessibleQtWidgets.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace orvalen::platform {
namespace {

QList<QImage> ToImages(const aviclip::AviClip& clip)
{
    QList<QImage> images;
    images.reserve(static_cast<qsizetype>(clip.frames.size()));
    // One colour, from the first frame, serves for the whole clip; a pixel must match it exactly
    // to become 0, fully transparent, so matching pixels inside the picture vanish too.
    const std::uint32_t backdrop = clip.frames.front().pixels.front();
    for (const aviclip::AviFrame& frame : clip.frames) {
        QImage image(clip.width, clip.height, QImage::Format_ARGB32);
        for (int y = 0; y < clip.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            const std::uint32_t* source = frame.pixels.data() + static_cast<std::size_t>(y) * clip.width;
            std::transform(source, source + clip.width, row,
                [backdrop](std::uint32_t pixel) { return pixel == backdrop ? 0u : pixel; });
        }
        images.push_back(image);
    }
    return images;
}

// The animation as screen readers know Qt's own animated labels.
class AccessibleAnimation : public AccessibleShownWidget {
public:
    explicit AccessibleAnimation(AnimationControl* animation) : AccessibleShownWidget(animation, QAccessible::Animation) {}
};

} // namespace

AnimationControl::AnimationControl(QWidget* parent)
    : QWidget(parent)
{
    RegisterAccessibleControl<AnimationControl, AccessibleAnimation>(this);
    // The control paints only the frame; everything around it is the parent's.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    connect(&m_timer, &QTimer::timeout, this, &AnimationControl::advance);
}

void AnimationControl::open(const QString& fileName)
{
    // Stopped and emptied before reading, so that a read that throws leaves no old frame playing
    // or shown.
    stop();
    m_frames.clear();
    m_first = m_last = m_current = 0;
    update();
    const aviclip::AviClip clip = aviclip::ReadAviClip(QFile::encodeName(fileName).constData());
    m_frames = ToImages(clip);
    // 66,667 microseconds become 66 ms; at least 1, as a zero interval would fire on each pass of
    // the event loop.
    m_timer.setInterval(std::max<int>(1, static_cast<int>(clip.microsecondsPerFrame / 1000)));
    updateGeometry();
}

void AnimationControl::play(int fromFrame, int toFrame)
{
    if (m_frames.isEmpty())
        return;
    const int count = static_cast<int>(m_frames.size());
    // With 10 frames, play(3, 99) gives indexes 2 to 9, and play(5, 2) holds frame 5 alone.
    m_first = std::clamp(fromFrame, 1, count) - 1;
    m_last = std::clamp(toFrame, m_first + 1, count) - 1;
    m_current = m_first;
    update();
    emit frameShown(currentFrame());
    m_timer.start();
}

void AnimationControl::openAndPlay(const QString& fileName, int fromFrame, int toFrame)
{
    open(fileName);
    play(fromFrame, toFrame);
}

void AnimationControl::stop()
{
    m_timer.stop();
}

QImage AnimationControl::frameImage(int frame) const
{
    if (frame < 1 || frame > m_frames.size())
        return {};
    return m_frames[frame - 1];
}

QSize AnimationControl::sizeHint() const
{
    if (m_frames.isEmpty())
        return QWidget::sizeHint();
    return m_frames.front().size();
}

void AnimationControl::advance()
{
    m_current = m_current >= m_last ? m_first : m_current + 1;
    update();
    emit frameShown(currentFrame());
}

void AnimationControl::paintEvent(QPaintEvent*)
{
    if (m_frames.isEmpty())
        return;
    const QImage& image = m_frames[m_current];
    // Negative for a picture larger than the control, which then loses both edges evenly.
    const QPoint topLeft((width() - image.width()) / 2, (height() - image.height()) / 2);
    QPainter(this).drawImage(topLeft, image);
}

} // namespace orvalen::platform
