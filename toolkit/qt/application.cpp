// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "accessibility/accessibility_bus.h"
#include "fonts/font_setup.h"
#include "keys/key_pacing.h"
#include "qt_application.h"
#include "qt_values.h"
#include "start/destroyed_windows.h"
#include "start/session_folders.h"
#include "start/start_messages.h"
#include "start/wayland_display_check.h"
#include "start/wayland_exit.h"

#include <QLibraryInfo>

#include <clocale>
#include <cstring>
#include <optional>

#include <langinfo.h>

namespace {

// On X, Qt would paint through shared-memory segments handed over as file descriptors. For one
// small window that seldom changes that buys nothing, and under load the handshake was seen to
// fail and take the X connection, and so the program, with it (a window shrunk to one pixel,
// then keys; Qt 6.4 on Xvfb). Plain image requests have no such failure. It can go when the
// oldest Qt supported survives a failed handshake.
void PaintWithoutSharedMemory()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
}

// Qt takes every 8-bit text for UTF-8 whatever the locale, but Xlib, which writes the window's
// title for older window managers and tools (WM_NAME), converts it in the character set of the
// C library's locale. Under a locale that is not UTF-8 (LANG=C, say) the two disagree and that
// title comes out garbled. Qt sets the locale from the environment as the application starts, so
// this follows it. It can go when the tools that read titles read only _NET_WM_NAME.
void UseUtf8Characters()
{
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

class TApplication::Backend {
public:
    explicit Backend(const std::string& programName);

private:
    std::string programName_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::optional<SessionFolders> folders_;
    ClosingWindowsDestroyedElsewhere destroyedWindows_; // outlives the application object
    std::optional<PacedApplication> app_;

public:
    // Made after Qt's application object, and gone before it.
    QTranslator QtTexts;
    int ExitCode = 0;
};

// The start-up, in the order it must run: what Qt reads as it starts is set before its
// application object is made, and put back or built upon once it has started. Qt is handed no
// command line: the programs read no arguments.
TApplication::Backend::Backend(const std::string& programName) : programName_(programName)
{
    argv_[0] = programName_.data();
    PaintWithoutSharedMemory();
    HoldStartMessages(programName_);
    PassOverSilentWaylandDisplay();
    SetUpFontconfig();
    SurviveBusesThatTurnItAway();
    folders_.emplace();

    app_.emplace(argc_, argv_);
    app_->installNativeEventFilter(&destroyedWindows_);

    folders_->Restore();
    RequireScreen();
    PassOnStartMessages();
    UseUtf8Characters();
    FindAccessibilityBusOnXScreen();
    JoinAccessibilityBusGivenByAddress();
    QApplication::setApplicationName(QString::fromStdString(programName_));
    QGuiApplication::setDesktopFileName(QString::fromStdString(programName_));
}

TApplication::TApplication(const std::string& programName)
    : backend_(std::make_unique<Backend>(programName))
{
}

TApplication::~TApplication()
{
    LeaveAtOnceOnWayland(backend_->ExitCode);
}

bool LoadQtTranslations(QTranslator& translator, QLocale::Language language)
{
    return translator.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void TApplication::UseLanguage(Language language)
{
    const QLocale::Language qtLanguage =
        language == Language::Russian ? QLocale::Russian : QLocale::AnyLanguage;
    QLocale::setDefault(QLocale(qtLanguage));
    if (LoadQtTranslations(backend_->QtTexts, qtLanguage))
        QApplication::installTranslator(&backend_->QtTexts);
}

void UseFontKeepingMenusFont(const QFont& font)
{
    const QFont menus = QApplication::font("QMenu");
    // In this order: setting the application's font forgets every class's own.
    QApplication::setFont(font);
    QApplication::setFont(menus, "QMenu");
}

// Qt lays out every new edit box in the application's font before the box takes its own; with
// the window's font there, that costs no face of its own.
void TApplication::UseFont(const FontSpec& font)
{
    UseFontKeepingMenusFont(ToQFont(font));
}

int TApplication::Run()
{
    backend_->ExitCode = QApplication::exec();
    return backend_->ExitCode;
}
