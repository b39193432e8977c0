// Preloaded (LD_PRELOAD) into a Qt Widgets program by startup-bench. It
// watches the program's windows paint, presses their buttons the way a user
// would, and writes what it timed or measured to $ORVALEN_PROBE_OUT, one
// "key value" line each, then ends the process. The same probe drives the
// real program and the bare baseline, so both pay for it alike.
//
// $ORVALEN_PROBE picks what to do:
//   first-paint     the time (CLOCK_MONOTONIC, ns) the first window finished
//                   its first paint
//   greeting        "OK" pressed -> the message box it opens painted
//   about           "About" pressed -> the window it opens painted, the first
//                   time and (median) the next times, each closed before the
//                   next press; on the way "OK" is pressed and message boxes
//                   are answered
//   about-memory    About opened and closed $ORVALEN_PROBE_CYCLES times after a
//                   warm-up; resident memory before and after, of the program
//                   and of the X server ($ORVALEN_PROBE_XSERVER_PID) if given
//   about-session   a seeded random session of $ORVALEN_PROBE_STEPS steps, each
//                   opening an About window or closing an open one; resident
//                   memory sampled along the way, the session cut short once
//                   it passes $ORVALEN_PROBE_RSS_LIMIT_KIB (2 GiB)
//   mnemonic        Alt+R typed $ORVALEN_PROBE_PRESSES times (xdotool, through
//                   the X server) into the window holding the result field
//                   (the QLineEdit named "Edit4"), once the day, month and year
//                   fields (Edit1..Edit3, where there are any) hold a date:
//                   the median time from Qt's receiving the key to the result
//                   field's first paint with the answer having been flushed
//
// $ORVALEN_PROBE_REACTION_MS delays each timed press after the window holding
// the button has painted, as a user would take that long.

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// VmRSS of a process in KiB ("self" for this one); -1 when unreadable.
long ResidentKiB(const std::string& pid)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            break;
        }
        status.ignore(1 << 16, '\n');
    }
    return value;
}

std::string Env(const char* name, const char* fallback = "")
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

QString Plain(const QString& caption)
{
    return QString(caption).remove(u'&');
}

QAbstractButton* ButtonNamed(QWidget* window, const QString& caption)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && Plain(button->text()) == caption)
            return button;
    return nullptr;
}

class Probe : public QObject {
public:
    Probe()
        : m_mode(Env("ORVALEN_PROBE"))
        , m_out(Env("ORVALEN_PROBE_OUT", "/dev/stdout"))
        , m_reactionMs(std::stoi(Env("ORVALEN_PROBE_REACTION_MS", "0")))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_mode == "mnemonic")
            watchMnemonic(watched, event);
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->property("probePainted").toBool())
            return false;
        widget->setProperty("probePainted", true);
        // Acted on once this paint, flush included, has finished.
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(widget)] {
            if (window)
                windowPainted(window);
        });
        return false;
    }

private:
    void windowPainted(QWidget* window)
    {
        const std::int64_t now = NowNs();
        // A window that paints while a modal box is up (the program's window
        // behind its greeting) is for a user to use once the box is gone.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
            QTimer::singleShot(1, this, [this, window = QPointer<QWidget>(window)] {
                if (window)
                    windowPainted(window);
            });
            return;
        }
        if (m_mode == "first-paint")
            finish("first_paint_ns " + std::to_string(now));

        if (m_pressedAt != 0 && window != m_pressedIn) {
            const std::int64_t elapsed = now - m_pressedAt;
            m_pressedAt = 0;
            if (m_mode == "greeting")
                finish("greeting_ns " + std::to_string(elapsed));
            if (m_mode == "about" || m_mode == "about-memory") {
                m_aboutTimes.push_back(elapsed);
                return closeAndReopen(window);
            }
        }

        if (m_mode == "mnemonic" && !m_result) {
            if (auto* result = window->findChild<QLineEdit*>(QStringLiteral("Edit4"))) {
                m_result = result;
                const char* date[] = {"15", "3", "1985"};
                for (int i = 0; i < 3; ++i)
                    if (auto* field = window->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i + 1)))
                        field->setText(QString::fromLatin1(date[i]));
                return typeMnemonic();
            }
        }

        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            // The greeting on the way to the About button.
            QTimer::singleShot(0, box, [box] { box->escapeButton()->click(); });
            return;
        }
        if (m_mode != "greeting") {
            if (QAbstractButton* about = ButtonNamed(window, QStringLiteral("About"))) {
                m_about = about;
                if (m_mode == "about-session")
                    return runSession();
                return pressTimed(window, about);
            }
        }
        if (QAbstractButton* ok = ButtonNamed(window, QStringLiteral("OK"))) {
            if (m_mode == "greeting")
                pressTimed(window, ok);
            else
                ok->click();
        }
    }

    // The press whose answer is timed: until another window paints. It
    // comes a user's reaction time after the window has painted.
    void pressTimed(QWidget* window, QAbstractButton* button)
    {
        QTimer::singleShot(m_reactionMs, this,
                           [this, window = QPointer<QWidget>(window), button = QPointer<QAbstractButton>(button)] {
                               if (!window || !button)
                                   return;
                               m_pressedIn = window;
                               m_pressedAt = NowNs();
                               button->click();
                           });
    }

    // mnemonic: the key goes through the X server, as a user's would, once
    // the window has been still for a while (any pressed look is over).
    void typeMnemonic()
    {
        QTimer::singleShot(300, this, [this] {
            if (!m_result)
                return;
            m_result->clear();
            m_keyAt = 0;
            m_answerPainted = false;
            QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+r")});
        });
    }

    void watchMnemonic(QObject* watched, QEvent* event)
    {
        if (!m_result)
            return;
        if (m_keyAt == 0 && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_R && key->modifiers() == Qt::AltModifier)
                m_keyAt = NowNs();
            return;
        }
        if (m_keyAt == 0 || m_answerPainted || event->type() != QEvent::Paint || watched != m_result
            || m_result->text().isEmpty())
            return;
        m_answerPainted = true;
        // Timed once this paint, flush included, has finished.
        QTimer::singleShot(0, this, [this] {
            m_mnemonicTimes.push_back(NowNs() - m_keyAt);
            const int presses = std::stoi(Env("ORVALEN_PROBE_PRESSES", "9"));
            if (int(m_mnemonicTimes.size()) < presses)
                return typeMnemonic();
            std::sort(m_mnemonicTimes.begin(), m_mnemonicTimes.end());
            finish("mnemonic_ns " + std::to_string(m_mnemonicTimes[m_mnemonicTimes.size() / 2]));
        });
    }

    // about-memory: each About window is closed by its own button as soon as
    // it has painted, then the next one is opened.
    void closeAndReopen(QWidget* about)
    {
        if (auto* close = about->findChild<QPushButton*>())
            close->click();
        ++m_cycles;
        if (m_mode == "about" && m_cycles == kAboutPresses) {
            // The first open pays for what the program meets for the first
            // time (the picture, fonts); the others are what every open costs.
            std::vector<std::int64_t> again(m_aboutTimes.begin() + 1, m_aboutTimes.end());
            std::sort(again.begin(), again.end());
            finish("about_first_ns " + std::to_string(m_aboutTimes.front()) + "\nabout_again_ns "
                   + std::to_string(again[again.size() / 2]));
        }
        const int warmUp = 5;
        const int cycles = std::stoi(Env("ORVALEN_PROBE_CYCLES", "60"));
        const auto reopen = [this] {
            if (m_about)
                pressTimed(m_pressedIn, m_about);
        };
        // Readings are taken once the window just closed has been disposed
        // of, here and in the X server.
        const int settleMs = 50;
        if (m_cycles == warmUp) {
            QTimer::singleShot(settleMs, this, [this, reopen] {
                m_before = sample();
                reopen();
            });
        } else if (m_cycles == warmUp + cycles) {
            QTimer::singleShot(settleMs, this, [this, cycles] {
                const auto after = sample();
                finish("cycles " + std::to_string(cycles) + "\nrss_before_kib " + std::to_string(m_before.first)
                       + "\nrss_after_kib " + std::to_string(after.first) + "\nxserver_before_kib "
                       + std::to_string(m_before.second) + "\nxserver_after_kib " + std::to_string(after.second));
            });
        } else {
            QTimer::singleShot(0, this, reopen);
        }
    }

    std::pair<long, long> sample() const
    {
        const std::string xserver = Env("ORVALEN_PROBE_XSERVER_PID");
        return {ResidentKiB("self"), xserver.empty() ? -1 : ResidentKiB(xserver)};
    }

    // about-session: one step per turn of the event loop, so closed windows
    // are disposed of between steps as in a real session.
    void runSession()
    {
        m_steps = std::stol(Env("ORVALEN_PROBE_STEPS", "100000"));
        m_random.seed(std::stoul(Env("ORVALEN_PROBE_SEED", "1")));
        sessionStep();
    }

    void sessionStep()
    {
        if (m_step % 1000 == 0) {
            const long rss = ResidentKiB("self");
            // A program that keeps what it closes would take the machine's
            // memory long before the end.
            if (rss > std::stol(Env("ORVALEN_PROBE_RSS_LIMIT_KIB", "2097152")))
                finish("steps " + std::to_string(m_steps) + "\nrss_limit_reached_at_step " + std::to_string(m_step)
                       + "\nrss_at_limit_kib " + std::to_string(rss));
            // The first tenth warms up allocator and caches.
            if (m_step >= m_steps / 10) {
                m_lowest = m_lowest < 0 ? rss : std::min(m_lowest, rss);
                m_highest = std::max(m_highest, rss);
            }
        }
        if (m_step == m_steps) {
            finish("steps " + std::to_string(m_steps) + "\nrss_lowest_kib " + std::to_string(m_lowest)
                   + "\nrss_highest_kib " + std::to_string(m_highest) + "\nmost_open " + std::to_string(m_mostOpen));
            return;
        }
        ++m_step;
        m_open.removeAll(nullptr);
        // Open when none is open, close when many are, else toss a coin.
        const bool open = m_open.isEmpty() || (m_open.size() < 8 && m_random() % 2 == 0);
        if (open && m_about) {
            const QWidgetList before = QApplication::topLevelWidgets();
            m_about->click();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (!before.contains(window) && window->isVisible())
                    m_open.append(window);
            m_mostOpen = std::max<long>(m_mostOpen, m_open.size());
        } else if (!m_open.isEmpty()) {
            QWidget* window = m_open.takeAt(int(m_random() % unsigned(m_open.size())));
            if (auto* close = window->findChild<QPushButton*>())
                close->click();
        }
        QTimer::singleShot(0, this, [this] { sessionStep(); });
    }

    [[noreturn]] void finish(const std::string& text)
    {
        if (std::FILE* out = std::fopen(m_out.c_str(), "w")) {
            std::fprintf(out, "%s\n", text.c_str());
            std::fclose(out);
        }
        std::_Exit(0);
    }

    static constexpr int kAboutPresses = 7;

    const std::string m_mode;
    const std::string m_out;
    const int m_reactionMs;
    std::int64_t m_pressedAt = 0;
    QPointer<QWidget> m_pressedIn;
    QPointer<QAbstractButton> m_about;
    int m_cycles = 0;
    std::vector<std::int64_t> m_aboutTimes;
    std::pair<long, long> m_before{-1, -1};
    long m_steps = 0;
    long m_step = 0;
    long m_lowest = -1;
    long m_highest = -1;
    long m_mostOpen = 0;
    QList<QPointer<QWidget>> m_open;
    std::mt19937 m_random;
    QPointer<QLineEdit> m_result;
    std::int64_t m_keyAt = 0;
    bool m_answerPainted = false;
    std::vector<std::int64_t> m_mnemonicTimes;
};

void InstallProbe()
{
    if (std::getenv("ORVALEN_PROBE"))
        qApp->installEventFilter(new Probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
