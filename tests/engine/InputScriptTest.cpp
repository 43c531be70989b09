// Scripted input: parsing, errors naming the line, and feeding keys and clicks into real frames.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

// Script text is parsed into commands tied to frame numbers and fed to a real engine, to check
// what the input state, buttons and scroll areas make of it. Parse() gives no script for a
// malformed line and fills the error text; Feed() fails only when a command falls due that cannot
// be carried out. The loops call Feed() with the frame number and then Frame(), so a command takes
// effect in that same frame. Pointer events and clicks are gathered in locals that the scene
// builders capture by reference.
TEST(InputScriptTest, ParsesEveryCommandWithCommentsAndBlankLines) {
    std::string error;
    auto script = InputScript::Parse(
        "# start\n"
        "5 click StartButton\n"
        "\n"
        "10 press Left   # hold\n"
        "12 release Left\n"
        "  20 tap 3\n"
        "30 pointer 540 960.5\n"
        "31 down\n"
        "32 up\n"
        "40 quit",
        "s.txt", &error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->Commands();
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].type, ScriptCommand::Type::Click);
    EXPECT_EQ(c[0].name, "StartButton");
    EXPECT_EQ(c[1].key, Key::Left);
    EXPECT_EQ(c[3].key, Key::Num3);
    EXPECT_EQ(c[3].line, 6);
    EXPECT_FLOAT_EQ(c[4].position.y, 960.5f);
    EXPECT_EQ(c[7].type, ScriptCommand::Type::Quit);
}

TEST(InputScriptTest, MalformedLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text is only a part of the message, found with a search. The row with two
    // leading blank lines shows that empty lines count towards the line number, which is therefore
    // 3.
    const Case cases[] = {
        {"x press Left", "s.txt:1: expected a frame number"},
        {"1 press\n", "s.txt:1: expected: <frame> press"},
        {"\n\n3 press Banana", "s.txt:3: unknown key \"Banana\""},
        {"1 jump", "s.txt:1: unknown command \"jump\""},
        {"1 pointer 4", "s.txt:1: expected: <frame> pointer"},
        {"1 pointer a b", "s.txt:1: expected two numbers"},
        {"-4 quit", "s.txt:1: expected a frame number"},
        {"2 quit now", "s.txt:1: expected nothing after"},
        {"2 click", "s.txt:1: expected: <frame> click <NAME>"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputScriptTest, TapIsDownOneFrameAndPressHoldsUntilRelease) {
    Engine engine;
    std::string error;
    auto script = InputScript::Parse("0 tap Space\n1 press Left\n4 release Left", "s", &error);
    ASSERT_TRUE(script);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 6; ++frame) {
        ASSERT_TRUE(script->Feed(engine, frame, &error));
        engine.Frame(1.0 / 60);
        const InputState& in = engine.Input();
        // One string per frame: a capital for the frame in which the key goes down, a small letter
        // while it is held, "u" for its release. Space shows "Ss" in frame 0 and nothing after it;
        // Left is held in frames 1 to 3 and in frame 4 shows only "u".
        seen.push_back(std::string(in.Down(Key::Space) ? "S" : "") +
                       (in.Held(Key::Space) ? "s" : "") + (in.Down(Key::Left) ? "L" : "") +
                       (in.Held(Key::Left) ? "l" : "") + (in.Up(Key::Left) ? "u" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Ss", "Ll", "l", "l", "u", ""}));
}

TEST(InputScriptTest, ClickPressesANamedButtonAndMissingNamesAreErrors) {
    Engine engine;
    int clicks = 0;
    engine.RegisterScene("UI", [&](Engine& e) {
        Object* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIRect>()->Fill();
        Object* b = e.CreateObject("StartButton", canvas);
        b->AddComponent<UIRect>()->Place({0.5f, 0.2f}, {0, 0}, {300, 120});
        b->AddComponent<UIImage>();
        b->AddComponent<Button>()->AddListener([&] { ++clicks; });
        // An image drawn over nothing else does not block the button.
        Object* other = e.CreateObject("Other", canvas);
        other->AddComponent<UIRect>()->Place({0.5f, 0.8f}, {0, 0}, {300, 120});
    });
    engine.LoadSceneNow("UI");
    std::string error;
    auto script = InputScript::Parse("1 click StartButton\n2 click Nowhere", "s.txt", &error);
    ASSERT_TRUE(script);
    // Nothing is due in frame 0, which counts as success.
    ASSERT_TRUE(script->Feed(engine, 0, &error));
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(script->Feed(engine, 1, &error));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    // The unknown name passes the parser, as names are looked up only when their frame comes. The
    // message still gives the script line, 2.
    EXPECT_FALSE(script->Feed(engine, 2, &error));
    EXPECT_NE(error.find("s.txt:2: no active UI or collider object named \"Nowhere\""),
              std::string::npos)
        << error;
}

}  // namespace

namespace {

// Records the pointer events it receives.
class PointerLog : public engine::Behaviour<PointerLog> {
public:
    // Must be set before the first event arrives, since the handlers use it without a check.
    std::vector<std::string>* out = nullptr;
    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const PointerEvent&) override { out->push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { out->push_back("exit"); }
    void OnPointerDown(const PointerEvent&) override { out->push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { out->push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { out->push_back("click"); }
    void OnAppPause(bool paused) override { out->push_back(paused ? "pause" : "resume"); }
};

TEST(PointerDispatchTest, EnterDownUpClickExitAndDragsScrollInsteadOfClicking) {
    Engine engine;
    std::vector<std::string> events;
    ScrollArea* area = nullptr;
    Object* content = nullptr;
    engine.RegisterScene("UI", [&](Engine& e) {
        Object* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIRect>()->Fill();
        Object* target = e.CreateObject("Target", canvas);
        // The script's coordinates fit a canvas of 1080 x 1920: the centre is 0.5 * 1080 = 540 and
        // 0.8 * 1920 = 1536, where the pointer first goes. The target spans 440 to 640 across, so
        // (100, 100) lies outside it and causes the exit.
        target->AddComponent<UIRect>()->Place({0.5f, 0.8f}, {0, 0}, {200, 200});
        target->AddComponent<UIImage>();
        target->AddComponent<PointerLog>()->out = &events;
        Object* scroll = e.CreateObject("Scroll", canvas);
        scroll->AddComponent<UIRect>()->Place({0.5f, 0.3f}, {0, 0}, {1000, 300});
        area = scroll->AddComponent<ScrollArea>();
        content = e.CreateObject("Content", scroll);
        // Anchored and pivoted at the left edge and three times as wide as the area, so there is
        // room to scroll and a drag to the left makes anchoredPosition.x negative.
        content->AddComponent<UIRect>()->Place({0, 0.5f}, {0, 0}, {3000, 300}, {0, 0.5f});
        // A button inside the scrolled content: dragging across it must not click it.
        Object* b = e.CreateObject("Item", content);
        b->AddComponent<UIRect>()->Fill();
        b->AddComponent<UIImage>();
        // Writes into the same list as the log, so an unwanted click at the end of the drag would
        // break the comparison below.
        b->AddComponent<Button>()->AddListener([&] { events.push_back("item"); });
        area->content = Handle<Object>(content);
    });
    engine.LoadSceneNow("UI");
    std::string error;
    auto script = InputScript::Parse(
        "0 pointer 540 1536\n1 down\n2 up\n3 pointer 100 100\n"
        "4 pointer 800 576\n5 down\n6 pointer 700 576\n7 pointer 500 576\n8 up\n",
        "drag.txt", &error);
    ASSERT_TRUE(script) << error;
    // Goes one frame past the last command; feeding a frame after the end of the script succeeds
    // and does nothing.
    for (int f = 0; f < 10; ++f) {
        ASSERT_TRUE(script->Feed(engine, f, &error)) << error;
        engine.Frame(1.0 / 60);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    // The pointer travels from 800 to 500, 300 units to the left. The bound of -200 leaves room
    // for a part of the way that does not scroll.
    EXPECT_LT(content->GetComponent<UIRect>()->anchoredPosition.x, -200.0f);
    EXPECT_GT(area->NormalizedPosition(), 0.0f);

    // No Frame() follows, so both calls must reach the component at once and in this order.
    engine.AppPause(true);
    engine.AppPause(false);
    EXPECT_EQ(events.back(), "resume");
    EXPECT_EQ(events[events.size() - 2], "pause");
}

// A press on an object with a button and another listener reaches both, for mouse and touch
// alike; a press that slides off before its release clicks nothing.
TEST(PointerDispatchTest, EveryListenerOnThePressedObjectHearsIt) {
    Engine engine;
    std::vector<std::string> events;
    int clicks = 0;
    engine.RegisterScene("UI", [&](Engine& e) {
        Object* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIRect>()->Fill();
        Object* target = e.CreateObject("Target", canvas);
        target->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
        target->AddComponent<UIImage>();
        target->AddComponent<Button>()->AddListener([&] { ++clicks; });
        target->AddComponent<PointerLog>()->out = &events;
    });
    engine.LoadSceneNow("UI");
    std::string error;
    // The target is 200 x 200 around (540, 960), the middle of the canvas. Frames 1 and 2 press
    // and release on it; frames 3 to 5 press, slide off to (100, 100) and release there.
    auto script = InputScript::Parse(
        "0 pointer 540 960\n1 down\n2 up\n3 down\n4 pointer 100 100\n5 up\n", "both.txt", &error);
    ASSERT_TRUE(script) << error;
    for (int f = 0; f < 7; ++f) {
        ASSERT_TRUE(script->Feed(engine, f, &error)) << error;
        engine.Frame(1.0 / 60);
    }
    EXPECT_EQ(clicks, 1);
    // The last "up" comes after "exit": the object that was pressed still hears the release
    // although the pointer has left it, but no second "click" follows.
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter", "down", "up", "click", "down", "exit", "up"}));
}

}  // namespace
