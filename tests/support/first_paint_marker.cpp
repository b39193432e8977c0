// Preloaded (LD_PRELOAD) into the window program by test_first_paint.sh.
// Once the first window has painted and flushed, it writes one line to
// standard error with write(2), the way the dynamic loader writes its
// LD_DEBUG lines there, so the two keep their order in one file: every
// library loaded before the line was loaded for the first paint.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstPaintMarker : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_marked || event->type() != QEvent::Paint || !watched->isWidgetType()
            || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        m_marked = true;
        // Runs once this paint, flush included, has finished.
        QTimer::singleShot(0, this, [] {
            static const char line[] = "orvalen-test: first window painted and flushed\n";
            (void)!write(STDERR_FILENO, line, sizeof line - 1);
        });
        return false;
    }

private:
    bool m_marked = false;
};

void InstallMarker()
{
    qApp->installEventFilter(new FirstPaintMarker);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallMarker)
