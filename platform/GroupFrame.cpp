#include "GroupFrame.h"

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
    // Fusion leaves room above the frame for the title line, unless the box
    // has neither a title nor a check box.
    int top = kFusionFrameTopMargin;
    if (isCheckable() || !title().isEmpty())
        top += qMax(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), option.fontMetrics.height());
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this)
        .adjusted(0, top, 0, 0);
}

void GroupFrame::paintEvent(QPaintEvent*)
{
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
