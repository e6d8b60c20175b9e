// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/system_font_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The font folders that the files of a conf.d folder add, and nothing else of them.
class SystemFontFoldersTest : public QObject {
    Q_OBJECT

private slots:
    // A row gives names and texts as parallel lists, and the exact string of dir elements that
    // must come out.
    void foldersAreTakenFromConfD_data()
    {
        // Each file's name and text; CONFD in the result stands for the conf.d folder.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("elements");
        // Wraps a body in a complete document. The raw string starts right at the XML declaration
        // because nothing, not even a line break, may come before it.
        auto conf = [](const QString& body) {
            return R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>)" + body +
                   "</fontconfig>\n";
        };
        QTest::newRow("a folder") << QStringList{"09-texlive-fonts.conf"}
                                  << QStringList{conf(
                                         "<dir>/usr/share/texlive/texmf-dist/fonts/opentype</dir>")}
                                  << "<dir>/usr/share/texlive/texmf-dist/fonts/opentype</dir>";
        // The attributes are passed on untouched, so that fontconfig can apply them itself.
        QTest::newRow("prefix and salt kept")
            << QStringList{"10-a.conf"}
            << QStringList{conf(R"(<dir prefix="xdg" salt="one">fonts/more</dir>)")}
            << R"(<dir prefix="xdg" salt="one">fonts/more</dir>)";
        // The result is taken out of its file, so a path relative to that file would lose its
        // meaning. It is joined to the conf.d folder and the attribute is dropped.
        QTest::newRow("a folder relative to the file made whole")
            << QStringList{"10-a.conf"} << QStringList{conf(R"(<dir prefix="relative">f</dir>)")}
            << "<dir>CONFD/f</dir>";
        // Parsing turns the text into "/opt/a & <b>", which would break the XML it is put into
        // unless it is escaped again.
        QTest::newRow("characters escaped again")
            << QStringList{"10-a.conf"} << QStringList{conf("<dir>/opt/a &amp; &lt;b&gt;</dir>")}
            << "<dir>/opt/a &amp; &lt;b&gt;</dir>";
        // The files are created with 20 before 09, yet /a from 09 comes first. Within one file the
        // order of the elements is kept.
        QTest::newRow("several, in the order fontconfig reads the files")
            << QStringList{"20-b.conf", "09-a.conf"}
            << QStringList{conf("<dir>/b</dir><dir>/c</dir>"), conf("<dir>/a</dir>")}
            << "<dir>/a</dir><dir>/b</dir><dir>/c</dir>";
        // Here "dir" is only the value of an attribute, not an element.
        QTest::newRow("rules alone")
            << QStringList{"10-a.conf"}
            << QStringList{conf("<match><edit name=\"dir\"><string>x</string></edit></match>")}
            << "";
        QTest::newRow("in a comment")
            << QStringList{"10-a.conf"} << QStringList{conf("<!-- <dir>/old</dir> -->")} << "";
        // Only a dir directly below the fontconfig element counts.
        QTest::newRow("inside another element")
            << QStringList{"10-a.conf"} << QStringList{conf("<match><dir>/x</dir></match>")} << "";
        // One name has neither a leading digit nor the ending, one lacks the digit, and one has
        // something after .conf.
        QTest::newRow("files fontconfig does not read")
            << QStringList{"README", "a-10.conf", "10-a.conf.bak"}
            << QStringList{conf("<dir>/r</dir>"), conf("<dir>/a</dir>"), conf("<dir>/b</dir>")}
            << "";
        // The first file goes wrong inside its second dir. The finished /a is kept, the unfinished
        // /b is dropped, and the next file is still read.
        QTest::newRow("broken after a folder")
            << QStringList{"10-a.conf", "20-b.conf"}
            << QStringList{"<fontconfig><dir>/a</dir><dir>/b</fontconfig>", conf("<dir>/c</dir>")}
            << "<dir>/a</dir><dir>/c</dir>";
    }

    void foldersAreTakenFromConfD()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, texts);
        QFETCH(QString, elements);
        QTemporaryDir confD;
        QVERIFY(confD.isValid());
        for (qsizetype i = 0; i < names.size(); ++i) {
            QFile file(QDir(confD.path()).filePath(names[i]));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The QFile goes out of scope at the end of each turn, which closes it and puts the
            // text on disk before the folder is read.
            file.write(texts[i].toUtf8());
        }
        // The temporary folder's path is known only now, so the marker is filled in here and not
        // in the data.
        elements.replace(QLatin1String("CONFD"), confD.path());
        QCOMPARE(QString::fromStdString(SystemFontFolderElements(confD.path().toStdString())),
                 elements);
    }

    void noFolderNoElements()
    {
        // A conf.d folder that does not exist gives an empty string, the same as one without any
        // dir elements.
        QCOMPARE(SystemFontFolderElements("/nonexistent/conf.d"), std::string());
    }
};

QTEST_APPLESS_MAIN(SystemFontFoldersTest)
#include "system_font_folders_test.moc"
