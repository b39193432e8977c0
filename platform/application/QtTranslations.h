#pragma once
#include <QLocale>
#include <QString>

class QCoreApplication;

namespace orvalen::platform {

// Installs Qt's own translations (context menus, standard buttons and the
// like) for `locale` from `directory`, where the distribution keeps them.
// Returns whether a translation was installed. English and the C locale
// need none, and cost nothing; without the files Qt stays English. The
// program's own texts never go through Qt's translations.
bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale, const QString& directory);

// The same for the system's language, from Qt's own translations folder.
bool LoadQtTranslations(QCoreApplication& app);

} // namespace orvalen::platform
