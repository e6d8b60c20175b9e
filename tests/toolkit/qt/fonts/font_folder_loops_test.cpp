// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/font_folder_loops.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Font folders with links that lead back up, across, and into folders reached already, and files
// in them that are not regular files.
class FontFolderLoopsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row describes a small file tree and what a walk over it has to report. Entries are
    // created in the order listed, so a folder must come before anything that lies in it, while a
    // link may come before its target.
    void foldersReachedAgainAreFound_data()
    {
        // The tree: "name/" a folder, "name" a file, "name|" a FIFO, "name -> target" a symbolic
        // link.
        QTest::addColumn<QStringList>("tree");
        // Names relative to the test's temporary folder. Their order matters, because the same
        // folder reached from two of them is reported under the later one.
        QTest::addColumn<QStringList>("ownFolders");
        // Folders that count as reached before the walk starts, given to the walk as its second
        // argument.
        QTest::addColumn<QStringList>("alreadySeen");
        // The paths expected to lead to folders reached before, in the exact order in which the
        // walk returns them.
        QTest::addColumn<QStringList>("again");
        // Each held-back folder as "folder: file, ... | subfolder, ...".
        QTest::addColumn<QStringList>("heldBack");
        QTest::newRow("plain folders")
            << QStringList{"fonts/", "fonts/a/", "fonts/a/b/", "fonts/x"} << QStringList{"fonts"}
            << QStringList{} << QStringList{} << QStringList{};
        // The link resolves to fonts, which was reached as the starting folder, so the link's own
        // path is the one reported.
        QTest::newRow("a link to itself")
            << QStringList{"fonts/", "fonts/self -> ."} << QStringList{"fonts"} << QStringList{}
            << QStringList{"fonts/self"} << QStringList{};
        // A link's target is resolved from the folder holding the link: from fonts/a/b, "../.." is
        // fonts.
        QTest::newRow("a link to the folder above")
            << QStringList{"fonts/", "fonts/a/", "fonts/a/b/", "fonts/a/b/up -> ../.."}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/a/b/up"}
            << QStringList{};
        // The link fonts/z lies one level higher than fonts/a/b, so a walk that goes level by
        // level meets it first. The real folder is then the one reported, although a walk that
        // went down into fonts/a first would report the link.
        QTest::newRow("a second way into a folder, found first")
            << QStringList{"fonts/", "fonts/a/", "fonts/a/b/", "fonts/z -> a/b"}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/a/b"} << QStringList{};
        QTest::newRow("the first way found is kept")
            << QStringList{"fonts/", "fonts/b -> z/deep", "fonts/z/", "fonts/z/deep/"}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/z/deep"}
            << QStringList{};
        // The target is never visited by this walk; being in alreadySeen is enough for the link to
        // be reported.
        QTest::newRow("a link into the system's folders")
            << QStringList{"fonts/", "system/", "fonts/system -> ../system"} << QStringList{"fonts"}
            << QStringList{"system"} << QStringList{"fonts/system"} << QStringList{};
        // Both starting folders are the same folder on disk, yet home itself is not expected in
        // the result, only home/a, which was reached before as share/a.
        QTest::newRow("one own folder a link to the other")
            << QStringList{"share/", "share/a/", "home -> share"} << QStringList{"share", "home"}
            << QStringList{} << QStringList{"home/a"} << QStringList{};
        // As a starting folder fonts/own is reached before the walk finds it inside fonts, so it
        // is reported once and fonts/own/a below it is not.
        QTest::newRow("one own folder inside the other")
            << QStringList{"fonts/", "fonts/own/", "fonts/own/a/"}
            << QStringList{"fonts", "fonts/own"} << QStringList{} << QStringList{"fonts/own"}
            << QStringList{};
        // Without the rule about dots, this link would be reported just like fonts/self above.
        QTest::newRow("names with a dot first are passed over")
            << QStringList{"fonts/", "fonts/.self -> ."} << QStringList{"fonts"} << QStringList{}
            << QStringList{} << QStringList{};
        QTest::newRow("links to files and to nothing")
            << QStringList{"fonts/", "fonts/a.ttf", "fonts/b.ttf -> a.ttf", "fonts/gone -> none"}
            << QStringList{"fonts"} << QStringList{} << QStringList{} << QStringList{};
        // These characters have a meaning in XML, but the walk has to return paths as they are on
        // disk, not escaped.
        QTest::newRow("odd names")
            << QStringList{"fonts/", "fonts/<&\"' >/", "fonts/<&\"' >/l -> .."}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/<&\"' >/l"}
            << QStringList{};
        // Nothing is created for this row, so the walk gets a starting path that does not exist
        // and must return empty lists.
        QTest::newRow("a missing own folder") << QStringList{} << QStringList{"fonts"}
                                              << QStringList{} << QStringList{} << QStringList{};
        // Neither link points at the already seen folder itself, only at folders above it. The
        // links are what is reported, not usr/share/fonts further down.
        QTest::newRow("a link to the folder that the system's lie in")
            << QStringList{"fonts/",
                           "usr/",
                           "usr/share/",
                           "usr/share/fonts/",
                           "usr/bin/",
                           "fonts/usr -> ../usr",
                           "fonts/share -> ../usr/share"}
            << QStringList{"fonts"} << QStringList{"usr/share/fonts"}
            << QStringList{"fonts/share", "fonts/usr"} << QStringList{};
        // Here a starting folder is itself reported, because the already seen folder lies below
        // its target. Its leading dot does not hide it, as it is named outright and not found by
        // the walk.
        QTest::newRow("an own folder that the system's lie in")
            << QStringList{"usr/",       "usr/share/", "usr/share/fonts/",
                           "usr/bin/",   "home/",      "home/.fonts -> ../usr",
                           "home/fonts/"}
            << QStringList{"home/.fonts", "home/fonts"} << QStringList{"usr/share/fonts"}
            << QStringList{"home/.fonts"} << QStringList{};
        // One FIFO holds back the whole folder, and its remaining regular files, links to such
        // files included, are listed singly. The subfolder has no FIFO, so it is listed as a whole
        // and d.ttf is not mentioned.
        QTest::newRow("a FIFO") << QStringList{"fonts/",      "fonts/a.ttf|",
                                               "fonts/b.ttf", "fonts/c.ttf -> b.ttf",
                                               "fonts/sub/",  "fonts/sub/d.ttf"}
                                << QStringList{"fonts"} << QStringList{} << QStringList{}
                                << QStringList{"fonts: fonts/b.ttf, fonts/c.ttf | fonts/sub"};
        // A link counts as what it points to, so the device holds back fonts/a/b. That folder has
        // an entry of its own and is therefore left out of the subfolders of fonts/a, whose entry
        // ends up with both lists empty.
        QTest::newRow("links to a FIFO and to a device, each a folder down")
            << QStringList{"fonts/",         "fonts/a/",     "fonts/a/fifo|",
                           "fonts/a/b/",     "fonts/a/b/c/", "fonts/a/b/zero.ttf -> /dev/zero",
                           "fonts/a/b/d.ttf"}
            << QStringList{"fonts"} << QStringList{} << QStringList{}
            << QStringList{"fonts/a:  | ", "fonts/a/b: fonts/a/b/d.ttf | fonts/a/b/c"};
        // The link "again" is found before "sub" and so becomes the path under which the folder is
        // kept, and the held-back entry carries that path too.
        QTest::newRow("a FIFO in a folder reached again is met where the folder is first reached")
            << QStringList{"fonts/", "fonts/sub/", "fonts/sub/a|", "fonts/again -> sub"}
            << QStringList{"fonts"} << QStringList{} << QStringList{"fonts/sub"}
            << QStringList{"fonts/again:  | "};
        QTest::newRow("a FIFO with a dot first is passed over")
            << QStringList{"fonts/", "fonts/.a.ttf|"} << QStringList{"fonts"} << QStringList{}
            << QStringList{} << QStringList{};
    }

    // Builds the row's tree in a fresh temporary folder, walks it, and compares both results after
    // turning names into full paths or paths back into names.
    void foldersReachedAgainAreFound()
    {
        QFETCH(QStringList, tree);
        QFETCH(QStringList, ownFolders);
        QFETCH(QStringList, alreadySeen);
        QFETCH(QStringList, again);
        QFETCH(QStringList, heldBack);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QDir root(base.path());
        for (const QString& entry : tree) {
            // The arrow is looked for first, so that a link's target cannot be mistaken for a
            // folder or FIFO marker. For "fonts/z -> a/b" it is at 7: the first 7 characters name
            // the link, and the target starts at 7 + 4 = 11.
            const qsizetype arrow = entry.indexOf(QLatin1String(" -> "));
            if (arrow >= 0)
                QVERIFY(symlink(entry.mid(arrow + 4).toUtf8().constData(),
                                root.filePath(entry.left(arrow)).toUtf8().constData()) == 0);
            else if (entry.endsWith('/'))
                QVERIFY(root.mkdir(entry));
            else if (entry.endsWith('|'))
                QVERIFY(mkfifo(root.filePath(entry.chopped(1)).toUtf8().constData(), 0600) == 0);
            else
                QVERIFY(QFile(root.filePath(entry)).open(QIODevice::WriteOnly));
        }
        // Puts the temporary folder in front of each name and keeps the order, since the
        // comparison below depends on it.
        auto paths = [&](const QStringList& names) {
            std::vector<std::string> result;
            for (const QString& name : names)
                result.push_back(root.filePath(name).toStdString());
            return result;
        };
        const FontFolderWalk walk = WalkFontFolders(paths(ownFolders), paths(alreadySeen));
        QCOMPARE(walk.ReachedAgain, paths(again));
        QStringList held;
        // Turns found paths back into names relative to the temporary folder, which differs from
        // run to run, and joins them. An empty list gives an empty string, hence the two spaces in
        // "fonts/a:  | ".
        const auto names = [&](const std::vector<std::string>& found) {
            QStringList relative;
            for (const std::string& path : found)
                relative << root.relativeFilePath(QString::fromStdString(path));
            return relative.join(QStringLiteral(", "));
        };
        for (const FontFolderWalk::HeldBackFolder& folder : walk.HeldBack)
            held << names({folder.Folder}) + ": " + names(folder.Files) + " | " +
                        names(folder.Subfolders);
        QCOMPARE(held, heldBack);
    }
};

// The walk works on plain paths, so no Qt application object is created.
QTEST_APPLESS_MAIN(FontFolderLoopsTest)
#include "font_folder_loops_test.moc"
