/*
 * Draws the level's schedule as marks on a strip and turns presses and drags into editor clock
 * changes. Horizontal position is the fraction of the level's length, vertical position the kind's
 * band, and both directions of that mapping live here: TimeAt and OnPointerDown read it, Rebuild
 * lays marks out by it. OnFrame moves the cursor and rebuilds the marks when the editor's level
 * version differs from the one last shown.
 */
#include "editor/TimelineStrip.h"

#include <algorithm>

#include "editor/LevelEditor.h"
#include "engine/Engine.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace vornix {
namespace {

// One band per kind, top to bottom: cars, police, obstacles, pickups.
constexpr engine::Color kKindColours[] = {{0.95f, 0.95f, 0.98f, 1},
                                          {0.25f, 0.55f, 1.0f, 1},
                                          {1.0f, 0.7f, 0.1f, 1},
                                          {0.3f, 0.9f, 0.4f, 1}};
constexpr engine::Color kFlagged = {1.0f, 0.15f, 0.15f, 1};
constexpr engine::Color kSelected = {1.0f, 0.85f, 0.2f, 1};
// How near a press must be to a mark to select it, in canvas units.
constexpr float kPickPixels = 10;

}  // namespace

float TimelineStrip::TimeAt(float canvasX) const {
    const auto* rect = Owner().GetComponent<engine::UIRect>();
    const LevelEditor* editor = Editor.Get();
    if (!rect || !editor) return 0;
    const engine::Rect r = rect->CanvasRect();
    // The clamp lets a drag run past either end of the strip and still give a time within the
    // level.
    const float along = r.w > 0 ? std::clamp((canvasX - r.x) / r.w, 0.0f, 1.0f) : 0;
    return along * editor->LevelLength();
}

void TimelineStrip::OnPointerDown(const engine::PointerEvent& e) {
    LevelEditor* editor = Editor.Get();
    const auto* rect = Owner().GetComponent<engine::UIRect>();
    if (!editor || !rect) return;
    const engine::Rect r = rect->CanvasRect();
    const float time = TimeAt(e.position.x);
    // The band under the pointer picks the schedule; a mark within a few pixels is selected.
    const float down = r.h > 0 ? (r.y + r.h - e.position.y) / r.h : 0;
    // Canvas y grows upwards, so down is 0 at the top edge. At 0.6 of the height, 2.4 truncates to
    // band 2, the obstacles; the clamp keeps a press on the bottom edge, where the product is 4,
    // in band 3.
    const int32_t band = std::clamp(static_cast<int32_t>(down * 4), 0, 3);
    // The pick distance is converted to seconds: on a strip 1000 units wide showing 90 seconds, 10
    // units are 0.9 seconds.
    const float tolerance = r.w > 0 ? kPickPixels / r.w * editor->LevelLength() : 0;
    editor->SelectNear(band, time, tolerance);
    editor->JumpTo(time);
}

void TimelineStrip::OnDrag(const engine::PointerEvent& e) {
    if (LevelEditor* editor = Editor.Get()) editor->JumpTo(TimeAt(e.position.x));
}

void TimelineStrip::OnFrame() {
    const LevelEditor* editor = Editor.Get();
    if (!editor) return;
    if (!_built || editor->LevelVersion() != _shownVersion) Rebuild();
    const float length = editor->LevelLength();
    if (engine::Object* cursor = Cursor.Get())
        if (auto* r = cursor->GetComponent<engine::UIRect>()) {
            const float along =
                length > 0 ? std::clamp(editor->TimeElapsed / length, 0.0f, 1.0f) : 0;
            // Equal anchors pin the cursor to one point, at half the strip's height.
            r->anchorMin = r->anchorMax = {along, 0.5f};
        }
}

void TimelineStrip::Rebuild() {
    LevelEditor* editor = Editor.Get();
    engine::Object* parent = Marks.Get();
    if (!editor || !parent) return;
    // Set only once the editor and the parent are found, so until then OnFrame tries again on the
    // next frame.
    _built = true;
    _shownVersion = editor->LevelVersion();
    engine::Engine& e = *Owner().GetEngine();
    for (const auto& child : parent->Children()) e.Destroy(child.get());
    // At least one second, so that the division below is defined for an empty level.
    const float length = std::max(editor->LevelLength(), 1.0f);
    _marks = 0;
    for (const LevelEditor::Mark& mark : editor->Marks()) {
        engine::Object* o = e.CreateObject("Mark", parent);
        auto* r = o->AddComponent<engine::UIRect>();
        const float along = std::clamp(mark.Time / length, 0.0f, 1.0f);
        // The centre of the kind's band, counted from the top: kind 0 lies at 0.875 and kind 3 at
        // 0.125.
        const float band = 1.0f - (static_cast<float>(mark.Kind) + 0.5f) / 4.0f;
        r->Place({along, band}, {0, 0}, mark.Selected ? engine::Vec2{10, 26} : engine::Vec2{6, 18});
        auto* image = o->AddComponent<engine::UIImage>();
        // Selection wins over the overlap flag, and the flag over the kind's own colour.
        image->color = mark.Selected  ? kSelected
                       : mark.Flagged ? kFlagged
                                      : kKindColours[mark.Kind];
        image->raycastTarget = false;
        ++_marks;
    }
}

void TimelineStrip::RemapRefs(const engine::RefRemap& remap) {
    remap(Editor);
    remap(Marks);
    remap(Cursor);
}

}  // namespace vornix
