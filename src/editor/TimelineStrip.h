#pragma once
// The whole level as a strip: a mark for every enemy car, police car, obstacle and pickup at its
// time, one band per kind, and a cursor at the editor clock. Pressing or dragging on the strip
// moves the clock there (mouse and touch alike). Marks of overlapping cars are drawn red.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class LevelEditor;

class TimelineStrip : public engine::Behaviour<TimelineStrip> {
public:
    engine::Handle<LevelEditor> Editor;
    // The marks are children of this object; the cursor is one more child, moved every frame.
    engine::Handle<engine::Object> Marks;
    engine::Handle<engine::Object> Cursor;

    // The level time under a canvas x position, from 0 at the strip's left to the level's length.
    float TimeAt(float canvasX) const;
    // Marks on the strip now.
    int32_t MarkCount() const { return _marks; }

    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void Rebuild();

    uint32_t _shownVersion = 0;
    bool _built = false;
    int32_t _marks = 0;
};

}  // namespace vornix
