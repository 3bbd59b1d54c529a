#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool LoadQtTranslations() { return LoadQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath)); }

bool LoadQtTranslations(const QString& folder)
{
    // By its Russian name, not the desktop's language: a classroom PC set to English still
    // runs a Russian lesson.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"), folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
