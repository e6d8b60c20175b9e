// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessible_events.h"
#include "qt_controls.h"
#include "qt_form.h"
#include "qt_test_main.h"

#include <QAccessible>

#include <vector>

namespace {

struct Heard {
    QObject* Object;
    QAccessible::Event Type;
};

// What screen readers would be sent: the toolkit's filter passes on to the handler it found
// installed, which is this one, installed before the first control exists.
std::vector<Heard> heard;

void Record(QAccessibleEvent* event)
{
    heard.push_back({event->object(), event->type()});
}

bool IsTextEvent(QAccessible::Event type)
{
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextInserted ||
           type == QAccessible::TextRemoved || type == QAccessible::TextUpdated ||
           type == QAccessible::TextSelectionChanged;
}

int Count(const QObject* object, bool (*matches)(QAccessible::Event))
{
    int count = 0;
    for (const Heard& h : heard)
        count += h.Object == object && matches(h.Type);
    return count;
}

} // namespace

// A window with two edit boxes, a hidden button and a notification label.
class AccessibleEventsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<NativeForm> form;
    QtEdit* field = nullptr;
    QtEdit* other = nullptr;
    QtButton* hidden = nullptr;
    QtLabel* news = nullptr;

private slots:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(&Record);
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 30000);
    }

    void init()
    {
        form = std::make_unique<NativeForm>(QSize(300, 200));
        field = new QtEdit(&form->Client());
        other = new QtEdit(&form->Client());
        other->move(0, 50);
        hidden = new QtButton(&form->Client());
        hidden->move(100, 0);
        hidden->hide();
        news = new QtLabel(&form->Client());
        news->move(0, 100);
        PresentAsNotification(*news);
        form->show();
        form->activateWindow(); // there is no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        other->setFocus();
        QVERIFY(other->hasFocus());
        heard.clear();
    }

    void editBoxWithoutTheFocusSendsNoTextEvents()
    {
        field->setText(QStringLiteral("1"));
        field->setText(QString());
        field->insert(QStringLiteral("01"));
        field->selectAll();
        QCOMPARE(Count(field, IsTextEvent), 0);

        // Once focused, the same changes are sent as before.
        field->setFocus();
        QVERIFY(field->hasFocus());
        field->setText(QStringLiteral("1"));
        field->setText(QString());
        QVERIFY(Count(field, IsTextEvent) >= 2);
        QCOMPARE(Count(other, IsTextEvent), 0);
        QVERIFY(Count(field, [](QAccessible::Event t) { return t == QAccessible::Focus; }) >= 1);
    }

    void hiddenControlSendsNoStateEvents()
    {
        auto stateChange = [](QAccessible::Event t) { return t == QAccessible::StateChanged; };
        auto shown = [](QAccessible::Event t) { return t == QAccessible::ObjectShow; };
        hidden->SetEnabled(false);
        hidden->SetEnabled(true);
        hidden->SetEnabled(false);
        QCOMPARE(Count(hidden, stateChange), 0);

        hidden->show();
        QCOMPARE(Count(hidden, shown), 1);
        hidden->SetEnabled(true);
        QCOMPARE(Count(hidden, stateChange), 1);
    }

    void notificationAppearsWhenItGetsACaption()
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(news);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        auto shown = [](QAccessible::Event t) { return t == QAccessible::ObjectShow; };
        auto named = [](QAccessible::Event t) { return t == QAccessible::NameChanged; };

        news->SetCaption(QStringLiteral("Новость"));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Новость"));
        QCOMPARE(Count(news, named), 1);
        QCOMPARE(Count(news, shown), 1);
        // The show comes after the name, so that the name is there when it is read.
        QCOMPARE(heard.back().Type, QAccessible::ObjectShow);

        news->SetCaption(QString());
        QCOMPARE(Count(news, shown), 1);
        news->SetCaption(QStringLiteral("Ещё"));
        QCOMPARE(Count(news, shown), 2);
    }

    void renewedControlIsANewObject()
    {
        field->setAccessibleName(QStringLiteral("Y"));
        const QAccessible::Id kept =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(field));
        RenewAccessible(*field);
        QCOMPARE(QAccessible::accessibleInterface(kept), nullptr);
        QAccessibleInterface* renewed = QAccessible::queryAccessibleInterface(field);
        QVERIFY(QAccessible::uniqueId(renewed) != kept);
        QCOMPARE(renewed->object(), field);
        QCOMPARE(renewed->role(), QAccessible::EditableText);
        QCOMPARE(renewed->text(QAccessible::Name), QStringLiteral("Y"));
        // What the box says from now on is the new object's, which is also the one focused.
        field->setAccessibleDescription(QStringLiteral("Вопрос"));
        QCOMPARE(renewed->text(QAccessible::Description), QStringLiteral("Вопрос"));
        field->setFocus();
        QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget()), renewed);
    }

    // A box described anew while it holds the focus, as when its window is answered through
    // accessible actions, tells screen readers that its new object has the focus, once it says
    // the new description; without the focus it tells them nothing.
    void describedAnewTheFocusedBoxIsFocusedAnew()
    {
        auto focus = [](QAccessible::Event t) { return t == QAccessible::Focus; };
        RenewDescription(*field, QStringLiteral("Первый"));
        QCOMPARE(Count(field, focus), 0);

        field->setFocus();
        QVERIFY(field->hasFocus());
        const QAccessible::Id kept =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(field));
        heard.clear();
        RenewDescription(*field, QStringLiteral("Второй"));
        QAccessibleInterface* renewed = QAccessible::queryAccessibleInterface(field);
        QVERIFY(QAccessible::uniqueId(renewed) != kept);
        QCOMPARE(renewed->text(QAccessible::Description), QStringLiteral("Второй"));
        QCOMPARE(Count(field, focus), 1);
        QCOMPARE(heard.back().Object, field);
        QCOMPARE(heard.back().Type, QAccessible::Focus);
        QCOMPARE(
            Count(field, [](QAccessible::Event t) { return t == QAccessible::DescriptionChanged; }),
            1);
    }

    void otherLabelsStayLabels()
    {
        auto* plain = new QtLabel(&form->Client());
        plain->show();
        heard.clear();
        plain->SetCaption(QStringLiteral("Текст"));
        QCOMPARE(QAccessible::queryAccessibleInterface(plain)->role(), QAccessible::StaticText);
        QCOMPARE(Count(plain, [](QAccessible::Event t) { return t == QAccessible::ObjectShow; }),
                 0);
    }
};

GATEDRILL_QTEST_MAIN(AccessibleEventsTest)
#include "accessible_events_test.moc"
