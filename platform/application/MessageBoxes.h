#pragma once
#include <QString>

class QWidget;

namespace orvalen::platform {

// The boxes show their texts as plain text, exactly as given.

// Modal information box with one OK button, titled with the application title.
void ShowMessage(QWidget* parent, const QString& text);

// Modal error box (error icon, OK, application title). A full stop is added
// when the message does not already end with one.
void ShowErrorBox(QWidget* parent, const QString& message);

// The text ShowErrorBox displays for a message.
QString ErrorBoxText(const QString& message);

} // namespace orvalen::platform
