// A steady frame allocates nothing: allocations are counted through the global allocation
// functions, which this file replaces for the whole test program (counting only when asked).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
// free() on what these functions return is right here; the compiler cannot see that they pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

// Moves its object in world space every frame.
class Mover : public Behaviour<Mover> {
public:
    void OnFrame() override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + Vec3{0, 0.01f, 0});
    }
};

TEST(SteadyFrameTest, FramesWithNothingNewAllocateNothing) {
    Engine engine;
    engine.RegisterScene("A", [](Engine& e) {
        // A component on an inactive object waits for its start step every frame.
        Object* hidden = e.CreateObject("hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Mover>();
        Object* parent = e.CreateObject("parent");
        parent->transform.localRotation = 30;
        parent->transform.localScale = {2, 2};
        e.CreateObject("child", parent)->AddComponent<Mover>();
    });
    engine.LoadSceneNow("A");
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
}

}  // namespace
