// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the Wine rig gives a program: the ANSI and OEM code pages, and the face that each
// face the window asks for comes out as, in Cyrillic at 11 pixels.
#include <windows.h>

#include <cstdio>

int main()
{
    std::printf("code pages %u %u\n", GetACP(), GetOEMCP());
    HDC dc = CreateCompatibleDC(nullptr);
    const char* const faces[] = {"MS Sans Serif", "Tahoma"};
    for (const char* face : faces) {
        HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, face);
        HGDIOBJ old = SelectObject(dc, font);
        char got[LF_FACESIZE] = {};
        GetTextFaceA(dc, LF_FACESIZE, got);
        std::printf("%s: %s\n", face, got);
        DeleteObject(SelectObject(dc, old));
    }
    DeleteDC(dc);
}
