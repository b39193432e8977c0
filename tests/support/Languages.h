#pragma once
// Test helper: the weekday window of either language, opened as the program
// opens it and reached by the role of each control, whatever that
// language's window calls it.
//
//   void Test::typing_data() { languages::AddRows(); }  // "language": en, bg
//   void Test::typing()
//   {
//       QFETCH(Language, language);
//       const languages::Window w = languages::Open(language);
//       languages::Fill(w, "15", "3", "1985");
//       QTest::mouseClick(w.compute, Qt::LeftButton);
//       ...
//   }
//
// The English window is TForm1 (Edit1..Edit4, Button1..Button3, Gauge1,
// Animate1), the Bulgarian one TForm3 (Edit5..Edit8, Button4..Button6,
// Gauge2, Animate2). Open() builds the window and calls its FormCreate(), as
// whoever creates it in the program does, with a ModalBoxWatcher answering
// the greeting (and a clip's error box before it); those boxes are kept in
// openingBoxes. The test is built with ORVALEN_CLIP_PATH, the clip a window
// plays unless told another.

#include "platform/controls/AnimationControl.h"
#include "platform/controls/FieldEdit.h"
#include "platform/controls/PieGauge.h"
#include "tests/support/ModalBoxWatcher.h"
#include "texts/LanguageTexts.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"

#include <QKeyCombination>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(orvalen::Language)

namespace languages {

// One open weekday window and its controls.
struct Window {
    std::unique_ptr<orvalen::WeekdayWindow> window;
    orvalen::platform::FieldEdit* day = nullptr;
    orvalen::platform::FieldEdit* month = nullptr;
    orvalen::platform::FieldEdit* year = nullptr;
    orvalen::platform::FieldEdit* result = nullptr;
    QPushButton* compute = nullptr;
    QPushButton* exit = nullptr;
    QPushButton* about = nullptr;
    orvalen::platform::PieGauge* gauge = nullptr;
    orvalen::platform::AnimationControl* animation = nullptr;
    // The compute button's mnemonic as the language's keyboard layout sends
    // it: Alt+R, or Alt with the Cyrillic letter Er.
    QKeyCombination computeKey;
    QString computeKeyText;
    // Every box that opened while the window did, the greeting last.
    std::vector<ModalBoxWatcher::Box> openingBoxes;

    std::array<orvalen::platform::FieldEdit*, 4> fields() const { return {day, month, year, result}; }
};

// Opens the weekday window of that language, playing the clip at clipPath.
inline Window Open(orvalen::Language language, const QString& clipPath = QStringLiteral(ORVALEN_CLIP_PATH))
{
    ModalBoxWatcher boxes;
    Window w;
    if (language == orvalen::Language::English) {
        auto* form = new TForm1(nullptr, clipPath);
        w.window.reset(form);
        form->FormCreate();
        w.day = form->Edit1;
        w.month = form->Edit2;
        w.year = form->Edit3;
        w.result = form->Edit4;
        w.compute = form->Button1;
        w.exit = form->Button2;
        w.about = form->Button3;
        w.gauge = form->Gauge1;
        w.animation = form->Animate1;
        w.computeKey = Qt::ALT | Qt::Key_R;
        w.computeKeyText = QStringLiteral("r");
    } else {
        auto* form = new TForm3(nullptr, clipPath);
        w.window.reset(form);
        form->FormCreate();
        w.day = form->Edit5;
        w.month = form->Edit6;
        w.year = form->Edit7;
        w.result = form->Edit8;
        w.compute = form->Button4;
        w.exit = form->Button5;
        w.about = form->Button6;
        w.gauge = form->Gauge2;
        w.animation = form->Animate2;
        w.computeKey = Qt::ALT | Qt::Key(0x0420);
        w.computeKeyText = QString(QChar(0x0440));
    }
    w.openingBoxes = boxes.boxes();
    return w;
}

// A data row named for the language ("en", "bg"), its language in the first
// column; the caller adds the row's other columns.
inline QTestData& Row(orvalen::Language language)
{
    return QTest::newRow(language == orvalen::Language::English ? "en" : "bg") << language;
}

// A "language" column with a row for each language.
inline void AddRows()
{
    QTest::addColumn<orvalen::Language>("language");
    Row(orvalen::Language::English);
    Row(orvalen::Language::Bulgarian);
}

// Sets the date fields as the program would, each text a change.
inline void Fill(const Window& w, const QString& day, const QString& month, const QString& year)
{
    w.day->setText(day);
    w.month->setText(month);
    w.year->setText(year);
}

// A step is a field letter (d, m, y, r for day, month, year, result)
// followed by ":" and keys to type ("\b" is Backspace) or by "=" and a text
// the program sets.
inline void Run(const Window& w, const QString& step)
{
    orvalen::platform::FieldEdit* field = w.result;
    switch (step.at(0).unicode()) {
    case 'd': field = w.day; break;
    case 'm': field = w.month; break;
    case 'y': field = w.year; break;
    default: break;
    }
    const QString text = step.mid(2);
    if (step.at(1) == u'=')
        field->setText(text);
    else
        QTest::keyClicks(field, text);
}

} // namespace languages
