#include "application.h"

#include <QLibraryInfo>

// On X, Qt would paint through shared-memory segments handed over as file descriptors. For one
// small window that seldom changes that buys nothing, and under load the handshake was seen to
// fail and take the X connection, and so the program, with it (a window shrunk to one pixel,
// then keys). Plain image requests have no such failure.
bool TApplication::SetUpPlatform()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
    return true;
}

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
