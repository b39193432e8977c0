#pragma once
#include <QPushButton>
#include <QTimer>

namespace orvalen::platform {

// A push button whose mnemonic (Alt+R for "&Result") acts on the key press.
// Qt (6.4 and 6.8 alike) answers a mnemonic with animateClick(): the button
// goes down and only 100 ms later comes up and emits clicked(), so the program
// answers a tenth of a second late and a screen reader speaks the answer late.
// Here the click happens at once, and the button keeps its pressed look for
// the same tenth of a second afterwards, so the press is still seen.
//
// At once, but in its turn: while a screen reader listens, Qt hands every
// key press to it first and delivers the press only once it has answered
// (up to 100 ms later), while a shortcut is matched before that, the moment
// the key arrives. A mnemonic acting through Qt's shortcut would overtake
// the keys typed just before it ("1a" then Alt+R would compute without the
// "1a"). So the mnemonic's key is taken from the shortcut machinery and
// acted on when its key press is delivered, after those before it.
//
// Everything else (Space, Enter, mouse, focus, two buttons sharing a
// mnemonic) is Qt's.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

    // How long the pressed look stays after a mnemonic click, as Qt's.
    static constexpr int kPressedLookMs = 100;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class MnemonicKeys;
    void clickAtOnce();
    void endPressedLook();

    QTimer m_pressedLook;
};

} // namespace orvalen::platform
