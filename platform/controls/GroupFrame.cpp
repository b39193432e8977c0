#include "platform/controls/GroupFrame.h"

#include <QImageReader>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <qdrawutil.h>

namespace orvalen::platform {
namespace {

// The picture Fusion draws a group box's frame from, and how it stretches it.
const QString kFusionFramePicture = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
constexpr QMargins kFusionFrameCorners(6, 6, 6, 6);
// Fusion's space between the title's line and the top of the frame.
constexpr int kFusionFrameTopMargin = 3;

// Qt 6.11.2's Fusion paints a group box without asking any image plugin
// (the qtfault probe finds the fault on 6.4.2 and 6.8.2, not on 6.11.2), so
// on 6.11.2 and later the box is Qt's own.
constexpr bool kQtPaintsWithoutProbing = QT_VERSION >= QT_VERSION_CHECK(6, 11, 2);

QPixmap ReadPngWithoutProbing(const QString& path)
{
    QImageReader reader(path, "png");
    // Told the format and not to guess, the reader goes straight to Qt's
    // built-in PNG reader instead of asking each plugin first.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
}

bool GroupFrame::drawsFusionFrame() const
{
    return style()->name().compare(u"fusion", Qt::CaseInsensitive) == 0 && !m_frame.isNull();
}

QRect GroupFrame::fusionFrameRect(const QStyleOptionGroupBox& option) const
{
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    // Fusion has placed the frame in two ways. Qt 6.4 gives the whole box as
    // the frame's rectangle and draws the frame lower, below the title's
    // line (a few pixels lower when there is no title); Qt 6.8 gives a
    // rectangle that already starts below the title, and draws the frame in
    // it as it is. Which way this Qt's style takes shows in that rectangle
    // for a box with a title, so it is asked rather than Qt's version.
    QStyleOptionGroupBox titled = option;
    titled.text = QStringLiteral("X");
    titled.subControls |= QStyle::SC_GroupBoxLabel;
    const QRect titledFrame = style()->subControlRect(QStyle::CC_GroupBox, &titled, QStyle::SC_GroupBoxFrame, this);
    if (titledFrame.top() > titled.rect.top())
        return frame;

    int top = kFusionFrameTopMargin;
    if (isCheckable() || !title().isEmpty())
        top += qMax(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), option.fontMetrics.height());
    return frame.adjusted(0, top, 0, 0);
}

void GroupFrame::paintEvent(QPaintEvent* event)
{
    if (kQtPaintsWithoutProbing) {
        QGroupBox::paintEvent(event);
        return;
    }
    if (m_frame.isNull() && style()->name().compare(u"fusion", Qt::CaseInsensitive) == 0)
        m_frame = ReadPngWithoutProbing(kFusionFramePicture);

    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (drawsFusionFrame() && (option.subControls & QStyle::SC_GroupBoxFrame)) {
        // The frame first, as Fusion does, then the title and check box over it.
        qDrawBorderPixmap(&painter, fusionFrameRect(option), kFusionFrameCorners, m_frame);
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace orvalen::platform
