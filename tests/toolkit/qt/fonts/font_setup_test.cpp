// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/font_setup.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every path under a folder, links not followed, with each file's size and time.
QStringList Contents(const QString& folder)
{
    // Two such lists, taken before and after an action, are equal only if no entry appeared,
    // vanished or changed its size or time.
    QStringList contents;
    // Hidden entries are included because the font folder under test, .fonts, is one. Leaving out
    // FollowSymlinks keeps the iterator from going round the circular link.
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        contents << entry.filePath() + ' ' + QString::number(entry.size()) + ' ' +
                        entry.lastModified().toString(Qt::ISODateWithMs);
    }
    // The iterator promises no order, and the lists are compared entry by entry.
    contents.sort();
    return contents;
}

// The font files that a configuration's fonts come from, each as often as it is there.
QStringList FontFiles(FcConfig* config)
{
    // Duplicates are kept on purpose: a file listed twice shows that its folder was read by two
    // paths.
    QStringList files;
    // The set belongs to the configuration and can be null if no fonts were built, which the loop
    // condition allows for. The names are copied into QStrings, so they outlast the configuration.
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files << QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    return files;
}

// Each of a string list's entries, the list used up.
QStringList Entries(FcStrList* list)
{
    QStringList entries;
    // A null entry marks the end of the list. FcStrListDone then frees it, so the caller must not
    // use the list again.
    while (const FcChar8* entry = FcStrListNext(list))
        entries << QString::fromUtf8(reinterpret_cast<const char*>(entry));
    FcStrListDone(list);
    return entries;
}

// Every file in the cache folders, with its size and time.
std::map<QString, QString> CacheFiles(const QStringList& cacheFolders)
{
    // Keyed by path, so that a later snapshot can be matched file by file. Only files directly in
    // each cache folder are taken, and a folder that does not exist adds nothing.
    std::map<QString, QString> files;
    for (const QString& folder : cacheFolders) {
        QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
        while (entries.hasNext()) {
            entries.next();
            const QFileInfo entry = entries.fileInfo();
            files[entry.filePath()] = QString::number(entry.size()) + ' ' +
                                      entry.lastModified().toString(Qt::ISODateWithMs);
        }
    }
    return files;
}

// The cache files made or changed since before that hold the cache of one of the font folders.
// Other programs on the machine may write caches of folders of their own meanwhile.
QStringList CachesWritten(const std::map<QString, QString>& before,
                          const std::map<QString, QString>& after, const QStringList& fontFolders)
{
    // Goes through the later snapshot only, so a cache file that was deleted in between is not
    // reported.
    QStringList written;
    for (const auto& [path, stamp] : after) {
        // A file with the same size and time as before counts as untouched. One that is missing
        // from the earlier snapshot is new and goes on to be looked at.
        const auto earlier = before.find(path);
        if (earlier != before.end() && earlier->second == stamp)
            continue;
        // FcDirCacheLoadFile fills this in; nothing here reads it.
        struct stat status;
        FcCache* cache = FcDirCacheLoadFile(
            reinterpret_cast<const FcChar8*>(path.toUtf8().constData()), &status);
        // Cache folders also hold files that are no caches, and loading those gives null.
        if (!cache)
            continue;
        // The folder name lies inside the loaded cache, so it has to be copied before the cache is
        // unloaded.
        const QString folder = QString::fromUtf8(reinterpret_cast<const char*>(FcCacheDir(cache)));
        FcDirCacheUnload(cache);
        if (fontFolders.contains(folder))
            written << path + " for " + folder;
    }
    return written;
}

} // namespace

// Who counts as having set up fontconfig for themselves, from the environment and the files
// that fontconfig itself would read; and what the program's own configuration makes of a
// person's font folders and of the system's conf.d.
class FontSetupTest : public QObject {
    Q_OBJECT

private slots:
    // Variables and existing paths are both made up per row, so the outcome does not depend on the
    // machine or on the account running the test.
    void chosenSetUpIsRecognised_data()
    {
        QTest::addColumn<QStringList>("environment"); // NAME=value
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("chosen");
        const QStringList home{"HOME=/home/pupil"};
        QTest::newRow("nothing of their own") << home << QStringList{} << false;
        // HOME is unset here, so the lookup returns null for it, and the answer still has to be a
        // plain no.
        QTest::newRow("no home at all") << QStringList{} << QStringList{} << false;
        // The variable counts by being set, even when it names a file in the system's own
        // fontconfig folder and no path is said to exist.
        QTest::newRow("FONTCONFIG_FILE")
            << QStringList{"HOME=/home/pupil", "FONTCONFIG_FILE=/etc/fonts/fonts.conf"}
            << QStringList{} << true;
        QTest::newRow("FONTCONFIG_PATH")
            << QStringList{"HOME=/home/pupil", "FONTCONFIG_PATH=/opt/fonts"} << QStringList{}
            << true;
        QTest::newRow("FONTCONFIG_SYSROOT")
            << QStringList{"HOME=/home/pupil", "FONTCONFIG_SYSROOT=/sysroot"} << QStringList{}
            << true;
        QTest::newRow("~/.config/fontconfig")
            << home << QStringList{"/home/pupil/.config/fontconfig"} << true;
        // With XDG_CONFIG_HOME set, the fontconfig folder is looked for below its value.
        QTest::newRow("$XDG_CONFIG_HOME/fontconfig")
            << QStringList{"HOME=/home/pupil", "XDG_CONFIG_HOME=/home/pupil/settings"}
            << QStringList{"/home/pupil/settings/fontconfig"} << true;
        // The settings folder exists, but that says nothing about fonts; only a fontconfig entry
        // inside it would.
        QTest::newRow("$XDG_CONFIG_HOME without fontconfig in it")
            << QStringList{"HOME=/home/pupil", "XDG_CONFIG_HOME=/home/pupil/settings"}
            << QStringList{"/home/pupil/settings"} << false;
        QTest::newRow("~/.fonts.conf") << home << QStringList{"/home/pupil/.fonts.conf"} << true;
        QTest::newRow("~/.fonts.conf.d")
            << home << QStringList{"/home/pupil/.fonts.conf.d"} << true;
        // This file is not in the home folder, but it too counts as a choice somebody made.
        QTest::newRow("the machine's local.conf")
            << home << QStringList{"/etc/fonts/local.conf"} << true;
        // Adding fonts is not the same as configuring fontconfig, so these folders alone must not
        // count.
        QTest::newRow("font folders are not a set-up")
            << home << QStringList{"/home/pupil/.fonts", "/home/pupil/.local/share/fonts"} << false;
    }

    // What FONTCONFIG_FILE names, found where fontconfig looks for it, and whether fontconfig
    // could read it to its end. MARKER stands for the test's folder.
    void anUnreadableConfigurationFileIsFound_data()
    {
        QTest::addColumn<QStringList>("environment"); // NAME=value
        QTest::addColumn<bool>("unreadable");
        // Without FONTCONFIG_FILE there is no named file to judge, whatever HOME is.
        QTest::newRow("unset") << QStringList{"HOME=MARKER"} << false;
        QTest::newRow("a file") << QStringList{"FONTCONFIG_FILE=MARKER/file.conf"} << false;
        // Folders and missing files do not count as unreadable: neither would keep a reader
        // waiting without end.
        QTest::newRow("a folder") << QStringList{"FONTCONFIG_FILE=MARKER"} << false;
        QTest::newRow("missing") << QStringList{"FONTCONFIG_FILE=MARKER/none.conf"} << false;
        // Reading /dev/zero never reaches an end of file.
        QTest::newRow("a device") << QStringList{"FONTCONFIG_FILE=/dev/zero"} << true;
        // Opening a FIFO for reading normally waits until something opens it for writing, which
        // nobody does here.
        QTest::newRow("a FIFO") << QStringList{"FONTCONFIG_FILE=MARKER/fifo.conf"} << true;
        QTest::newRow("a link to a FIFO")
            << QStringList{"FONTCONFIG_FILE=MARKER/link.conf"} << true;
        // The leading "~" has to be replaced by the value of HOME before the file can be looked
        // at.
        QTest::newRow("a FIFO in the home folder")
            << QStringList{"HOME=MARKER", "FONTCONFIG_FILE=~/fifo.conf"} << true;
        // A name without a folder is looked for along the colon-separated path. The first folder
        // does not have it, so the search must go on to the second.
        QTest::newRow("a FIFO on FONTCONFIG_PATH")
            << QStringList{"FONTCONFIG_PATH=/none:MARKER", "FONTCONFIG_FILE=fifo.conf"} << true;
        // The search ends at the first match. MARKER/first/fifo.conf is a regular file despite its
        // name, so the FIFO further along is never considered.
        QTest::newRow("a file on FONTCONFIG_PATH before a FIFO")
            << QStringList{"FONTCONFIG_PATH=MARKER/first:MARKER", "FONTCONFIG_FILE=fifo.conf"}
            << false;
    }

    // Makes the same files for every row, then passes the row's variables in through a lookup
    // function, so the real environment stays out of it.
    void anUnreadableConfigurationFileIsFound()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, unreadable);
        QTemporaryDir folder;
        const QDir root(folder.path());
        // Opening for writing is enough to create an empty file, and the temporary QFile closes it
        // at the end of the statement.
        QVERIFY(QFile(root.filePath(QStringLiteral("file.conf"))).open(QIODevice::WriteOnly));
        QVERIFY(root.mkdir(QStringLiteral("first")));
        QVERIFY(QFile(root.filePath(QStringLiteral("first/fifo.conf"))).open(QIODevice::WriteOnly));
        QCOMPARE(mkfifo(root.filePath(QStringLiteral("fifo.conf")).toUtf8().constData(), 0600), 0);
        // The target is relative to the link's own folder, so it finds the FIFO beside it.
        QCOMPARE(
            symlink("fifo.conf", root.filePath(QStringLiteral("link.conf")).toUtf8().constData()),
            0);
        std::map<std::string, std::string> variables;
        // Taken by value because the marker is replaced in the entry itself.
        for (QString entry : environment) {
            entry.replace(QLatin1String("MARKER"), folder.path());
            // Splits at the first equals sign, so a value may contain further ones.
            const qsizetype equals = entry.indexOf('=');
            variables[entry.left(equals).toStdString()] = entry.mid(equals + 1).toStdString();
        }
        // Behaves like getenv, with null for an unset variable. The pointers lead into the map's
        // strings and stay valid because the map is not changed during the call.
        QCOMPARE(FontconfigFileUnreadable([&](const char* name) {
                     const auto found = variables.find(name);
                     return found == variables.end() ? nullptr : found->second.c_str();
                 }),
                 unreadable);
    }

    void chosenSetUpIsRecognised()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, existing);
        QFETCH(bool, chosen);
        std::map<std::string, std::string> variables;
        for (const QString& entry : environment) {
            const qsizetype equals = entry.indexOf('=');
            variables[entry.left(equals).toStdString()] = entry.mid(equals + 1).toStdString();
        }
        std::set<std::string> paths;
        for (const QString& path : existing)
            paths.insert(path.toStdString());
        // Both the environment and the file system are replaced by lookups. A path exists only if
        // it is listed word for word: listing /home/pupil/settings does not make anything below it
        // exist.
        const bool result = UserChoseFontconfigSetup(
            [&](const char* name) {
                const auto found = variables.find(name);
                return found == variables.end() ? nullptr : found->second.c_str();
            },
            [&](const std::string& path) { return paths.count(path) > 0; });
        QCOMPARE(result, chosen);
    }

    // A font folder of the person's with no cache and with a link round in a circle, and a font
    // folder that a file in conf.d adds, all read with the program's own configuration.
    void ownConfigurationReadsEveryFolderOnceAndWritesNothing()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QDir root(base.path());
        // The test needs this font installed at this path; it is both the source of the copies
        // and, further down, the proof that system fonts are still found.
        const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        QVERIFY(root.mkpath(QStringLiteral("home/.fonts/sub")));
        QVERIFY(root.mkpath(QStringLiteral("extra")));
        QVERIFY(root.mkpath(QStringLiteral("conf.d")));
        QVERIFY(QFile::copy(font, root.filePath(QStringLiteral("home/.fonts/Own.ttf"))));
        QVERIFY(QFile::copy(font, root.filePath(QStringLiteral("extra/Extra.ttf"))));
        // From sub, ".." is home/.fonts again, so following links without a check would find
        // Own.ttf a second time as sub/up/Own.ttf, and so on downwards.
        QVERIFY(symlink("..", root.filePath(QStringLiteral("home/.fonts/sub/up")).toUtf8()) == 0);
        // The name starts with digits and ends in .conf, as fontconfig requires of files in
        // conf.d.
        QFile conf(root.filePath(QStringLiteral("conf.d/09-extra.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("<fontconfig><dir>" + root.filePath(QStringLiteral("extra")).toUtf8() +
                   "</dir></fontconfig>\n");
        // Closing writes out the buffered text, which has to be on disk before the folder is read.
        conf.close();
        // OwnFontFolderWalk takes no arguments, so the temporary home has to reach it through the
        // process environment. The XDG variables are cleared, as they could lead outside that
        // home.
        qputenv("HOME", root.filePath(QStringLiteral("home")).toUtf8());
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qunsetenv(variable);
        // Taken once the tree is complete and before any font code runs, so that any difference
        // later comes from reading the fonts.
        const QStringList homeBefore = Contents(root.path());

        const std::string configuration = OwnFontconfigConfiguration(
            root.filePath(QStringLiteral("conf.d")).toStdString(), OwnFontFolderWalk());
        // A newly created configuration is empty, so everything in it comes from the text parsed
        // next and not from the machine's usual files.
        FcConfig* config = FcConfigCreate();
        QVERIFY(FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(configuration.c_str()), FcTrue));
        const QStringList cacheFolders = Entries(FcConfigGetCacheDirs(config));
        // Building the fonts is the step that scans folders and could write caches, so this
        // snapshot has to come before it.
        const std::map<QString, QString> cachesBefore = CacheFiles(cacheFolders);
        QVERIFY(FcConfigBuildFonts(config));
        const QStringList files = FontFiles(config);
        // Asked for after the build, when the folders found below the configured ones have been
        // added to the list.
        const QStringList fontFolders = Entries(FcConfigGetFontDirs(config));
        FcConfigDestroy(config);

        QCOMPARE(files.count(root.filePath(QStringLiteral("home/.fonts/Own.ttf"))), 1);
        // The exact path was counted above; this also catches the same file under any other path,
        // such as one through sub/up.
        QCOMPARE(files.filter(QStringLiteral("Own.ttf")).size(), 1);
        QCOMPARE(files.count(root.filePath(QStringLiteral("extra/Extra.ttf"))), 1);
        QCOMPARE(files.count(font), 1);
        // Also covers caches: none may have been written anywhere under the temporary home.
        QCOMPARE(Contents(root.path()), homeBefore);
        // The system's cache folder must still be in use, or the check for written caches would
        // not look at it.
        QVERIFY(cacheFolders.contains(QStringLiteral("/var/cache/fontconfig")));
        // CachesWritten passes over caches of folders missing from this list, so the check below
        // means something only if the person's folders are in it.
        QVERIFY(fontFolders.contains(root.filePath(QStringLiteral("home/.fonts/sub"))));
        const QStringList written =
            CachesWritten(cachesBefore, CacheFiles(cacheFolders), fontFolders);
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QStringLiteral(", "))));
    }
};

QTEST_APPLESS_MAIN(FontSetupTest)
#include "font_setup_test.moc"
