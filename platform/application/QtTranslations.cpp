#include "platform/application/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvalen::platform {

bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale, const QString& directory)
{
    // Qt's strings are English to begin with.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return false;
    // The program uses Qt's base modules only, whose strings are all in
    // qtbase_<language>.qm.
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool LoadQtTranslations(QCoreApplication& app)
{
    // The system's language, LANGUAGE included, as QLocale reads it; the
    // folder is only looked up when a translation is wanted.
    const QLocale locale;
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return false;
    return LoadQtTranslations(app, locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace orvalen::platform
