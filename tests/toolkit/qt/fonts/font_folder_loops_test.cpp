// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/font_folder_loops.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Font folders with links that lead back up, across, and into folders reached already.
class FontFolderLoopsTest : public QObject {
    Q_OBJECT

private slots:
    void foldersReachedAgainAreFound_data()
    {
        // The tree: "name/" a folder, "name" a file, "name -> target" a symbolic link.
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("ownFolders");
        QTest::addColumn<QStringList>("alreadySeen");
        QTest::addColumn<QStringList>("again");
        QTest::newRow("plain folders") << QStringList{"fonts/", "fonts/a/", "fonts/a/b/", "fonts/x"}
                                       << QStringList{"fonts"} << QStringList{} << QStringList{};
        QTest::newRow("a link to itself")
            << QStringList{"fonts/", "fonts/self -> ."} << QStringList{"fonts"} << QStringList{}
            << QStringList{"fonts/self"};
        QTest::newRow("a link to the folder above")
            << QStringList{"fonts/", "fonts/a/", "fonts/a/b/", "fonts/a/b/up -> ../.."}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/a/b/up"};
        QTest::newRow("a second way into a folder, found first")
            << QStringList{"fonts/", "fonts/a/", "fonts/a/b/", "fonts/z -> a/b"}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/a/b"};
        QTest::newRow("the first way found is kept")
            << QStringList{"fonts/", "fonts/b -> z/deep", "fonts/z/", "fonts/z/deep/"}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/z/deep"};
        QTest::newRow("a link into the system's folders")
            << QStringList{"fonts/", "system/", "fonts/system -> ../system"} << QStringList{"fonts"}
            << QStringList{"system"} << QStringList{"fonts/system"};
        QTest::newRow("one own folder a link to the other")
            << QStringList{"share/", "share/a/", "home -> share"} << QStringList{"share", "home"}
            << QStringList{} << QStringList{"home/a"};
        QTest::newRow("one own folder inside the other")
            << QStringList{"fonts/", "fonts/own/", "fonts/own/a/"}
            << QStringList{"fonts", "fonts/own"} << QStringList{} << QStringList{"fonts/own"};
        QTest::newRow("names with a dot first are passed over")
            << QStringList{"fonts/", "fonts/.self -> ."} << QStringList{"fonts"} << QStringList{}
            << QStringList{};
        QTest::newRow("links to files and to nothing")
            << QStringList{"fonts/", "fonts/a.ttf", "fonts/b.ttf -> a.ttf", "fonts/gone -> none"}
            << QStringList{"fonts"} << QStringList{} << QStringList{};
        QTest::newRow("odd names")
            << QStringList{"fonts/", "fonts/<&\"' >/", "fonts/<&\"' >/l -> .."}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/<&\"' >/l"};
        QTest::newRow("a missing own folder")
            << QStringList{} << QStringList{"fonts"} << QStringList{} << QStringList{};
    }

    void foldersReachedAgainAreFound()
    {
        QFETCH(QStringList, tree);
        QFETCH(QStringList, ownFolders);
        QFETCH(QStringList, alreadySeen);
        QFETCH(QStringList, again);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QDir root(base.path());
        for (const QString& entry : tree) {
            const qsizetype arrow = entry.indexOf(QLatin1String(" -> "));
            if (arrow >= 0)
                QVERIFY(symlink(entry.mid(arrow + 4).toUtf8().constData(),
                                root.filePath(entry.left(arrow)).toUtf8().constData()) == 0);
            else if (entry.endsWith('/'))
                QVERIFY(root.mkdir(entry));
            else
                QVERIFY(QFile(root.filePath(entry)).open(QIODevice::WriteOnly));
        }
        auto paths = [&](const QStringList& names) {
            std::vector<std::string> result;
            for (const QString& name : names)
                result.push_back(root.filePath(name).toStdString());
            return result;
        };
        QCOMPARE(FontFoldersReachedAgain(paths(ownFolders), paths(alreadySeen)), paths(again));
    }
};

QTEST_APPLESS_MAIN(FontFolderLoopsTest)
#include "font_folder_loops_test.moc"
