#pragma once
#include <QLineEdit>

#include <cstdint>

namespace orvalen::platform {

class TypingLimitValidator;

// Single-line edit with the semantics the windows rely on:
// - typingLimit() bounds only what the user types or pastes (a paste is cut
//   to fit); text set by the program is never cut, and lowering the limit
//   never shortens text already there. (QLineEdit::setMaxLength truncates.)
//   Without a typing limit, texts of any length stay whole.
// - changed() on every change of the text, typed or set, but not when the
//   text is set to the value it already has.
// - a key pressed with Alt (without AltGr) never types: it is a command.
// - clicked() on a click with the left button: pressed and released inside
//   the edit (not on focus by Tab, nor on a press dragged out).
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);

    // 0 means no limit.
    void setTypingLimit(int characters);
    int typingLimit() const;

    // The text as a signed 32-bit integer; throws orvalen::ConversionError.
    std::int32_t toInteger() const;

    // Where the character at that offset is drawn, in the field's own
    // coordinates; screen readers and magnifiers ask for it.
    QRect characterRectangle(int offset) const;

signals:
    void changed();
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TypingLimitValidator* m_limiter = nullptr;
    bool m_leftPressed = false;
};

} // namespace orvalen::platform
