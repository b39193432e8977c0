// How the program joins the desktop: it names itself by its menu entry, and
// Qt's own texts (context menus, standard buttons) follow the system's
// language, while the program's own texts stay exactly as they are.

#include "platform/application/QtTranslations.h"
#include "platform/controls/FieldEdit.h"
#include "tests/support/ModalBoxWatcher.h"
#include "texts/IntegerText.h"
#include "texts/Version.h"
#include "ui/DesktopIntegration.h"
#include "ui/forms/BulAppForm.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using orvalen::platform::FieldEdit;
using orvalen::platform::LoadQtTranslations;

namespace {

const QString kQtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

// What Qt itself shows: the first entry of a field's context menu and a
// message box's OK button.
QStringList QtOwnTexts()
{
    // Both widgets are built anew on each call, so their texts come from the translators installed
    // at that moment.
    FieldEdit field;
    // The caller owns the menu. Declared after the field, it is destroyed before it.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
    return {menu->actions().constFirst()->text(), box.button(QMessageBox::Ok)->text()};
}

const QStringList kEnglish{QStringLiteral("&Undo\tCtrl+Z"), QStringLiteral("OK")};

void RemoveTranslators()
{
    // findChildren returns a list of its own, so deleting translators inside the loop does not
    // disturb the iteration. It finds only translators parented to the application.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

// The tests share two pieces of global state, the translators installed in the application and the
// default locale. cleanup resets both after each test function and each data row, so no test
// depends on the one before.
class TestDesktopIntegration : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void namedByItsMenuEntry();
    void qtTextsFollowTheLanguage_data();
    void qtTextsFollowTheLanguage();
    void systemLanguageIsUsed();
    void ownTextsStayAsTheyAre();
};

void TestDesktopIntegration::initTestCase()
{
    QVERIFY2(QFile::exists(kQtTranslations + QStringLiteral("/qtbase_bg.qm")),
             "Qt's Bulgarian translations are missing (Debian package qt6-translations-l10n)");
    // The baseline for the rest: with no translator loaded yet, Qt's texts are English. Otherwise
    // the rows expecting kEnglish would prove nothing.
    QCOMPARE(QtOwnTexts(), kEnglish);
}

void TestDesktopIntegration::cleanup()
{
    RemoveTranslators();
    // systemLanguageIsUsed replaces the default locale, which would otherwise stay in force for
    // the tests after it.
    QLocale::setDefault(QLocale::system());
}

void TestDesktopIntegration::namedByItsMenuEntry()
{
    orvalen::JoinDesktop(*qApp);
    // The path is built from the name JoinDesktop has just set, so the name and the file in the
    // assets folder must agree; renaming one alone fails here.
    const QString entry = QStringLiteral(ORVALEN_ASSETS_DIR "/%1.desktop").arg(QGuiApplication::desktopFileName());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("com.travimex.Orvalen"));
    QVERIFY2(QFile::exists(entry), qPrintable(entry));
}

void TestDesktopIntegration::qtTextsFollowTheLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("withTranslations");
    // The value LoadQtTranslations must return: true when it installed translations, false when
    // there were none to install.
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("texts");

    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    const QStringList inBulgarian{QString::fromUtf8("&Отмяна\tCtrl+Z"), QString::fromUtf8("Добре")};
    QTest::newRow("Bulgarian") << bulgarian << true << true << inBulgarian;
    // German keeps "OK" for the button, so only the menu entry, with Strg in its shortcut, shows
    // that the translation took effect.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true << true
                            << QStringList{QString::fromUtf8("&Rückgängig\tStrg+Z"), QStringLiteral("OK")};
    QTest::newRow("English needs none") << QLocale(QLocale::English, QLocale::UnitedKingdom) << true << false
                                        << kEnglish;
    QTest::newRow("C needs none") << QLocale::c() << true << false << kEnglish;
    // Same locale as the first row but an empty folder: the call must return false and leave Qt's
    // texts in English.
    QTest::newRow("Bulgarian without the files") << bulgarian << false << false << kEnglish;
}

void TestDesktopIntegration::qtTextsFollowTheLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, withTranslations);
    QFETCH(bool, installed);
    QFETCH(QStringList, texts);

    QTemporaryDir empty;
    QCOMPARE(LoadQtTranslations(*qApp, locale, withTranslations ? kQtTranslations : empty.path()), installed);
    QCOMPARE(QtOwnTexts(), texts);
}

// What the program calls at its start takes the system's language.
void TestDesktopIntegration::systemLanguageIsUsed()
{
    // JoinDesktop is given no locale, so the default one is set first to play the system's
    // language.
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    orvalen::JoinDesktop(*qApp);
    QCOMPARE(QtOwnTexts().constFirst(), QString::fromUtf8("&Отмяна\tCtrl+Z"));
}

// The program's texts, including the two English texts of the platform,
// do not go through Qt's translations.
void TestDesktopIntegration::ownTextsStayAsTheyAre()
{
    // Qt's Bulgarian texts must really be loaded, or the English texts expected below would show
    // nothing.
    QVERIFY(LoadQtTranslations(*qApp, QLocale(QLocale::Bulgarian, QLocale::Bulgaria), kQtTranslations));

    // The watcher must exist before FormCreate, which raises both boxes: first the one for the
    // clip path that does not exist, then the greeting.
    ModalBoxWatcher boxes;
    std::unique_ptr<TForm3> window(new TForm3(nullptr, QStringLiteral("/nonexistent/cool.avi")));
    window->FormCreate();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.at(0).text, QStringLiteral("Cannot open AVI."));
    QCOMPARE(boxes.at(1).text, QString::fromUtf8("Orvalen! Версия " ORVALEN_VERSION ", Travimex"));
    QCOMPARE(window->Button4->text(), QString::fromUtf8("&Резултат"));
    QCOMPARE(window->Button6->text(), QStringLiteral("&About"));

    window->Edit5->setText(QStringLiteral("1a"));
    try {
        window->Edit5->toInteger();
        // Reached only if toInteger accepts "1a"; QFAIL then ends the test as failed.
        QFAIL("no ConversionError");
    } catch (const orvalen::ConversionError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("'1a' is not a valid integer value"));
    }
}

// The tests create widgets, so they need the full QApplication this macro sets up.
QTEST_MAIN(TestDesktopIntegration)
#include "test_desktop_integration.moc"
