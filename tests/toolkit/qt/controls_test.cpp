// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_application.h"
#include "qt_controls.h"
#include "qt_form.h"
#include "qt_test_main.h"
#include "window_activation.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTranslator>
#include <QWheelEvent>

Q_DECLARE_METATYPE(Qt::Key)

// A window with two edit boxes and a button, enough to show the toolkit's own rules.
class ControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<NativeForm> form;
    QtEdit* first = nullptr;
    QtEdit* second = nullptr;
    QtButton* button = nullptr;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();

    // A key pressed and released as the window system hands it to Qt: into the window, whose
    // focused control takes it, with the modifiers X reports and the text the key types.
    void Tap(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
    {
        QTest::sendKeyEvent(QTest::Click, form->windowHandle(), key, text, modifiers);
    }

    // N characters as the clipboard holds them for a paste.
    static QString Pasted(int characters) { return QString(characters, QChar(u'ж')); }

    // Takes the box through the steps, one a word, from the keyboard where a person would, and
    // gives its text after each: "type:ab" types, "paste:N" pastes N characters, "set" is the
    // program setting the text the box already holds, and the rest are keys.
    static QStringList EditTexts(QLineEdit& edit, const QString& steps)
    {
        const struct {
            const char* word;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {
            {"paste", Qt::Key_V, Qt::ControlModifier},
            {"undo", Qt::Key_Z, Qt::ControlModifier},
            {"redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
            {"all", Qt::Key_A, Qt::ControlModifier},
            {"delete", Qt::Key_Delete, Qt::NoModifier},
            {"backspace", Qt::Key_Backspace, Qt::NoModifier},
        };
        edit.setFocus();
        QStringList texts;
        for (const QString& step : steps.split(' ')) {
            const QString word = step.section(':', 0, 0), argument = step.section(':', 1);
            if (word == "type")
                QTest::keyClicks(&edit, argument);
            if (word == "paste")
                QGuiApplication::clipboard()->setText(Pasted(argument.toInt()));
            if (word == "set")
                edit.setText(edit.text());
            for (const auto& key : keys)
                if (word == key.word)
                    QTest::keyClick(&edit, key.key, key.modifiers);
            texts << edit.text();
        }
        return texts;
    }

    // The text with each run of more than three of one character written as the character, "×"
    // and its length: short enough to show where two long texts differ.
    static QString RunsOf(const QString& text)
    {
        QString runs;
        for (qsizetype at = 0; at < text.size();) {
            qsizetype end = at;
            while (end < text.size() && text[end] == text[at])
                ++end;
            runs += end - at > 3 ? QString("%1×%2").arg(text[at]).arg(end - at)
                                 : text.mid(at, end - at);
            at = end;
        }
        return runs;
    }

    QPoint ScrollPosition()
    {
        return {form->horizontalScrollBar()->value(), form->verticalScrollBar()->value()};
    }

    // Undo and the drawing of long texts go beyond the box's capacity; they work alike at any
    // length, and are tested at lengths that reach their own bounds.
    static void HoldAnyLength(QtEdit& edit) { edit.setMaxLength(std::numeric_limits<int>::max()); }

    // The part of the client area the window shows.
    QRect Visible()
    {
        return {form->widget()->mapFrom(form->viewport(), QPoint(0, 0)), form->viewport()->size()};
    }

private slots:
    void init()
    {
        form = std::make_unique<NativeForm>(QSize(300, 200));
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setPixelSize(11);
        form->setFont(font);
        first = new QtEdit(&form->Client());
        first->move(10, 10);
        second = new QtEdit(&form->Client());
        second->move(10, 150);
        button = new QtButton(&form->Client());
        button->move(200, 10);
        button->setText(QStringLiteral("Кнопка"));
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); }

    void labelIsAsLargeAsItsTextAndGrowsToTheRight()
    {
        auto* label = new QtLabel(&form->Client());
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setPixelSize(32);
        label->setFont(font);
        label->move(8, 0);
        const QFontMetrics metrics(font);
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(" "), metrics.height()));
        label->SetCaption(QStringLiteral("Ваша оценка - 5"));
        QCOMPARE(label->pos(), QPoint(8, 0));
        QCOMPARE(label->size(),
                 QSize(metrics.horizontalAdvance("Ваша оценка - 5"), metrics.height()));
        QVERIFY(label->autoFillBackground());
    }

    void editHeightFollowsTheFont()
    {
        QCOMPARE(first->height(), QFontMetrics(first->font()).height() + 8);
    }

    // The box holds EditCapacity characters, whether set, pasted or typed; a key or paste that
    // would go beyond types nothing more, while one that replaces a selection, or deletes, does
    // as in any box.
    void editHoldsItsCapacity()
    {
        const QString huge(200'000, QChar(u'ж'));
        first->setText(huge);
        QCOMPARE(first->text(), huge.left(EditCapacity));
        first->clear();
        first->setFocus();
        QGuiApplication::clipboard()->setText(huge);
        QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(first->text(), huge.left(EditCapacity));
        QTest::keyClick(first, Qt::Key_Home);
        QTest::keyClicks(first, QStringLiteral("1x"));
        QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(first->text(), huge.left(EditCapacity));
        QTest::keyClick(first, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(first, QStringLiteral("1"));
        QCOMPARE(first->text(), "1" + huge.left(EditCapacity - 1));
        QTest::keyClick(first, Qt::Key_Backspace);
        QCOMPARE(first->text(), huge.left(EditCapacity - 1));
    }

    void editHeightFollowsAChangeOfFont()
    {
        QFont larger = first->font();
        larger.setPixelSize(24);
        first->setFont(larger);
        QCOMPARE(first->height(), QFontMetrics(larger).height() + 8);
        QVERIFY(first->height() > 21);
    }

    void programAndKeyboardSelectAllButAClickDoesNot()
    {
        first->setText(QStringLiteral("abc"));
        second->setText(QStringLiteral("xyz"));
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(second->selectedText(), QStringLiteral("xyz"));

        first->SetFocus();
        QCOMPARE(first->selectedText(), QStringLiteral("abc"));

        second->deselect();
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(4, 5));
        QCOMPARE(QApplication::focusWidget(), second);
        QVERIFY(second->selectedText().isEmpty());
    }

    // Ctrl+V or Shift+Insert held down pastes once; the repeats of a typed key still type.
    void aHeldPastePastesOnce()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        first->setFocus();
        auto hold = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
            for (const bool repeat : {false, true, true, true}) {
                QKeyEvent press(QEvent::KeyPress, key, modifiers, text, repeat);
                QApplication::sendEvent(first, &press);
            }
        };
        hold(Qt::Key_V, Qt::ControlModifier, {});
        QCOMPARE(first->text(), QStringLiteral("ab"));
        first->clear();
        hold(Qt::Key_Insert, Qt::ShiftModifier, {});
        QCOMPARE(first->text(), QStringLiteral("ab"));
        first->clear();
        hold(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCOMPARE(first->text(), QStringLiteral("xxxx"));
    }

    // Undo reaches back over the latest edits only: an edit that takes the history beyond its
    // bound starts it afresh, and can itself be undone; the edits after it can be undone again.
    void undoHistoryIsBounded()
    {
        HoldAnyLength(*first);
        first->setFocus();
        QTest::keyClicks(first, QStringLiteral("ab"));
        QVERIFY(first->isUndoAvailable());
        const QString paste(QtEdit::UndoCharacters, QChar(u'ж'));
        QGuiApplication::clipboard()->setText(paste);
        QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(first->text(), QStringLiteral("ab") + paste);
        QTest::keyClick(first, Qt::Key_Backspace);
        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(first->text(), QStringLiteral("ab") + paste);
        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(first->text(), QStringLiteral("ab") + paste);
        QVERIFY(!first->isUndoAvailable());

        // Selecting all and deleting counts what was deleted: the "y" before it is forgotten.
        first->setText(QString(QtEdit::UndoCharacters, QChar(u'x')));
        QTest::keyClicks(first, QStringLiteral("y"));
        first->selectAll();
        QTest::keyClick(first, Qt::Key_Delete);
        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(first->text(), QString(QtEdit::UndoCharacters, QChar(u'x')) + "y");
        QVERIFY(!first->isUndoAvailable());
    }

    // Within the bound, undo and redo go as in Qt's own box, however often, and cost nothing
    // of the bound: the texts after each step are Qt's.
    void undoAndRedoAsInQtsBox_data()
    {
        QTest::addColumn<QString>("steps");
        const struct {
            const char *name, *steps;
        } rows[] = {
            {"typed, undone, redone", "type:ab undo redo"},
            {"a paste undone and redone, then the typing before it undone",
             "type:ab paste:40000 undo redo undo undo"},
            {"a paste undone and redone again and again",
             "type:ab paste:30000 undo redo undo redo undo redo undo redo undo undo"},
            {"an edit after an undo", "type:ab paste:40000 undo type:c undo undo"},
            {"everything selected and deleted, undone and redone",
             "paste:20000 type:ab all delete undo redo undo"},
            {"pasted over a selection", "type:abc all paste:30000 undo redo"},
            {"the same text set by the program", "type:1 backspace set paste:30000 undo"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString(row.steps);
    }

    void undoAndRedoAsInQtsBox()
    {
        QFETCH(QString, steps);
        auto* qts = new QLineEdit(&form->Client());
        qts->setMaxLength(std::numeric_limits<int>::max());
        const QStringList theirs = EditTexts(*qts, steps);
        HoldAnyLength(*first);
        const QStringList ours = EditTexts(*first, steps);
        for (qsizetype step = 0; step < ours.size(); ++step)
            QCOMPARE(RunsOf(ours[step]), RunsOf(theirs[step]));
    }

    // Beyond the bound the box forgets what came before the edit that went beyond, and that
    // edit can still be undone once, however large: the texts after each step, "{N}" standing
    // for N characters pasted.
    void undoBeyondTheBound_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("texts");
        const struct {
            const char *name, *steps, *texts;
        } rows[] = {
            {"a paste beyond the bound", "type:ab paste:70000 undo undo redo",
             "ab ab{70000} ab ab ab{70000}"},
            {"a paste that takes the history beyond", "paste:40000 paste:30000 undo undo redo",
             "{40000} {70000} {40000} {40000} {70000}"},
            {"a key typed at the bound", "paste:65536 type:1 undo undo",
             "{65536} {65536}1 {65536} {65536}"},
            {"everything deleted at the bound", "paste:65536 all delete undo undo",
             "{65536} {65536} . {65536} {65536}"},
            {"a paste beyond the bound after the program set the text",
             "type:1 backspace set paste:70000 undo", "1 . . {70000} ."},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString(row.steps) << QString(row.texts);
    }

    void undoBeyondTheBound()
    {
        QFETCH(QString, steps);
        QFETCH(QString, texts);
        HoldAnyLength(*first);
        const QStringList ours = EditTexts(*first, steps);
        const QStringList expected = texts.split(' ');
        QCOMPARE(ours.size(), expected.size());
        for (qsizetype step = 0; step < ours.size(); ++step) {
            QString text = expected[step] == "." ? QString() : expected[step];
            const QRegularExpressionMatch pasted = QRegularExpression("\\{(\\d+)\\}").match(text);
            if (pasted.hasMatch())
                text.replace(pasted.captured(0), Pasted(pasted.captured(1).toInt()));
            QCOMPARE(RunsOf(ours[step]), RunsOf(text));
        }
    }

    // A long text is drawn only where it shows, and it looks as Qt's own edit box, laid out left
    // to right too, draws it: in every script, scrolled to the cursor, with its selection and its
    // cursor. Qt shapes a text in items of 4,096 characters at most, which meet in the view at
    // one of the places.
    void longTextLooksAsQtDrawsIt_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<bool>("focused");
        const struct {
            const char* Name;
            QString Piece;
            QString Tail = {};
        } scripts[] = {
            {"Latin and Cyrillic", QStringLiteral("Жук 10 ab ")},
            {"Hebrew", QStringLiteral("שלום עולם ")},
            {"Hebrew with points", QStringLiteral("שָׁלוֹם עוֹלָם ")},
            {"Arabic", QStringLiteral("مرحبا بالعالم ")},
            {"both directions", QStringLiteral("abc שלום 12 مرحبا (x) ")},
            {"emoji", QStringLiteral("😀👍🏽👨‍👩‍👧🇷🇺🇮🇱 ")},
            {"emoji among letters", QStringLiteral("ab😀 cd ")},
            {"letters, one Devanagari at the end", QStringLiteral("Жук 10 ab "),
             QStringLiteral("क्ष")},
            {"mathematical letters", QStringLiteral("𝐀𝐁𝑥𝑦𝟙 ")},
            {"combining marks", QStringLiteral("e\u0301a\u0308o\u0302\u0323x\u0336 ")},
            {"marks stacked high, in a circle",
             QStringLiteral("o\u0323\u0323\u0323\u0323\u0323\u0323\u0323\u0323\u0323\u0323"
                            "\u0323\u0323\u0323\u0323\u0323\u0323\u20dd ")},
            {"Devanagari", QStringLiteral("नमस्ते क्षत्रिय ")},
        };
        const struct {
            const char* Name;
            int Cursor, Back, SelectionStart, SelectionLength;
            bool Focused;
        } places[] = {
            {"cursor at the start", 0, 0, 0, 0, true},
            {"cursor in the middle", 5'003, 0, 0, 0, true},
            {"cursor where items meet", 4'099, 0, 0, 0, true},
            {"cursor at the end", 10'000, 0, 0, 0, true},
            {"cursor moved back from the end", 10'000, 7, 0, 0, true},
            {"at the end, unfocused", 10'000, 0, 0, 0, false},
            {"selection across the box", 0, 0, 4'990, 30, true},
            {"selection from off the box", 0, 0, 100, 5'000, true},
        };
        for (const auto& script : scripts)
            for (const auto& place : places)
                QTest::addRow("%s, %s", script.Name, place.Name)
                    << script.Piece << script.Tail << place.Cursor << place.Back
                    << place.SelectionStart << place.SelectionLength << place.Focused;
    }

    void longTextLooksAsQtDrawsIt()
    {
        QFETCH(QString, piece);
        QFETCH(QString, tail);
        QFETCH(int, cursor);
        QFETCH(int, back);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(bool, focused);
        QGuiApplication::styleHints()->setCursorFlashTime(0); // the cursor shown, never blinking
        // Faces for the scripts that DejaVu lacks, which would otherwise show as boxes alike.
        for (const QString& family :
             {QStringLiteral("Noto Color Emoji"), QStringLiteral("Lohit Devanagari")})
            QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
        QString text;
        while (text.size() < 10'000)
            text += piece;
        text.truncate(10'000 - tail.size());
        text += tail;
        QVERIFY(text.size() >= QtEdit::LongText);
        HoldAnyLength(*first);
        auto* qts = new QLineEdit(&form->Client());
        LayOutLeftToRight(*qts);
        qts->setFont(first->font());
        qts->setGeometry(first->geometry());
        qts->show();
        auto shown = [&](QLineEdit* edit) {
            edit->setFocus();
            edit->setText(text);
            edit->setCursorPosition(cursor);
            if (back > 0) {
                edit->grab(); // scrolled to the cursor, which then moves back within the view
                edit->setCursorPosition(cursor - back);
            }
            if (selectionLength > 0)
                edit->setSelection(selectionStart, selectionLength);
            if (!focused)
                button->setFocus(); // which drops the selection
            return edit->grab().toImage();
        };
        const QImage ours = shown(first);
        const QImage theirs = shown(qts);
        QCOMPARE(ours, theirs);
    }

    // The cursor of a long text still blinks, shown and hidden in turn.
    void longTextsCursorBlinks()
    {
        QGuiApplication::styleHints()->setCursorFlashTime(100);
        first->setFocus();
        first->setText(QString(QtEdit::LongText, QChar(u'ж')));
        first->deselect();
        const QImage shown = first->grab().toImage();
        QTRY_VERIFY(first->grab().toImage() != shown);
        QTRY_COMPARE(first->grab().toImage(), shown);
    }

    void enterAndSpacePressAFocusedButton()
    {
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicks.count(), 3);
        QTest::keyClick(button, Qt::Key_Escape);
        QCOMPARE(clicks.count(), 3);
        button->SetEnabled(false);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 3);
    }

    // Keys on a focused button as X reports them: the keypad's Enter carries KeypadModifier.
    void keysOnAFocusedButton_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("presses");
        const Qt::KeyboardModifiers none, keypad(Qt::KeypadModifier), shift(Qt::ShiftModifier),
            ctrl(Qt::ControlModifier), alt(Qt::AltModifier);
        QTest::newRow("Enter") << Qt::Key_Return << none << "\r" << true;
        QTest::newRow("keypad Enter") << Qt::Key_Enter << keypad << "\r" << true;
        QTest::newRow("Space") << Qt::Key_Space << none << " " << true;
        QTest::newRow("Shift+Space") << Qt::Key_Space << shift << " " << true;
        QTest::newRow("Ctrl+Space") << Qt::Key_Space << ctrl << " " << true;
        QTest::newRow("Alt+Space") << Qt::Key_Space << alt << " " << false;
        QTest::newRow("Shift+Enter") << Qt::Key_Return << shift << "\r" << false;
        QTest::newRow("Ctrl+Enter") << Qt::Key_Return << ctrl << "" << false;
        QTest::newRow("Alt+Enter") << Qt::Key_Return << alt << "\r" << false;
        QTest::newRow("Shift+keypad Enter") << Qt::Key_Enter << (shift | keypad) << "\r" << false;
        QTest::newRow("Alt+keypad Enter") << Qt::Key_Enter << (alt | keypad) << "\r" << false;
        QTest::newRow("Escape") << Qt::Key_Escape << none << "\x1b" << false;
    }

    void keysOnAFocusedButton()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, presses);
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus(Qt::TabFocusReason);
        Tap(key, modifiers, text);
        QCOMPARE(clicks.count(), presses ? 1 : 0);
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // A held Enter repeats its key press; the button is pressed once, when the key goes down.
    void heldEnterPressesOnce()
    {
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus(Qt::TabFocusReason);
        for (const auto& [key, modifiers] : {std::pair(Qt::Key_Return, Qt::NoModifier),
                                             std::pair(Qt::Key_Enter, Qt::KeypadModifier)}) {
            QTest::simulateEvent(form->windowHandle(), true, key, modifiers, "\r", false);
            for (int repeat = 0; repeat < 5; ++repeat)
                QTest::simulateEvent(form->windowHandle(), true, key, modifiers, "\r", true);
            QTest::simulateEvent(form->windowHandle(), false, key, modifiers, "\r", false);
        }
        QCOMPARE(clicks.count(), 2);
    }

    // What each chord types into a focused edit box. X reports AltGr with neither Alt nor
    // Super: the key gives its third-level character and no modifier.
    void chordsInAnEdit_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withAltGr");
        QTest::addColumn<QString>("typed");
        const Qt::KeyboardModifiers none, keypad(Qt::KeypadModifier), shift(Qt::ShiftModifier),
            alt(Qt::AltModifier), super(Qt::MetaModifier);
        QTest::newRow("Alt+c") << Qt::Key_C << alt << "c" << false << "";
        QTest::newRow("Alt+1") << Qt::Key_1 << alt << "1" << false << "";
        QTest::newRow("Alt+x") << Qt::Key_X << alt << "x" << false << "";
        QTest::newRow("Alt+Shift+x") << Qt::Key_X << (alt | shift) << "X" << false << "";
        QTest::newRow("Alt+Space") << Qt::Key_Space << alt << " " << false << "";
        QTest::newRow("Alt+keypad 1") << Qt::Key_1 << (alt | keypad) << "1" << false << "";
        QTest::newRow("Super+c") << Qt::Key_C << super << "c" << false << "";
        QTest::newRow("c") << Qt::Key_C << none << "c" << false << "c";
        QTest::newRow("Shift+x") << Qt::Key_X << shift << "X" << false << "X";
        QTest::newRow("keypad 1") << Qt::Key_1 << keypad << "1" << false << "1";
        QTest::newRow("AltGr+e") << Qt::Key(u'€') << none << "€" << true << "€";
        QTest::newRow("AltGr+Shift+o") << Qt::Key_Ooblique << shift << "Ø" << true << "Ø";
    }

    void chordsInAnEdit()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, withAltGr);
        QFETCH(QString, typed);
        QSignalSpy clicks(button, &QPushButton::clicked);
        first->setFocus(Qt::MouseFocusReason);
        QWindow* window = form->windowHandle();
        if (withAltGr)
            QTest::simulateEvent(window, true, Qt::Key_AltGr, {}, {}, false);
        Tap(key, modifiers, text);
        if (withAltGr)
            QTest::simulateEvent(window, false, Qt::Key_AltGr, {}, {}, false);
        QCOMPARE(first->text(), typed);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(clicks.count(), 0);
    }

    void enterInAnEditPressesNoButton()
    {
        QSignalSpy clicks(button, &QPushButton::clicked);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QTest::keyClick(first, Qt::Key_Escape);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!button->isDefault() && !button->autoDefault());
        QCOMPARE(button->size(), QSize(75, 25));
    }

    void disablingTheFocusedControlLeavesNoControlFocused()
    {
        button->setFocus(Qt::TabFocusReason);
        button->SetEnabled(false);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QVERIFY(!button->isEnabled());
        // The window still takes the keyboard: Tab enters its first control.
        QTest::keyClick(form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
    }

    // While another window is active the button only holds the focus for the form's return;
    // disabled then, it leaves none behind, and the returning window gives it to its first
    // control.
    void disablingTheFocusedControlOfAnInactiveWindowLeavesNoControlFocused()
    {
        second->setFocus(Qt::TabFocusReason);
        button->setFocus(Qt::TabFocusReason);
        QWidget other;
        ActivateAnotherWindow(*form, other);
        QCOMPARE(form->focusWidget(), button);
        button->SetEnabled(false);
        QCOMPARE(form->focusWidget(), nullptr);
        ActivateAgain(*form);
        QCOMPARE(QApplication::focusWidget(), first);
    }

    // The program's focus reaches an inactive window's edit box only as the window comes back;
    // its text is selected all the same.
    void programFocusInAnInactiveWindowSelectsAll()
    {
        first->setText(QStringLiteral("1x"));
        second->setFocus(Qt::TabFocusReason);
        QWidget other;
        ActivateAnotherWindow(*form, other);
        first->SetFocus();
        ActivateAgain(*form);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(first->selectedText(), QStringLiteral("1x"));
    }

    // An inactive window's edit box has no focus, so its selection does not show; it is kept,
    // and shows again when the window comes back.
    void selectionShowsOnlyWhileTheEditHasTheFocus()
    {
        first->setText(QStringLiteral("1010"));
        first->SetFocus();
        QCOMPARE(first->selectedText(), QStringLiteral("1010"));
        QWidget other;
        ActivateAnotherWindow(*form, other);
        QCOMPARE(first->selectedText(), QStringLiteral("1010"));
        const QImage selected = first->grab().toImage();
        first->deselect();
        const QImage plain = first->grab().toImage();
        QCOMPARE(selected, plain);

        first->selectAll();
        ActivateAgain(*form);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(first->selectedText(), QStringLiteral("1010"));
        first->setCursorPosition(0); // the same caret with and without the selection
        first->selectAll();
        const QImage shown = first->grab().toImage();
        QVERIFY(shown != plain);
    }

    void focusedControlIsScrolledIntoView()
    {
        form->resize(200, 100);
        QTRY_VERIFY(form->verticalScrollBar()->isVisible() &&
                    form->horizontalScrollBar()->isVisible());
        QCOMPARE(form->verticalScrollBar()->value(), 0);
        second->SetFocus();
        QVERIFY(form->verticalScrollBar()->value() > 0);
        const QRect visible(form->widget()->mapFrom(form->viewport(), QPoint(0, 0)),
                            form->viewport()->size());
        QVERIFY(visible.contains(second->geometry()));
    }

    void focusedControlIsScrolledIntoViewSideways()
    {
        form->resize(150, 100);
        QTRY_VERIFY(form->horizontalScrollBar()->isVisible());
        QCOMPARE(form->horizontalScrollBar()->value(), 0);
        button->setFocus(Qt::OtherFocusReason);
        QVERIFY(form->horizontalScrollBar()->value() > 0);
        QVERIFY(Visible().contains(button->geometry()));
        first->SetFocus();
        QVERIFY(Visible().contains(first->geometry()));
    }

    // Keys the focused edit box does not use reach the form, and any key does when no control
    // has the focus: none of them scrolls it. The wheel still does.
    void keysDoNotScrollTheForm()
    {
        form->resize(150, 100);
        QTRY_VERIFY(form->verticalScrollBar()->isVisible());
        second->SetFocus();
        const QPoint shown = ScrollPosition();
        QVERIFY(shown.y() > 0);
        const Qt::Key keys[] = {Qt::Key_Down,   Qt::Key_PageDown, Qt::Key_Up,
                                Qt::Key_PageUp, Qt::Key_Left,     Qt::Key_Right};
        for (Qt::Key key : keys)
            Tap(key);
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(ScrollPosition(), shown);
        QVERIFY(Visible().contains(second->geometry()));

        button->setFocus(Qt::TabFocusReason);
        button->SetEnabled(false);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        const QPoint unfocused = ScrollPosition();
        for (Qt::Key key : keys)
            Tap(key);
        QCOMPARE(ScrollPosition(), unfocused);

        const QPoint centre = form->viewport()->rect().center();
        QWheelEvent wheel(centre, form->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->viewport(), &wheel);
        QVERIFY(ScrollPosition().y() != unfocused.y());
    }

    // Every action of an edit box's own menu in Russian: no Latin letter left in any of them.
    void contextMenuSpeaksRussian()
    {
        QTranslator russian;
        QVERIFY(LoadQtTranslations(russian, QLocale::Russian));
        QApplication::installTranslator(&russian);
        first->setText(QStringLiteral("abc"));
        std::unique_ptr<QMenu> menu(first->createStandardContextMenu());
        QApplication::removeTranslator(&russian);
        int texts = 0;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString text = action->text().section('\t', 0, 0);
            QVERIFY2(!text.contains(QRegularExpression("[A-Za-z]")), qPrintable(text));
            QVERIFY2(text.contains(QRegularExpression("[А-Яа-я]")), qPrintable(text));
            ++texts;
        }
        QVERIFY(texts >= 6); // undo, redo, cut, copy, paste, delete, select all
    }

    void largerWindowStretchesNothing()
    {
        form->resize(800, 600);
        QTRY_COMPARE(form->viewport()->size(), QSize(800, 600));
        QCOMPARE(first->geometry(), QRect(10, 10, first->width(), first->height()));
        QVERIFY(!form->verticalScrollBar()->isVisible());
        QVERIFY(!form->horizontalScrollBar()->isVisible());
    }
};

GATEDRILL_QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
