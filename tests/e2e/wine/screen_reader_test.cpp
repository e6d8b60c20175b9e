// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_layout.h"
#include "expected_variant.h"
#include "wine_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

// The Windows program in a real Wine window, taken through a whole test by keys while a client
// in a process of its own reads it as a screen reader does (reader_client.cpp): every control's
// accessible object through MSAA and, where this Wine has it, UI Automation, the order the
// window's objects are read in, and the events the reader hears. The controls are known by their
// windows' ids, never by what they are called. What this Wine lets a client read is found out as
// the test runs and said in its output; the rest is checked in the program's own process.
namespace {

using Control = ControlId;

// clang-format off
// As the screen shows them, each caption just before the control it names.
const Control readingOrder[ControlCount] = {
    Label6, Button1, Image1, Label7, Label8, Gauge1, Label9, Edit6, Label1, Edit1, Label2, Edit2,
    Label3, Edit3, Label4, Edit4, Label5, Edit5, BitBtn2, BitBtn1};
// clang-format on

enum class Kind { Label, Picture, Gauge, Edit, Button };

// What a control is, as the system's proxies for its window tell: by its window's class.
Kind KindOf(Control control, const ChildWindow& window)
{
    if (window.Class == "Static")
        return Kind::Label;
    if (window.Class == "Edit")
        return Kind::Edit;
    if (window.Class == "Button")
        return Kind::Button;
    return control == Gauge1 ? Kind::Gauge : Kind::Picture;
}

// The caption whose name each edit box has.
std::string CaptionOf(Control edit)
{
    switch (edit) {
    case Edit1: return "X1";
    case Edit2: return "X2";
    case Edit3: return "X3";
    case Edit4: return "X4";
    case Edit5: return "Y";
    default: return "Осталось вопросов";
    }
}

// MSAA's numbers.
constexpr int roleClient = 10, roleGraphic = 40, roleStaticText = 41, roleText = 42,
              rolePushButton = 43, roleProgressBar = 48;
constexpr unsigned long stateUnavailable = 0x1, stateFocused = 0x4, stateInvisible = 0x8000;
constexpr unsigned focusEvent = 0x8005, valueChangeEvent = 0x800E, liveRegionEvent = 0x8019;
constexpr int uiaEditType = 50004;

struct Accessible {
    int Id = 0;
    std::string Role, State, Name, Value, UiaName, UiaType; // "-": not given
};

struct ReaderView {
    std::vector<Accessible> Objects; // in the windows' Z order
    std::vector<int> Listed;         // the form's objects as MSAA lists them, by window id
};

struct Abilities {
    bool Annotations = false, Automation = false, Children = false;
};

struct HeardEvent {
    int Number = 0;
    unsigned Kind = 0;
    int Id = 0; // 0: the form
};

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

// A name the system gave, with none taken for the empty one.
std::string NameOf(const std::string& given)
{
    return given == "-" ? "" : given;
}

// The reader client in the program's Wine session, following the program's window.
class ReaderClient {
public:
    ReaderClient() : client_(UnderWine(Variable("GATEDRILL_READER"))) {}

    bool Follow(const std::string& caption)
    {
        return client_.AskUntilEnd("find " + caption).front() == "found";
    }

    Abilities Ask()
    {
        Abilities abilities;
        for (const std::string& line : client_.AskUntilEnd("abilities")) {
            std::istringstream fields(line);
            std::string what;
            int given = 0;
            fields >> what >> given;
            if (what == "annotations")
                abilities.Annotations = given == 1;
            else if (what == "uia")
                abilities.Automation = given == 1;
            else if (what == "children")
                abilities.Children = given == 1;
        }
        return abilities;
    }

    ReaderView Read()
    {
        ReaderView view;
        for (const std::string& line : client_.AskUntilEnd("read")) {
            const std::vector<std::string> f = Fields(line);
            if (f.size() == 8 && f[0] == "control")
                view.Objects.push_back({std::stoi(f[1]), f[2], f[3], f[4], f[5], f[6], f[7]});
            else if (!f.empty() && f[0] == "children")
                for (std::size_t i = 1; i < f.size(); ++i)
                    view.Listed.push_back(std::stoi(f[i]));
        }
        return view;
    }

    // The events heard since the last call, added to all heard so far.
    const std::vector<HeardEvent>& Heard()
    {
        for (const std::string& line : client_.AskUntilEnd("events")) {
            const std::vector<std::string> f = Fields(line);
            if (f.size() == 4 && f[0] == "event")
                heard_.push_back({std::stoi(f[1]),
                                  static_cast<unsigned>(std::stoul(f[2], nullptr, 16)),
                                  std::stoi(f[3])});
        }
        return heard_;
    }

private:
    static std::string Variable(const char* name)
    {
        const char* value = std::getenv(name);
        if (!value)
            throw std::runtime_error(std::string(name) + " is not set");
        return value;
    }

    WindowProbe client_;
    std::vector<HeardEvent> heard_;
};

class ScreenReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Started()) << "no painted window titled " << variant.WindowCaption;
        const FormReading form = window.Read();
        ASSERT_EQ(form.Children.size(), static_cast<std::size_t>(ControlCount));
        windows = form.Children;
        for (int c = 0; c < ControlCount; ++c)
            ids[c] = form.Children[c].Id;
    }

    int IdOf(Control control) const { return ids[control]; }

    // What the failures call a window: its class and id, as Win32 gives them.
    std::string NameOfId(int id) const
    {
        if (id == 0)
            return "the form";
        for (const ChildWindow& child : windows)
            if (child.Id == id)
                return child.Class + " " + std::to_string(id);
        return "window " + std::to_string(id);
    }

    // Waits until the control holds the focus (none: no control does).
    testing::AssertionResult FocusComesTo(std::optional<Control> control)
    {
        const FormReading form = window.ReadUntil([&](const FormReading& f) {
            return f.Focused() == (control ? std::optional<int>(*control) : std::nullopt);
        });
        if (form.Focused() == (control ? std::optional<int>(*control) : std::nullopt))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the focus is not in "
               << (control ? NameOfId(IdOf(*control)) : std::string("no control"));
    }

    // Waits until the reader has heard an event of this kind of the window, after the given
    // number; the events heard either way.
    std::vector<HeardEvent> HearUntil(unsigned kind, int id, int after)
    {
        WaitUntil(
            [&] {
                for (const HeardEvent& event : reader.Heard())
                    if (event.Number > after && event.Kind == kind && event.Id == id)
                        return true;
                return false;
            },
            10s);
        return reader.Heard();
    }

    // What the reader reads of every control, against what the window holds as Win32 tells it:
    // the name the system or the annotations give, the role, the state the window is in, and
    // the value of the edit boxes and the gauge; then the order the objects are read in.
    void CheckReading(const std::string& stage)
    {
        SCOPED_TRACE(stage);
        const FormReading form = window.Read();
        const ReaderView view = reader.Read();
        ASSERT_EQ(view.Objects.size(), static_cast<std::size_t>(ControlCount));
        std::vector<int> read, expected;
        for (const Accessible& object : view.Objects)
            read.push_back(object.Id);
        for (Control control : readingOrder)
            expected.push_back(IdOf(control));
        EXPECT_EQ(read, expected) << "the windows' order";
        if (abilities.Children) {
            EXPECT_EQ(view.Listed, expected) << "the objects' order as MSAA lists them";
        }
        for (std::size_t i = 0; i < view.Objects.size(); ++i) {
            const Control control = readingOrder[i];
            const Accessible& object = view.Objects[i];
            const ChildWindow& shown = form.Children[control];
            SCOPED_TRACE(shown.Class + " " + std::to_string(shown.Id));
            if (object.Id != IdOf(control))
                continue;
            CheckObject(control, object, shown);
        }
    }

    void CheckObject(Control control, const Accessible& object, const ChildWindow& shown)
    {
        const Kind kind = KindOf(control, shown);
        const std::string name = NameOf(object.Name);
        switch (kind) {
        case Kind::Label:
        case Kind::Button: EXPECT_EQ(name, shown.Text); break;
        // The caption's name, given by the annotation or by the system after the text before it.
        case Kind::Edit: EXPECT_EQ(name, CaptionOf(control)); break;
        case Kind::Picture: EXPECT_EQ(name, abilities.Annotations ? "Схема" : ""); break;
        case Kind::Gauge:
            EXPECT_EQ(name, abilities.Annotations ? "% правильных ответов" : shown.Text);
            break;
        }
        // Roles: the system's own for its classes, where Wine gives any but the generic one,
        // and the annotated ones for the program's own classes.
        const int role = object.Role == "-" ? -1 : std::stoi(object.Role);
        switch (kind) {
        case Kind::Label: EXPECT_TRUE(role == roleStaticText || role == roleClient) << role; break;
        case Kind::Button: EXPECT_TRUE(role == rolePushButton || role == roleClient) << role; break;
        case Kind::Edit: EXPECT_EQ(role, roleText); break;
        case Kind::Picture:
            EXPECT_EQ(role, abilities.Annotations ? roleGraphic : roleClient);
            break;
        case Kind::Gauge:
            EXPECT_EQ(role, abilities.Annotations ? roleProgressBar : roleClient);
            break;
        }
        roles[kind] = role;
        ASSERT_NE(object.State, "-");
        const unsigned long state = std::stoul(object.State, nullptr, 16);
        EXPECT_EQ((state & stateInvisible) != 0, !shown.Visible) << object.State;
        EXPECT_EQ((state & stateUnavailable) != 0, !shown.Enabled) << object.State;
        EXPECT_EQ((state & stateFocused) != 0, shown.Focused) << object.State;
        if (kind == Kind::Edit) {
            EXPECT_EQ(object.Value, shown.Text);
        }
        // The gauge's percentage: its value where the system gives one, and its name otherwise.
        if (kind == Kind::Gauge) {
            gaugeValueGiven = object.Value != "-" && !object.Value.empty();
            EXPECT_EQ(gaugeValueGiven ? object.Value : name, shown.Text);
            if (abilities.Annotations) {
                EXPECT_EQ(object.Value, shown.Text);
            }
        }
        if (abilities.Automation) {
            EXPECT_EQ(NameOf(object.UiaName), name) << "the UI Automation element's name";
            if (kind == Kind::Edit) {
                EXPECT_EQ(object.UiaType, std::to_string(uiaEditType));
            }
        }
    }

    // The answer to the question shown, from the digits the reader reads in X1..X4.
    std::string AnswerTo(bool right)
    {
        const ReaderView view = reader.Read();
        bool digits[4] = {};
        for (const Accessible& object : view.Objects)
            for (int x = 0; x < 4; ++x)
                if (object.Id == IdOf(static_cast<Control>(Edit1 + x)))
                    digits[x] = object.Value == "1";
        const bool y = variant.Function(digits[0], digits[1], digits[2], digits[3]);
        return y == right ? "1" : "0";
    }

    const ExpectedVariant& variant = ExpectedFor(std::stoi(std::getenv("GATEDRILL_VARIANT")));
    WineWindow window;
    ReaderClient reader;
    std::vector<ChildWindow> windows; // as the window opened, in the order of creation
    int ids[ControlCount] = {};
    Abilities abilities;
    std::map<Kind, int> roles;
    bool gaugeValueGiven = false;
};

} // namespace

// A whole test by keys, as a blind student takes it: Tab to «Старт», Space; for each question
// the digits read from X1..X4, the answer typed, Shift+Tab to «Ответ», Space; wrong answers
// among the right ones. The reader reads the window at each stage, follows the focus along the
// way, hears the gauge each time it moves, and hears the grade once, after the focus has left
// «Ответ».
TEST_F(ScreenReaderTest, WholeTestByKeysAsAReaderHearsIt)
{
    XClient& x = window.X();
    window.ClickTitleBar();
    ASSERT_TRUE(FocusComesTo(Edit1));
    ASSERT_TRUE(reader.Follow(std::string(variant.WindowCaption)));
    abilities = reader.Ask();
    std::cout << "[ reader   ] this Wine lets a client read annotations: "
              << (abilities.Annotations ? "yes" : "no")
              << "; UI Automation: " << (abilities.Automation ? "yes" : "no")
              << "; the window's objects through MSAA: " << (abilities.Children ? "yes" : "no")
              << std::endl;
    ASSERT_NO_FATAL_FAILURE(CheckReading("ready"));

    for (int tab = 0; tab < 4; ++tab)
        x.Key("Tab");
    ASSERT_TRUE(FocusComesTo(BitBtn1));
    x.Key("space");
    ASSERT_TRUE(FocusComesTo(Edit5));
    HearUntil(focusEvent, IdOf(Edit5), 0);
    ASSERT_NO_FATAL_FAILURE(CheckReading("the first question"));

    int right = 0;
    std::vector<int> expectedFocus = {IdOf(Edit2),   IdOf(Edit3), IdOf(Edit4),
                                      IdOf(BitBtn1), 0,           IdOf(Edit5)};
    for (int answer = 1; answer <= 16; ++answer) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        const bool isRight = answer % 3 != 0;
        x.Type(AnswerTo(isRight));
        x.Key("Tab", true);
        ASSERT_TRUE(FocusComesTo(BitBtn2));
        const int before = reader.Heard().empty() ? 0 : reader.Heard().back().Number;
        x.Key("space");
        right += isRight;
        expectedFocus.push_back(IdOf(BitBtn2));
        expectedFocus.push_back(answer < 16 ? IdOf(Edit5) : 0);
        ASSERT_TRUE(FocusComesTo(answer < 16 ? std::optional(Edit5) : std::nullopt));
        const std::vector<HeardEvent> heard =
            answer < 16 ? HearUntil(focusEvent, IdOf(Edit5), before)
                        : HearUntil(liveRegionEvent, IdOf(Label6), before);
        int gaugeChanges = 0;
        for (const HeardEvent& event : heard)
            gaugeChanges +=
                event.Number > before && event.Kind == valueChangeEvent && event.Id == IdOf(Gauge1);
        EXPECT_EQ(gaugeChanges, isRight ? 1 : 0) << "the gauge's value-change events";
        ASSERT_NO_FATAL_FAILURE(CheckReading("after answer " + std::to_string(answer)));
    }

    // The grade: in the label's name, and heard once, after the focus has moved to the form.
    const std::vector<HeardEvent>& heard = reader.Heard();
    const ReaderView graded = reader.Read();
    for (const Accessible& object : graded.Objects)
        if (object.Id == IdOf(Label6)) {
            EXPECT_EQ(object.Name, GradeFor(right));
        }
    std::vector<int> focusPath;
    int lastFocus = 0, gradeHeard = 0, gradeNumber = 0;
    for (const HeardEvent& event : heard) {
        if (event.Kind == focusEvent) {
            focusPath.push_back(event.Id);
            lastFocus = event.Number;
        }
        if (event.Kind == liveRegionEvent) {
            EXPECT_EQ(event.Id, IdOf(Label6)) << "a live region other than the grade's";
            ++gradeHeard;
            gradeNumber = event.Number;
        }
    }
    std::vector<std::string> path, wanted;
    for (int id : focusPath)
        path.push_back(NameOfId(id));
    for (int id : expectedFocus)
        wanted.push_back(NameOfId(id));
    EXPECT_EQ(path, wanted) << "the focus path";
    EXPECT_EQ(gradeHeard, 1) << "the grade's live-region events";
    EXPECT_GT(gradeNumber, lastFocus) << "the grade came before the last move of the focus";

    std::cout << "[ reader   ] roles read: label " << roles[Kind::Label] << ", button "
              << roles[Kind::Button] << ", edit " << roles[Kind::Edit] << ", picture "
              << roles[Kind::Picture] << ", gauge " << roles[Kind::Gauge]
              << "; the gauge's value through MSAA: " << (gaugeValueGiven ? "yes" : "no, its name")
              << std::endl;
}
