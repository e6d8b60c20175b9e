#include "application.h"

#include <QLibraryInfo>

TApplication::TApplication(const std::string& programName)
    : programName_(programName), app_(argc_, argv_)
{
    QApplication::setApplicationName(QString::fromStdString(programName_));
    QGuiApplication::setDesktopFileName(QString::fromStdString(programName_));
}

bool LoadQtTranslations(QTranslator& translator, QLocale::Language language)
{
    return translator.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void TApplication::UseLanguage(QLocale::Language language)
{
    QLocale::setDefault(QLocale(language));
    if (LoadQtTranslations(qtTexts_, language))
        QApplication::installTranslator(&qtTexts_);
}

int TApplication::Run()
{
    return QApplication::exec();
}
