// Several physical inputs holding one engine key: the key goes down with the first and up with
// the last, as the engine's input state sees it over real frames.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/backend/HeldKeys.h"

using namespace engine;

namespace {

constexpr uint64_t kArrow = 1, kLetterA = 2, kPadLeft = 3, kSpace = 4;

TEST(HeldKeysTest, KeyStaysHeldUntilItsLastSourceLetsGo) {
    Engine engine;
    HeldKeys held;
    held.Press(engine, kArrow, Key::Left);
    held.Press(engine, kLetterA, Key::Left);
    held.Press(engine, kArrow, Key::Left);  // a repeated press of the same source is no new one
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    EXPECT_TRUE(Input::GetKey(Key::Left));

    held.Release(engine, kArrow);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetKey(Key::Left)) << "A still holds it";
    EXPECT_FALSE(Input::GetKeyUp(Key::Left));

    held.Release(engine, kLetterA);
    held.Release(engine, kLetterA);  // releasing what is not held changes nothing
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_FALSE(Input::GetKey(Key::Left));
}

TEST(HeldKeysTest, ReleasingBySourceAndAllAtOnce) {
    Engine engine;
    HeldKeys held;
    held.Press(engine, kPadLeft, Key::Left);
    held.Press(engine, kArrow, Key::Left);
    held.Press(engine, kSpace, Key::Space);
    engine.Frame(1.0 / 60);

    // A controller unplugged: only its sources go.
    held.ReleaseIf(engine, [](uint64_t s) { return s == kPadLeft; });
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetKey(Key::Space));

    // Focus lost: nothing stays pressed, and a key pressed again afterwards goes down anew.
    held.ReleaseAll(engine);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    held.Press(engine, kArrow, Key::Left);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
}

}  // namespace
