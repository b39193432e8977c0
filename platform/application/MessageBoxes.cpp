#include "platform/application/MessageBoxes.h"

#include "platform/accessibility/AccessibleFactory.h"
#include "platform/application/ApplicationTitle.h"

#include <QMessageBox>

namespace orvalen::platform {
namespace {

void ShowModalBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    // The box is an alert with a text (AccessibleAlert.h), whoever opens it.
    InstallAccessibleWidgets();
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    // Texts quote what the user typed; left to guess, Qt would show "<b>x"
    // as a bold "x".
    box.setTextFormat(Qt::PlainText);
    // Screen readers read an alert by its description (AccessibleAlert.h).
    box.setAccessibleDescription(text);
    // Made as the box was given its parent, Qt's own would be a plain widget.
    ForgetInterfaceMadeTooEarly(&box, QAccessible::AlertMessage);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowMessage(QWidget* parent, const QString& text)
{
    ShowModalBox(parent, QMessageBox::NoIcon, text);
}

QString ErrorBoxText(const QString& message)
{
    if (message.endsWith(u'.'))
        return message;
    return message + u'.';
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    ShowModalBox(parent, QMessageBox::Critical, ErrorBoxText(message));
}

} // namespace orvalen::platform
