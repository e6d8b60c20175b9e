// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLocale>
#include <QTranslator>

#include <string>

// Loads Qt's own translations into the given language; false when they are not installed.
bool LoadQtTranslations(QTranslator& translator, QLocale::Language language);

// The exit code of a program that found no display to open its window on.
inline constexpr int NoDisplayExitCode = 2;

// Makes the font the application's, the one every widget starts from, while menus keep the one
// they had.
void UseFontKeepingMenusFont(const QFont& font);

// The application object. It hands Qt no command line: the programs read no arguments. The
// program's name is its installed file's name and its desktop entry's, so that the desktop
// groups and titles its windows under that entry.
//
// Where no window can be opened (no display set, or none answering), the program prints one line
// with its name and the reason, and exits with NoDisplayExitCode, where Qt alone would abort.
class TApplication {
public:
    explicit TApplication(const std::string& programName);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Qt's own texts (the edit boxes' context menu, the scroll bars' menu) in this language,
    // whatever the desktop's locale is.
    void UseLanguage(QLocale::Language language);
    // The font of everything but menus, which keep the desktop's. Qt lays out every new edit
    // box in the application's font before the box takes its own; with the window's font
    // there, that costs no face of its own.
    void UseFont(const QFont& font);
    // Runs the event loop until the last window has closed; gives the process's exit code.
    int Run();

private:
    static bool SetUpPlatform(const std::string& programName);

    // What the process's environment tells Qt as it starts, and what of it is put back once Qt
    // has started.
    class StartingEnvironment {
    public:
        StartingEnvironment();
        void Restore();

    private:
        QByteArray runtimeDir_, tempDir_, waylandDisplay_;
        bool steered_ = false;
    };

    // Qt's application object, which drops the auto-repeats of a key that pile up while the
    // key before them takes longer to handle than the keyboard takes to repeat it.
    class PacedApplication : public QApplication {
    public:
        using QApplication::QApplication;
        bool notify(QObject* receiver, QEvent* event) override;

    private:
        QElapsedTimer sinceSlowKey_;
    };

    // With no session bus, the accessibility bus that the desktop announces on the X screen.
    static void FindAccessibilityBusWithoutSessionBus();
    static void JoinAccessibilityBusGivenByAddress();

    std::string programName_;
    int argc_ = 1;
    char* argv_[2] = {programName_.data(), nullptr};
    bool platformSetUp_ = SetUpPlatform(programName_); // before the QApplication, which starts it
    StartingEnvironment environment_;                  // before the QApplication, which reads it
    PacedApplication app_;
    QTranslator qtTexts_;
    int exitCode_ = 0;
};
