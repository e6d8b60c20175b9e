// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessibility_bus_address.h"

#include <QTest>

// The addresses that the accessibility bus's launcher and dbus-daemon publish are taken; every
// other kind of D-Bus address, and every way of slipping another one in, is not. The socket that
// a taken one names is read from it as libdbus reads it.
class AccessibilityBusAddressTest : public QObject {
    Q_OBJECT

private slots:
    // The rows down to the escaped space are to be taken, and those from the empty address on are
    // to be refused.
    void onlyTheBusesOwnKindIsTaken_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("taken");
        // This is 32 hex digits, the length of a D-Bus GUID in text; the short guid row cuts it to
        // 31.
        const QByteArray guid = "a12953130f0b745630c8ed846b2d01bb";
        // As at-spi-bus-launcher writes them, in the runtime folder or, without one, in the
        // home folder's cache.
        QTest::newRow("launcher, runtime folder")
            << "unix:path=/run/user/1000/at-spi/bus_0,guid=" + guid << true;
        QTest::newRow("launcher, home cache")
            << "unix:path=/root/.cache/at-spi/bus_78,guid=" + guid << true;
        // As dbus-daemon writes what it listens on, for unix:dir= and unix:tmpdir=.
        QTest::newRow("dbus-daemon, dir") << "unix:path=/tmp/dbus-Ab12Cd34,guid=" + guid << true;
        QTest::newRow("dbus-daemon, tmpdir")
            << "unix:abstract=/tmp/dbus-Ab12Cd34,guid=" + guid << true;
        QTest::newRow("no guid") << QByteArray("unix:path=/run/user/1000/at-spi/bus_0") << true;
        QTest::newRow("guid first") << "unix:guid=" + guid + ",path=/run/at-spi/bus_0" << true;
        // Hex digits count in either case, unlike the method name, which is refused in capitals
        // further down.
        QTest::newRow("upper-case guid") << "unix:path=/a,guid=" + guid.toUpper() << true;
        QTest::newRow("escaped space") << QByteArray("unix:path=/home/a%20b/.cache/bus_0") << true;

        QTest::newRow("empty") << QByteArray() << false;
        // The method begins with the same four letters as unix, so it has to be compared up to its
        // colon. This kind of address runs a program instead of naming a socket.
        QTest::newRow("unixexec")
            << QByteArray("unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=id%20%3e%20/tmp/x")
            << false;
        QTest::newRow("tcp") << QByteArray("tcp:host=127.0.0.1,port=4000") << false;
        QTest::newRow("nonce-tcp")
            << QByteArray("nonce-tcp:host=localhost,port=4000,noncefile=/tmp/n") << false;
        QTest::newRow("launchd") << QByteArray("launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET")
                                 << false;
        QTest::newRow("autolaunch") << QByteArray("autolaunch:") << false;
        QTest::newRow("systemd") << QByteArray("systemd:") << false;
        QTest::newRow("method in capitals") << QByteArray("UNIX:path=/tmp/bus") << false;
        QTest::newRow("a second address")
            << QByteArray("unix:path=/tmp/bus;unixexec:path=/bin/sh") << false;
        // A semicolon separates the addresses of a D-Bus list, so even one with nothing after it
        // is refused.
        QTest::newRow("an empty second address") << QByteArray("unix:path=/tmp/bus;") << false;
        // Listening forms, which name no socket to connect to.
        QTest::newRow("dir") << QByteArray("unix:dir=/tmp") << false;
        QTest::newRow("tmpdir") << QByteArray("unix:tmpdir=/tmp") << false;
        QTest::newRow("runtime") << QByteArray("unix:runtime=yes") << false;
        // A guid tells which bus is meant but not where it is, so path or abstract has to be
        // there.
        QTest::newRow("no socket") << "unix:guid=" + guid << false;
        QTest::newRow("a key of no such form")
            << QByteArray("unix:path=/tmp/bus,noncefile=/tmp/n") << false;
        // With two paths it would be open which socket is meant, so a repeated key is refused
        // rather than the first or last one picked.
        QTest::newRow("path twice") << QByteArray("unix:path=/tmp/a,path=/tmp/b") << false;
        QTest::newRow("path and abstract") << QByteArray("unix:path=/tmp/a,abstract=/b") << false;
        QTest::newRow("guid twice") << "unix:path=/a,guid=" + guid + ",guid=" + guid << false;
        QTest::newRow("short guid") << "unix:path=/a,guid=" + guid.left(31) << false;
        // The length is right at 32, so only a check of the digits themselves can refuse this one.
        QTest::newRow("guid not hex")
            << QByteArray("unix:path=/a,guid=") + QByteArray(32, 'g') << false;
        QTest::newRow("empty path") << QByteArray("unix:path=") << false;
        QTest::newRow("relative path") << QByteArray("unix:path=tmp/bus") << false;
        QTest::newRow("no value") << QByteArray("unix:path") << false;
        QTest::newRow("trailing comma") << QByteArray("unix:path=/tmp/bus,") << false;
        QTest::newRow("leading comma") << QByteArray("unix:,path=/tmp/bus") << false;
        QTest::newRow("unescaped space") << QByteArray("unix:path=/tmp/a b") << false;
        // This row and the next three escape the separators of the address syntax. The escapes are
        // as well formed as the %20 taken above, yet the characters they give are refused.
        QTest::newRow("escaped semicolon") << QByteArray("unix:path=/tmp/a%3bb") << false;
        QTest::newRow("escaped comma") << QByteArray("unix:path=/tmp/a%2Cb") << false;
        QTest::newRow("escaped equals") << QByteArray("unix:path=/tmp/a%3d") << false;
        QTest::newRow("escaped colon") << QByteArray("unix:path=/tmp/a%3a") << false;
        // The bytes 0x00, 0x0a and 0x7f are control characters, refused even when escaped. A NUL
        // would also end the path early for C functions.
        QTest::newRow("escaped NUL") << QByteArray("unix:path=/tmp/a%00b") << false;
        QTest::newRow("escaped newline") << QByteArray("unix:path=/tmp/a%0ab") << false;
        QTest::newRow("escaped DEL") << QByteArray("unix:path=/tmp/a%7f") << false;
        QTest::newRow("cut escape") << QByteArray("unix:path=/tmp/a%2") << false;
        QTest::newRow("escape not hex") << QByteArray("unix:path=/tmp/a%zz") << false;
        // The NUL is added as a char, because a literal holding it would be cut there on becoming
        // a QByteArray.
        QTest::newRow("NUL before the rest")
            << QByteArray("unix:path=/tmp/a") + '\0' + ";unixexec:path=/bin/sh" << false;
    }

    void onlyTheBusesOwnKindIsTaken()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, taken);
        // The size is passed along, since a view made from constData() alone would end at the NUL
        // and turn that row into unix:path=/tmp/a, which is well formed.
        QCOMPARE(IsAccessibilityBusAddress(std::string_view(address.constData(), address.size())),
                 taken);
    }

    // The socket that a taken address names, as libdbus connects to it.
    void theSocketIsTheOneNamed_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("socket");
        const QByteArray guid = "guid=a12953130f0b745630c8ed846b2d01bb";
        QTest::newRow("path") << "unix:path=/run/user/1000/at-spi/bus_0," + guid
                              << QByteArray("/run/user/1000/at-spi/bus_0");
        // Linux marks an abstract name by a leading NUL: that byte and the 18 of
        // /tmp/dbus-Ab12Cd34 make 19. The length is given because the NUL would otherwise end the
        // literal at once.
        QTest::newRow("abstract") << "unix:abstract=/tmp/dbus-Ab12Cd34," + guid
                                  << QByteArray("\0/tmp/dbus-Ab12Cd34", 19);
        QTest::newRow("guid first") << "unix:" + guid + ",path=/a" << QByteArray("/a");
        // %C3%A9 gives the two UTF-8 bytes of one letter, %2f a slash and %25 a percent sign, so
        // escapes are undone byte by byte, with hex digits in either case.
        QTest::newRow("escapes undone") << QByteArray("unix:path=/home/a%20b/%C3%A9%2f%25")
                                        << QByteArray("/home/a b/\xc3\xa9/%");
    }

    void theSocketIsTheOneNamed()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, socket);
        const std::string_view given(address.constData(), address.size());
        // The socket is asked for only once the address is known to be taken; QVERIFY leaves the
        // test otherwise.
        QVERIFY(IsAccessibilityBusAddress(given));
        QCOMPARE(QByteArray::fromStdString(AccessibilityBusSocket(given)), socket);
    }
};

QTEST_APPLESS_MAIN(AccessibilityBusAddressTest)
#include "accessibility_bus_address_test.moc"
