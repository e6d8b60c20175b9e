// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_setup.h"

#include <QTest>

#include <map>
#include <set>

// Who counts as having set up fontconfig for themselves, from the environment and the files
// that fontconfig itself would read.
class FontSetupTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds an environment, the paths that exist and the answer wanted. QTest pairs this
    // function with the test of the same name without _data and runs that once a row, so column
    // names and types must match its QFETCH lines.
    void chosenSetUpIsRecognised_data()
    {
        QTest::addColumn<QStringList>("environment"); // NAME=value
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("chosen");
        const QStringList home{"HOME=/home/pupil"};
        QTest::newRow("nothing of their own") << home << QStringList{} << false;
        // HOME is unset here, so its lookup gives null, which must not count as a choice.
        QTest::newRow("no home at all") << QStringList{} << QStringList{} << false;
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
        QTest::newRow("$XDG_CONFIG_HOME/fontconfig")
            << QStringList{"HOME=/home/pupil", "XDG_CONFIG_HOME=/home/pupil/settings"}
            << QStringList{"/home/pupil/settings/fontconfig"} << true;
        // Only the settings folder itself exists here, so a check that stopped at $XDG_CONFIG_HOME
        // would wrongly answer true.
        QTest::newRow("$XDG_CONFIG_HOME without fontconfig in it")
            << QStringList{"HOME=/home/pupil", "XDG_CONFIG_HOME=/home/pupil/settings"}
            << QStringList{"/home/pupil/settings"} << false;
        QTest::newRow("~/.fonts.conf") << home << QStringList{"/home/pupil/.fonts.conf"} << true;
        QTest::newRow("~/.fonts.conf.d")
            << home << QStringList{"/home/pupil/.fonts.conf.d"} << true;
        QTest::newRow("the machine's local.conf")
            << home << QStringList{"/etc/fonts/local.conf"} << true;
        QTest::newRow("font folders are not a set-up")
            << home << QStringList{"/home/pupil/.fonts", "/home/pupil/.local/share/fonts"} << false;
    }

    void chosenSetUpIsRecognised()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, existing);
        QFETCH(bool, chosen);
        std::map<std::string, std::string> variables;
        for (const QString& entry : environment) {
            // Cuts at the first equals sign: in HOME=/home/pupil it is at 4, so left(4) is the
            // name and mid(5) the value.
            const qsizetype equals = entry.indexOf('=');
            variables[entry.left(equals).toStdString()] = entry.mid(equals + 1).toStdString();
        }
        // A path exists only if it is listed exactly; its parent folders are not implied.
        std::set<std::string> paths;
        for (const QString& path : existing)
            paths.insert(path.toStdString());
        const bool result = UserChoseFontconfigSetup(
            [&](const char* name) {
                // An unset variable gives null, as getenv does. The pointer for a set one leads
                // into variables, which must stay unchanged during the call.
                const auto found = variables.find(name);
                return found == variables.end() ? nullptr : found->second.c_str();
            },
            [&](const std::string& path) { return paths.count(path) > 0; });
        QCOMPARE(result, chosen);
    }
};

// No application object is made, as the environment and the files both come from the rows.
QTEST_APPLESS_MAIN(FontSetupTest)
#include "font_setup_test.moc"
