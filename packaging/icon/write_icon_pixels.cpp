// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the C++ source of GateIconImages: the window icon drawn at the sizes a window system
// asks for, as premultiplied ARGB words. Usage: write_icon_pixels OUT.cpp
#include "icon.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    const int sizes[] = {16, 32, 48, 64};
    std::fprintf(out, "// Written by write_icon_pixels from RenderGateIcon.\n"
                      "#include \"icon_pixels.h\"\n\nnamespace {\n");
    for (int size : sizes) {
        const QImage image =
            RenderGateIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        std::fprintf(out, "const std::uint32_t pixels%d[] = {", size);
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x)
                std::fprintf(out, "%s0x%08x,", x % 8 ? "" : "\n    ", row[x]);
        }
        std::fprintf(out, "\n};\n");
    }
    std::fprintf(out, "const IconImage all[] = {");
    for (int size : sizes)
        std::fprintf(out, "{%d, pixels%d}, ", size, size);
    std::fprintf(out, "};\n} // namespace\n\n"
                      "std::span<const IconImage> GateIconImages()\n{\n    return all;\n}\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
