// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the desktop entry of the variant this tool is linked with, so that the entry's name is
// the window's own caption, taken from the one place it is written.
#include "variant.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const int n = BuiltVariant.Number;
    std::ofstream entry(argv[1]);
    entry << "[Desktop Entry]\n"
          << "Type=Application\n"
          << "Name=" << BuiltVariant.WindowCaption << "\n"
          << "GenericName=Logic gates drill\n"
          << "GenericName[ru]=Тренажёр по логическим элементам\n"
          << "Comment=Truth table of a circuit of five logic gates, variant " << n << "\n"
          << "Comment[ru]=Таблица истинности схемы из пяти логических элементов, "
          << BuiltVariant.VariantLabel << "\n";
    // Gate names with the word "gate": a bare "И" (also the Russian "and") would be hit by the
    // first letter typed of countless searches, and by launchers that look for a keyword inside
    // the typed words.
    entry << "Keywords=logic;logic gate;truth table;boolean algebra;AND gate;OR gate;NOT gate;\n"
          << "Keywords[ru]=логика;логический элемент;таблица истинности;булева алгебра;"
          << "элемент И;элемент ИЛИ;элемент НЕ;\n"
          << "Exec=gatedrill-" << n << "\n"
          << "Icon=gatedrill\n"
          << "Terminal=false\n"
          << "Categories=Education;Electronics;\n"
          << "StartupWMClass=gatedrill-" << n << "\n";
    // Qt tells the desktop when the window is up (startup-notification on X11, the activation
    // token on Wayland), so the launcher's busy cursor ends with it.
    entry << "StartupNotify=true\n";
    return entry.good() ? 0 : 1;
}
