// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the icon theme's files from the same figures the window's icon is drawn from:
// OUTDIR/scalable/apps/gatedrill.svg and OUTDIR/NxN/apps/gatedrill.png.
#include "icon.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString scalable = root + "/scalable/apps";
    QDir().mkpath(scalable);
    QFile svg(scalable + "/gatedrill.svg");
    if (!svg.open(QIODevice::WriteOnly) || svg.write(GateIconSvg().toUtf8()) < 0)
        return 1;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        QDir().mkpath(folder);
        if (!RenderGateIcon(size).save(folder + "/gatedrill.png"))
            return 1;
    }
    return 0;
}
