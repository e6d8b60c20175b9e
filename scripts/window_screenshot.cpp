// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the README's screenshot of a program: starts it in a private Xvfb, presses Start,
// answers the first five questions with "1", and writes the window's content as a PNG.
// Usage: window_screenshot PROGRAM OUT.png
#include "expected_layout.h"
#include "x11_driver.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM OUT.png\n", argv[0]);
        return 2;
    }
    char runtimeDir[] = "/tmp/gatedrill-shot-XXXXXX";
    if (!mkdtemp(runtimeDir))
        return 1;
    XvfbServer server;
    XClient x(server.Display());
    ChildProcess program({argv[1]}, {"DISPLAY=" + server.Display(), "LANG=C.UTF-8",
                                     std::string("XDG_RUNTIME_DIR=") + runtimeDir,
                                     std::string("HOME=") + runtimeDir});
    XWindowId window = 0;
    // Shown once the circuit's silver stands at the picture's corner.
    const ClientPoint painted = PictureCorner();
    if (!WaitUntil([&] {
            return (window = x.FindTitledWindow()) &&
                   x.Pixel(window, painted.X, painted.Y) == Rgb8{192, 192, 192};
        })) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    const ExpectedControls layout = ExpectedLayout("");
    const ExpectedControl &start = layout[BitBtn1], &answer = layout[BitBtn2];
    const Rgb8 hidden = x.Pixel(window, answer.CentreX(), answer.CentreY());
    x.Click(window, start.CentreX(), start.CentreY());
    if (!WaitUntil([&] { return x.Pixel(window, answer.CentreX(), answer.CentreY()) != hidden; }))
        return 1;
    for (int question = 0; question < 5; ++question) {
        x.Type("1");
        x.Click(window, answer.CentreX(), answer.CentreY());
    }
    x.Type("1");
    // Settled once two grabs a moment apart agree.
    int width = 0, height = 0;
    std::vector<Rgb8> pixels;
    WaitUntil([&] {
        std::vector<Rgb8> now = x.Grab(window, width, height);
        const bool settled = now == pixels;
        pixels = std::move(now);
        return settled;
    });
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int px = 0; px < width; ++px) {
            const Rgb8& p = pixels[static_cast<std::size_t>(y) * width + px];
            image.setPixel(px, y, qRgb(p.Red, p.Green, p.Blue));
        }
    x.RequestClose(window);
    program.WaitForExit();
    rmdir(runtimeDir);
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
