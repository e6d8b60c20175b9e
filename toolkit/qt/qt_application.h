// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the Qt backend's application object does that its tests reach directly.

#include <QFont>
#include <QLocale>
#include <QTranslator>

// Loads Qt's own translations into the given language; false when they are not installed.
bool LoadQtTranslations(QTranslator& translator, QLocale::Language language);

// Makes the font the application's, the one every widget starts from, while menus keep the one
// they had.
void UseFontKeepingMenusFont(const QFont& font);
