#include "ui/forms/Lang.h"

#include "assets/AppIcon.h"
#include "platform/accessibility/AccessibleFactory.h"
#include "platform/application/JpegReader.h"
#include "platform/controls/EnterPressesButton.h"
#include "platform/controls/GroupFrame.h"
#include "platform/controls/PushButton.h"
#include "platform/windowsystem/ScreenPlacement.h"
#include "platform/windowsystem/TitleBarButtons.h"
#include "texts/LanguageTexts.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"
#include "ui/forms/ClassicFrame.h"
#include "ui/forms/PixelFont.h"
#include "ui/forms/ToQString.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using orvalen::PixelFont;
using orvalen::ToQString;

TForm2* Form2 = nullptr;

TForm2::TForm2()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , LatestWindow(this)
{
    const orvalen::LanguageWindowTexts& texts = orvalen::LanguageWindowTextsFor();
    const QString courier = QStringLiteral("Courier New");
    orvalen::platform::SetAccessibleRole(this, QAccessible::Window);

    setWindowTitle(ToQString(texts.caption));
    setWindowIcon(orvalen::AppIcon());
    setFont(PixelFont(courier, 11));

    RadioGroup1 = new orvalen::platform::GroupFrame(ToQString(texts.frameCaption), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(0, 0, 152, 83);

    // The choices lie inside the frame (at the window's origin, so their
    // places are the same either way), where screen readers find them in
    // their named group; as siblings they exclude each other.
    RadioButton1 = new QRadioButton(ToQString(texts.english), RadioGroup1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(8, 24, 97, 17);
    RadioButton1->setFont(PixelFont(courier, 13));
    RadioButton1->setChecked(true);

    RadioButton2 = new QRadioButton(ToQString(texts.bulgarian), RadioGroup1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(8, 48, 97, 17);
    RadioButton2->setFont(PixelFont(courier, 13));

    Button1 = new orvalen::platform::PushButton(ToQString(texts.ok), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(112, 20, 33, 49);
    Button1->setFont(PixelFont(courier, 13, true));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    orvalen::platform::EnterPressesFocusedButton(this);

    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, Button1);
    RadioButton1->setFocus();

    // The window sizes itself to its controls.
    setFixedSize(childrenRect().united(QRect(0, 0, 1, 1)).size());
    orvalen::platform::PlaceOnScreen(this, {432, 329}, orvalen::OuterSizeForClientSize(size()));
    orvalen::platform::KeepTitleBarButtonsAsAsked(this);
    show();
}

void TForm2::Button1Click()
{
    if (RadioButton1->isChecked()) {
        hide();
        (new TForm1(this))->FormCreate();
    } else if (RadioButton2->isChecked()) {
        hide();
        (new TForm3(this))->FormCreate();
    }
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The program lives as long as its main window.
    event->accept();
    QCoreApplication::quit();
}

void TForm2::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_preparedNextWindow)
        return;
    m_preparedNextWindow = true;
    // Once the window is on screen, and while the user chooses, the fonts of
    // the window OK opens are loaded, so its greeting comes at once, and then
    // the JPEG reader its About window's logo needs.
    QTimer::singleShot(0, this, &orvalen::WeekdayWindow::prepareFonts);
    QTimer::singleShot(0, this, &orvalen::platform::LoadJpegReader);
}

namespace orvalen {

void DestroyWindows()
{
    // A window's destructor may take others with it, so each is looked at
    // again, by a guarded pointer, before it is deleted.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        if (window && !window->parentWidget())
            delete window.data();
}

} // namespace orvalen
