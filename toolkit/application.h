#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <string>

// Loads Qt's own translations into the given language; false when they are not installed.
bool LoadQtTranslations(QTranslator& translator, QLocale::Language language);

// The application object. It hands Qt no command line: the programs read no arguments. The
// program's name is its installed file's name and its desktop entry's, so that the desktop
// groups and titles its windows under that entry.
class TApplication {
public:
    explicit TApplication(const std::string& programName);

    // Qt's own texts (the edit boxes' context menu, the scroll bars' menu) in this language,
    // whatever the desktop's locale is.
    void UseLanguage(QLocale::Language language);
    // Runs the event loop until the last window has closed; gives the process's exit code.
    int Run();

private:
    static bool SetUpPlatform();

    std::string programName_;
    int argc_ = 1;
    char* argv_[2] = {programName_.data(), nullptr};
    bool platformSetUp_ = SetUpPlatform(); // before the QApplication, which reads the settings
    QApplication app_;
    QTranslator qtTexts_;
};
