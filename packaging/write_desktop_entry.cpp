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
          << "GenericName=Тренажёр по логическим элементам\n"
          << "Comment=Таблица истинности схемы из пяти логических элементов, "
          << BuiltVariant.VariantLabel << "\n"
          << "Keywords=логика;логические элементы;таблица истинности;И;ИЛИ;НЕ;\n"
          << "Exec=gatedrill-" << n << "\n"
          << "Icon=gatedrill\n"
          << "Terminal=false\n"
          << "Categories=Education;Electronics;\n"
          << "StartupWMClass=gatedrill-" << n << "\n";
    return entry.good() ? 0 : 1;
}
