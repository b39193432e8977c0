#pragma once
#include "aviclip/AviClip.h"

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

namespace orvalen::platform {

// Plays a range of an AVI clip's frames in a loop at the clip's own frame
// rate, centred in the control over a transparent background. The colour of
// the first frame's top-left pixel is the clip's backdrop and is left out,
// so the parent's background shows through around the picture.
class AnimationControl : public QWidget {
    Q_OBJECT
public:
    explicit AnimationControl(QWidget* parent = nullptr);

    // Throws aviclip::AviOpenError; on failure the control stays empty.
    void open(const QString& fileName);
    bool isOpen() const { return !m_frames.isEmpty(); }

    // Frames are numbered from 1, as the clip's own players count them.
    // A range beyond the clip is cut to the frames it has.
    void play(int fromFrame, int toFrame);
    // What a window does on creation: open the clip, then play the range.
    void openAndPlay(const QString& fileName, int fromFrame, int toFrame);
    void stop();
    bool isPlaying() const { return m_timer.isActive(); }
    int currentFrame() const { return m_current + 1; }
    int frameCount() const { return m_frames.size(); }
    QImage frameImage(int frame) const;
    int frameIntervalMs() const { return m_timer.interval(); }

    QSize sizeHint() const override;

signals:
    void frameShown(int frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    QList<QImage> m_frames;
    QTimer m_timer;
    int m_first = 0;
    int m_last = 0;
    int m_current = 0;
};

} // namespace orvalen::platform
