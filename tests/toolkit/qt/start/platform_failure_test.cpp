// SPDX-License-Identifier: GPL-3.0-or-later
#include "start/platform_failure.h"

#include <QTest>

// What the one line says failed, where the person asked Qt for its platforms by name.
class PlatformFailureTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the value asked for, the X and Wayland display names, the lines Qt printed
    // and the sentence expected. The values must follow the order and types of the columns, since
    // they are streamed in by position.
    void theAskedPlatformIsBlamed_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QStringList>("qtSaid");
        QTest::addColumn<QString>("reason");
        const QString missing = R"(Could not find the Qt platform plugin "%1" in "")";
        QTest::newRow("a platform Qt does not have, beside a working X display")
            << "garbage"
            << ":0"
            << "" << QStringList{missing.arg("garbage")}
            << R"(QT_QPA_PLATFORM=garbage: Qt has no platform "garbage")";
        // An empty Wayland name is reported as "wayland-0". Qt's line is not the one about a
        // missing plugin, so the display is blamed and not the package.
        QTest::newRow("Wayland with no compositor, beside a working X display")
            << "wayland"
            << ":0"
            << "" << QStringList{"Failed to create wl_display (No such file or directory)"}
            << R"(QT_QPA_PLATFORM=wayland: the Wayland display "wayland-0" does not answer)";
        QTest::newRow("Wayland, the display named")
            << "wayland"
            << ""
            << "wayland-1" << QStringList{}
            << R"(QT_QPA_PLATFORM=wayland: the Wayland display "wayland-1" does not answer)";
        // The missing-plugin line outweighs the display: "wayland-0" is set, yet the sentence
        // names the package.
        QTest::newRow("Wayland not installed")
            << "wayland"
            << ":0"
            << "wayland-0" << QStringList{missing.arg("wayland")}
            << "QT_QPA_PLATFORM=wayland: Qt's Wayland support is not installed (package "
               "qt6-wayland)";
        QTest::newRow("Wayland by another name")
            << "wayland-egl"
            << ""
            << "wayland-0" << QStringList{missing.arg("wayland-egl")}
            << "QT_QPA_PLATFORM=wayland-egl: Qt's Wayland support is not installed (package "
               "qt6-wayland)";
        // Unlike Wayland's, an empty X display name has no default to fall back on, so it gets a
        // sentence of its own.
        QTest::newRow("X with no X display")
            << "xcb"
            << ""
            << "wayland-0" << QStringList{} << "QT_QPA_PLATFORM=xcb: no X display is set";
        // What follows the colon does not hide that this is xcb, but the value is quoted whole.
        QTest::newRow("X with options")
            << "xcb:nograb"
            << ":5"
            << "" << QStringList{}
            << R"(QT_QPA_PLATFORM=xcb:nograb: the X display ":5" does not answer)";
        QTest::newRow("a platform that is there and failed")
            << "eglfs"
            << ":0"
            << "" << QStringList{"EGL not available"}
            << R"(QT_QPA_PLATFORM=eglfs: Qt's platform "eglfs" did not start)";
        // The names are judged one by one in the order asked, and their reasons joined with ", and
        // " after a single prefix. Only "garbage" has a missing-plugin line, so the other two are
        // blamed on their displays.
        QTest::newRow("each of a list")
            << "wayland;xcb;garbage"
            << ":5"
            << "wayland-2" << QStringList{missing.arg("garbage")}
            << R"(QT_QPA_PLATFORM=wayland;xcb;garbage: the Wayland display "wayland-2" does not )"
               R"(answer, and the X display ":5" does not answer, and Qt has no platform )"
               R"("garbage")";
        QTest::newRow("empty names in a list passed over")
            << ";garbage;"
            << ""
            << "" << QStringList{missing.arg("garbage")}
            << R"(QT_QPA_PLATFORM=;garbage;: Qt has no platform "garbage")";
    }

    void theAskedPlatformIsBlamed()
    {
        QFETCH(QString, asked);
        QFETCH(QString, x);
        QFETCH(QString, wayland);
        QFETCH(QStringList, qtSaid);
        QFETCH(QString, reason);
        const std::string failure =
            AskedPlatformFailure(asked.toStdString(), x.toStdString(), wayland.toStdString(),
                                 [&](const std::string& words) {
                                     // Stands in for Qt's output: true when some line contains the
                                     // words, case included, and false for every question when the
                                     // row has no lines.
                                     return !qtSaid.filter(QString::fromStdString(words)).isEmpty();
                                 });
        QCOMPARE(QString::fromStdString(failure), reason);
    }

    void aPlatformWithNoScreenIsNamed()
    {
        QCOMPARE(NoScreenFailure("linuxfb:fb=/dev/none", "linuxfb"),
                 std::string(R"(QT_QPA_PLATFORM=linuxfb:fb=/dev/none: Qt's platform "linuxfb" )"
                             R"(found no screen)"));
        // With nothing asked for, the sentence drops the QT_QPA_PLATFORM prefix and starts at the
        // platform's name.
        QCOMPARE(NoScreenFailure("", "xcb"), std::string(R"(Qt's platform "xcb" found no screen)"));
    }
};

// No application object is made, so the test itself needs no working platform or display.
QTEST_APPLESS_MAIN(PlatformFailureTest)
#include "platform_failure_test.moc"
