#pragma once
#include <QGroupBox>
#include <QPixmap>

namespace orvalen::platform {

// A group box that looks exactly like Qt's, without loading every image
// plugin the first time it paints.
//
// The Fusion style of Qt 6.4 and 6.8 draws a group box's frame from a PNG in
// Qt's own resources, read with QPixmap(fileName). Without a format that
// read probes every image-format plugin Qt has (GIF, ICO, JPEG with libjpeg,
// ...), so the first window with a group box paints only after they are all
// loaded. Here the same picture is read once as the PNG it is, and the frame
// drawn from it the way Fusion draws it; everything else is drawn by the
// style. Qt 6.11.2's Fusion paints the box without asking any plugin, so
// under any other style, and on Qt 6.11.2 and later, the box is Qt's own; a
// Qt before 6.11.2 is taken to read the PNG as 6.8 does.
class GroupFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawsFusionFrame() const;
    QRect fusionFrameRect(const QStyleOptionGroupBox& option) const;

    QPixmap m_frame;
};

} // namespace orvalen::platform
