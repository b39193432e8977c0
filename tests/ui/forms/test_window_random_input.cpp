// A long seeded random session on each weekday window: keys, program text
// changes, clicks and compute presses, with a model of what every step must
// leave behind (gauge, typing limit, result field, error boxes) checked after
// each one. A failure names the seed and the step; ORVALEN_RANDOM_SEED (and
// ORVALEN_RANDOM_STEPS) replay it.

#include "engine/Weekday.h"
#include "platform/application/Application.h"
#include "platform/controls/FieldEdit.h"
#include "platform/controls/PieGauge.h"
#include "tests/support/Languages.h"
#include "tests/support/ModalBoxWatcher.h"
#include "texts/IntegerText.h"
#include "texts/LanguageTexts.h"
#include "ui/forms/WeekdayWindow.h"

#include <QPushButton>
#include <QTest>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

using orvalen::Language;
using orvalen::WeekdayWindow;
using orvalen::platform::FieldEdit;

namespace {

constexpr std::uint64_t kDefaultSeed = 0x0A7E'1985'0315ull;
constexpr int kDefaultSteps = 20000;

// splitmix64: the same sequence on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t m_state;
};

std::uint64_t SeedFromEnvironment()
{
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("ORVALEN_RANDOM_SEED").toULongLong(&ok, 0);
    return ok ? seed : kDefaultSeed;
}

int StepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("ORVALEN_RANDOM_STEPS", &ok);
    return ok && steps > 0 ? steps : kDefaultSteps;
}

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Characters a user might type or a program might set: the number syntax,
// near misses, letters of both alphabets and spaces.
const QString kAlphabet = QStringLiteral("0123456789012345-+$xX  aAfFzZ") + QString::fromUtf8("пПрРяЯ");

// What the window must show after each step, updated from the rules of the
// window rather than from the widgets.
struct Model {
    int gauge = 0;
    int yearLimit = 0;
    QString result;
    int errorBoxes = 0;

    // The change events of one field whose text went from `before` to `after`.
    void fieldChanged(int field, const QString& before, const QString& after)
    {
        if (before == after)
            return;
        if (field == 0) {
            if (gauge <= 20)
                gauge += 10;
            yearLimit = 4;
        } else if (field == 1) {
            if (gauge <= 40)
                gauge += 10;
        } else if (field == 2) {
            if (after == QStringLiteral("-"))
                yearLimit = 5;
            if (gauge <= 60)
                gauge += 10;
        }
    }
};

class Session {
public:
    Session(Language language, std::uint64_t seed)
        : m_language(language), m_random(seed), m_w(languages::Open(language))
    {
        m_model.yearLimit = m_w.fields()[2]->typingLimit();
    }

    WeekdayWindow* window() const { return m_w.window.get(); }

    // Runs one random step; returns an empty string or what went wrong.
    QString step()
    {
        const std::array<QString, 4> before = texts();
        QString problem;
        const int kind = m_random.below(100);
        if (kind < 55)
            problem = typeKey(before);
        else if (kind < 80)
            problem = setText(before);
        else if (kind < 88)
            problem = clickField(before);
        else
            problem = pressCompute(before);
        if (problem.isEmpty())
            problem = checkInvariants();
        return problem;
    }

    QString recentSteps() const { return m_recent.join(QStringLiteral(" | ")); }

    QString summary() const
    {
        return QStringLiteral("%1 results, %2 error boxes, %3 by mnemonic, %4 day-field resets")
            .arg(m_results).arg(m_model.errorBoxes).arg(m_mnemonicPresses).arg(m_resets);
    }

private:
    std::array<QString, 4> texts() const
    {
        return {m_w.day->text(), m_w.month->text(), m_w.year->text(), m_w.result->text()};
    }

    void note(const QString& what)
    {
        m_recent.push_back(what);
        if (m_recent.size() > 12)
            m_recent.pop_front();
    }

    // The one field whose text may have changed, put through the model.
    void afterFieldStep(int field, const std::array<QString, 4>& before)
    {
        const QString after = m_w.fields()[std::size_t(field)]->text();
        m_model.fieldChanged(field, before[std::size_t(field)], after);
        if (field == 3)
            m_model.result = after;
    }

    QString typeKey(const std::array<QString, 4>& before)
    {
        const int field = m_random.below(4);
        FieldEdit* edit = m_w.fields()[std::size_t(field)];
        const int limit = edit->typingLimit();
        const int choice = m_random.below(20);
        static constexpr std::array<Qt::Key, 8> kEditingKeys{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                                             Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                                                             Qt::Key_Tab, Qt::Key_Backtab};
        if (choice < 6) {
            const Qt::Key key = kEditingKeys[std::size_t(m_random.below(int(kEditingKeys.size())))];
            note(QStringLiteral("field %1 key %2").arg(field).arg(int(key), 0, 16));
            QTest::keyClick(edit, key);
        } else {
            const QChar c = m_random.chance(60) ? QChar(u'0' + m_random.below(10))
                                                : kAlphabet.at(m_random.below(int(kAlphabet.size())));
            note(QStringLiteral("field %1 types '%2'").arg(field).arg(c));
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        afterFieldStep(field, before);

        // Typing never makes a field longer than its limit, unless it
        // already was (program text is never cut).
        const qsizetype length = edit->text().size();
        if (limit > 0 && length > qMax(qsizetype(limit), before[std::size_t(field)].size()))
            return QStringLiteral("typing took field %1 to %2 characters past its limit %3")
                .arg(field).arg(length).arg(limit);
        return {};
    }

    QString randomText()
    {
        if (m_random.chance(60)) { // a plausible number, sometimes signed or hex
            const int value = m_random.chance(60) ? m_random.below(33) : m_random.below(3000);
            return (m_random.chance(15) ? QStringLiteral("-") : QString())
                + (m_random.chance(15) ? QStringLiteral("$") + QString::number(value, 16) : QString::number(value));
        }
        QString text;
        const int length = m_random.below(9);
        for (int i = 0; i < length; ++i)
            text += kAlphabet.at(m_random.below(int(kAlphabet.size())));
        return text;
    }

    QString setText(const std::array<QString, 4>& before)
    {
        const int field = m_random.below(4);
        const QString text = randomText();
        note(QStringLiteral("field %1 set to '%2'").arg(field).arg(text));
        m_w.fields()[std::size_t(field)]->setText(text);
        afterFieldStep(field, before);
        if (m_w.fields()[std::size_t(field)]->text() != text)
            return QStringLiteral("program text was changed on its way in");
        return {};
    }

    QString clickField(const std::array<QString, 4>& before)
    {
        const int field = m_random.below(4);
        note(QStringLiteral("click field %1").arg(field));
        QTest::mouseClick(m_w.fields()[std::size_t(field)], Qt::LeftButton);
        if (field != 0)
            return texts() == before ? QString() : QStringLiteral("a click changed a text");

        // The day field's reset: every field emptied in order, then the gauge to 0.
        for (int f = 0; f < 4; ++f)
            m_model.fieldChanged(f, before[std::size_t(f)], QString());
        m_model.gauge = 0;
        m_model.result.clear();
        ++m_resets;
        if (texts() != std::array<QString, 4>{})
            return QStringLiteral("the day click left text behind");
        return {};
    }

    QString pressCompute(const std::array<QString, 4>& before)
    {
        // An empty field ends the program by design; that is tested elsewhere.
        if (before[0].isEmpty() || before[1].isEmpty() || before[2].isEmpty()) {
            note(QStringLiteral("compute skipped: a field is empty"));
            return {};
        }
        // The mnemonic presses the button the way a mnemonic does, through
        // its 100 ms click animation, so only a few presses go that way.
        const bool byKey = m_random.chance(3);
        note(QStringLiteral("compute by %1 with '%2' '%3' '%4'")
                 .arg(byKey ? QStringLiteral("key") : QStringLiteral("button"), before[0], before[1], before[2]));
        if (byKey) {
            ++m_mnemonicPresses;
            // A shortcut reaches only the active window. The offscreen
            // platform hands activation back to nobody when an error box
            // closes (a window manager would give it to the window).
            if (!m_w.window->isActiveWindow()) {
                m_w.window->activateWindow();
                if (!QTest::qWaitForWindowActive(m_w.window.get()))
                    return QStringLiteral("the window did not become active again");
            }
            FieldEdit* focus = m_w.fields()[std::size_t(m_random.below(4))];
            QTest::sendKeyEvent(QTest::Click, focus, m_w.computeKey.key(), m_w.computeKeyText,
                                m_w.computeKey.keyboardModifiers());
            if (!m_w.compute->isDown())
                return QStringLiteral("the compute mnemonic did not reach the button");
            if (!QTest::qWaitFor([this] { return !m_w.compute->isDown(); }))
                return QStringLiteral("the compute mnemonic never released the button");
        } else {
            QTest::mouseClick(m_w.compute, Qt::LeftButton);
        }

        // The first text that is no integer, in the order day, month, year,
        // raises the error; otherwise the weekday (or the invalid-date text).
        std::array<std::int32_t, 3> values{};
        for (std::size_t f = 0; f < 3; ++f) {
            const QByteArray utf8 = before[f].toUtf8();
            const std::optional<std::int32_t> value =
                orvalen::TryParseInteger(std::string_view(utf8.constData(), std::size_t(utf8.size())));
            if (!value) {
                ++m_model.errorBoxes;
                const QString message = QStringLiteral("'%1' is not a valid integer value.").arg(before[f]);
                if (m_boxes.count() == m_model.errorBoxes && m_boxes.last().text != message)
                    return QStringLiteral("error box said '%1', not '%2'").arg(m_boxes.last().text, message);
                return {};
            }
            values[f] = *value;
        }
        const orvalen::Weekday weekday = orvalen::ComputeWeekday(values[0], values[1], values[2]);
        m_model.result = Utf8(orvalen::DayName(m_language, weekday.code, weekday.order));
        m_model.gauge = 100;
        ++m_results;
        return {};
    }

    QString checkInvariants() const
    {
        const int gauge = m_w.gauge->progress();
        if (gauge < 0 || gauge > 100)
            return QStringLiteral("gauge at %1").arg(gauge);
        if (gauge != m_model.gauge)
            return QStringLiteral("gauge at %1, expected %2").arg(gauge).arg(m_model.gauge);
        const int limit = m_w.fields()[2]->typingLimit();
        if (limit != 4 && limit != 5)
            return QStringLiteral("year typing limit %1").arg(limit);
        if (limit != m_model.yearLimit)
            return QStringLiteral("year typing limit %1, expected %2").arg(limit).arg(m_model.yearLimit);
        if (m_w.fields()[3]->text() != m_model.result)
            return QStringLiteral("result '%1', expected '%2'").arg(m_w.fields()[3]->text(), m_model.result);
        if (m_boxes.count() != m_model.errorBoxes)
            return QStringLiteral("%1 error boxes, expected %2").arg(m_boxes.count()).arg(m_model.errorBoxes);
        if (!m_w.window->isVisible())
            return QStringLiteral("the window closed");
        return {};
    }

    const Language m_language;
    Random m_random;
    languages::Window m_w;
    ModalBoxWatcher m_boxes; // installed after the greeting, so it counts error boxes only
    Model m_model;
    QStringList m_recent;
    int m_results = 0;
    int m_mnemonicPresses = 0;
    int m_resets = 0;
};

} // namespace

class TestWindowRandomInput : public QObject {
    Q_OBJECT

private slots:
    void randomSession_data();
    void randomSession();
};

void TestWindowRandomInput::randomSession_data()
{
    languages::AddRows();
}

void TestWindowRandomInput::randomSession()
{
    QFETCH(Language, language);
    const std::uint64_t seed = SeedFromEnvironment() + (language == Language::English ? 0 : 1);
    const int steps = StepsFromEnvironment();
    qInfo("seed %llu (replay with ORVALEN_RANDOM_SEED=%llu), %d steps",
          static_cast<unsigned long long>(seed), static_cast<unsigned long long>(SeedFromEnvironment()), steps);

    Session session(language, seed);
    // Shortcuts only reach an active window.
    QVERIFY(QTest::qWaitForWindowActive(session.window()));
    for (int i = 0; i < steps; ++i) {
        const QString problem = session.step();
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("seed %1, step %2: %3\n  last steps: %4")
                                                   .arg(seed).arg(i).arg(problem, session.recentSteps())));
    }
    qInfo("%s", qPrintable(session.summary()));
}

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    TestWindowRandomInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_random_input.moc"
