// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the programs' icon as a Windows icon file, for the Windows programs' resources: the
// window icon's picture at the sizes Windows shows a program by (its lists and title bars at
// 100 to 250 %, the large views), each image a PNG, which icon files hold from Windows Vista on.
// Usage: write_icon_file OUT.ico
#include "icon.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

void Append16(QByteArray& to, quint16 value)
{
    value = qToLittleEndian(value);
    to.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Append32(QByteArray& to, quint32 value)
{
    value = qToLittleEndian(value);
    to.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.ico\n", argv[0]);
        return 2;
    }
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    QList<QByteArray> images;
    for (int size : sizes) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!RenderGateIcon(size).save(&png, "PNG"))
            return 1;
        images.append(png.data());
    }
    // The directory, then the images: an entry's size 0 stands for 256.
    QByteArray file;
    Append16(file, 0);
    Append16(file, 1);
    Append16(file, static_cast<quint16>(images.size()));
    quint32 offset = 6 + 16 * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        file.append(static_cast<char>(sizes[i] % 256));
        file.append(static_cast<char>(sizes[i] % 256));
        file.append(2, '\0'); // no palette, reserved
        Append16(file, 1);    // planes
        Append16(file, 32);   // bits per pixel
        Append32(file, static_cast<quint32>(images[i].size()));
        Append32(file, offset);
        offset += images[i].size();
    }
    for (const QByteArray& image : images)
        file.append(image);
    QFile out(QString::fromLocal8Bit(argv[1]));
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size() ? 0 : 1;
}
