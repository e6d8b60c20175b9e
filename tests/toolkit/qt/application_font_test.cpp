// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_application.h"
#include "qt_test_main.h"

#include <QLineEdit>
#include <QMenu>

// The application's font becomes the given one, while menus, an edit box's context menu among
// them, keep the font they had.
class ApplicationFontTest : public QObject {
    Q_OBJECT

    // A widget's font as it is shown: resolved again once the widget is polished, when it is
    // known to be a menu.
    static QFont ShownFont(QWidget& widget)
    {
        widget.ensurePolished();
        return widget.font();
    }

private slots:
    void menusKeepTheirFont()
    {
        QMenu menuBefore;
        const QFont menusBefore = ShownFont(menuBefore);
        const QFontInfo menusBeforeInfo(menusBefore);
        QFont windowFont(QStringLiteral("DejaVu Sans Condensed"));
        windowFont.setPixelSize(11);
        windowFont.setBold(true);

        UseFontKeepingMenusFont(windowFont);

        QCOMPARE(QApplication::font(), windowFont);
        QWidget widget;
        QCOMPARE(ShownFont(widget), windowFont);
        QMenu menu;
        QCOMPARE(ShownFont(menu), menusBefore);
        QLineEdit edit;
        std::unique_ptr<QMenu> context(edit.createStandardContextMenu());
        QCOMPARE(ShownFont(*context), menusBefore);
        const QFontInfo contextInfo(context->font());
        QCOMPARE(contextInfo.family(), menusBeforeInfo.family());
        QCOMPARE(contextInfo.pixelSize(), menusBeforeInfo.pixelSize());
        QCOMPARE(contextInfo.bold(), menusBeforeInfo.bold());
    }
};

GATEDRILL_QTEST_MAIN(ApplicationFontTest)
#include "application_font_test.moc"
