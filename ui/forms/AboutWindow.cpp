#include "ui/forms/AboutWindow.h"

#include "assets/AppIcon.h"
#include "platform/accessibility/AccessibleFactory.h"
#include "platform/controls/EnterPressesButton.h"
#include "platform/controls/PushButton.h"
#include "platform/windowsystem/ScreenPlacement.h"
#include "platform/windowsystem/TitleBarButtons.h"
#include "ui/forms/AboutBg.h"
#include "ui/forms/AboutEn.h"
#include "ui/forms/ClassicFrame.h"
#include "ui/forms/PixelFont.h"
#include "ui/forms/ToQString.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace orvalen {
namespace {

// Both languages' size, title bar and frame included.
constexpr QSize kOuterSize{290, 225};

// What differs between the languages besides their texts.
struct AboutLayout {
    QPoint position;
    QSize productNameSize;
    QSize versionSize;
    int versionPixels;
};

AboutLayout LayoutFor(Language language)
{
    if (language == Language::Bulgarian)
        return {{397, 255}, {140, 18}, {100, 18}, 16};
    return {{398, 256}, {160, 18}, {99, 17}, 15};
}

const QColor kTextOverLogo(Qt::black);

QLabel* OverlayLabel(QWidget* parent, std::string_view text, const QRect& geometry, const QFont& font)
{
    auto* label = new QLabel(ToQString(text), parent);
    label->setGeometry(geometry);
    label->setFont(font);
    // Drawn straight over the logo: no background of its own.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    // The logo is fixed and light, so its text is fixed and dark; a dark
    // palette's light text would vanish into it.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTextOverLogo);
    label->setPalette(palette);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

} // namespace

AboutWindow::AboutWindow(Language language)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_language(language)
{
    // A closed About window never shows again, so it gives its memory back
    // (its copy of the logo, its drawing buffer, its window-system window)
    // instead of keeping it until the program ends.
    setAttribute(Qt::WA_DeleteOnClose);
    const LanguageTexts& texts = TextsFor(language);
    const AboutLayout layout = LayoutFor(language);
    const QString courier = QStringLiteral("Courier New");
    // Screen readers read every text of an alert out as it opens, the short
    // ones too; of a dialog only texts of three words or more. Qt's own
    // About box (QMessageBox::about) is an alert as well.
    platform::SetAccessibleRole(this, QAccessible::AlertMessage);

    setWindowTitle(ToQString(texts.aboutCaption));
    setWindowIcon(AppIcon());
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(ClientSizeForOuterSize(kOuterSize));
    platform::PlaceOnScreen(this, layout.position, kOuterSize);
    platform::KeepTitleBarButtonsAsAsked(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    platform::SetAccessibleRole(Panel1, QAccessible::Pane);
    Panel1->setGeometry(0, 0, 281, 161);
    // A lowered outer bevel around a raised inner one.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 265, 145);
    ProgramIcon->setPixmap(StretchedLogo(ProgramIcon->size(), devicePixelRatioF()));
    ProgramIcon->setAccessibleName(ToQString(texts.logoName));

    ProductName = OverlayLabel(Panel1, texts.productLine, QRect(QPoint(88, 16), layout.productNameSize),
                               PixelFont(courier, 16));
    Version = OverlayLabel(Panel1, texts.versionLine, QRect(QPoint(88, 40), layout.versionSize),
                           PixelFont(courier, layout.versionPixels));
    Copyright = OverlayLabel(Panel1, texts.makerLine, QRect(80, 112, 121, 22), PixelFont(courier, 19, true));
    Label1 = OverlayLabel(Panel1, texts.creditLine, QRect(16, 136, 245, 15), PixelFont(courier, 12));
    ProductName->setObjectName(QStringLiteral("ProductName"));
    Version->setObjectName(QStringLiteral("Version"));
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Label1->setObjectName(QStringLiteral("Label1"));

    Button1 = new platform::PushButton(ToQString(texts.closeButton), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(96, 168, 89, 25);
    Button1->setFont(PixelFont(courier, 11));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &AboutWindow::Button1Click);
    platform::EnterPressesFocusedButton(this);
}

void AboutWindow::Button1Click()
{
    close();
}

AboutWindow* OpenAboutWindow(Language language)
{
    // Each language's window keeps itself in Form4 or Form5 while it lives.
    AboutWindow* window = nullptr;
    if (language == Language::Bulgarian)
        window = new TForm5();
    else
        window = new TForm4();
    window->show();
    return window;
}

} // namespace orvalen
