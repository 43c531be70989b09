#pragma once
// Draws the loaded scene into a framebuffer: the world's sprite renderers through the main camera
// (sorting order, then depth, then scene order), then every UI canvas in sort order over it.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/render/StackCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TurnCache.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Engine;
class Framebuffer;
class Object;
class Label;
class SpriteRenderer;
class Component;
struct Sprite;

class SceneRenderer {
public:
    void Render(Engine& engine, Framebuffer& frame);

private:
    // A sprite's visible texels' outline on the screen, ready for overlap tests.
    struct Outline {
        Outline() = default;
        explicit Outline(const std::array<Vec2, 4>& corners);
        void Project(Vec2 along, float& low, float& high) const;
        std::array<Vec2, 4> corners{};
        Vec2 axis[2]{};
        float pixel[2]{}, lo[2]{}, hi[2]{};
        float box[4]{};  // left, top, right, bottom; unbounded where it may not rule out a pair
    };
    static bool Overlap(const Outline& p, const Outline& q);

    // A world sprite as collected, in scene order.
    struct Collected {
        const SpriteRenderer* renderer;
        Vec3 position;   // in the world, found once
        uint64_t order;  // sorting order, then depth, as one key
    };
    struct WorldItem {
        const SpriteRenderer* renderer;
        Vec3 position;
        Affine2 toScreen;
        bool visible;
        bool merged;   // drawn with an earlier layer of its stack
        int lead;      // the first layer of its stack, when it is in one
        int next;      // the stack's next layer
        int sameHash;  // the next item whose shape hashes the same
        bool shared;   // the first of its shape's hash, and not the only one
    };
    struct TextEntry {
        std::weak_ptr<const Component> owner;
        std::string text;
        TextStyle style;
        float width = 0, height = 0;
        int face = 0;
        unsigned language = 0;  // the translation version the layout was made in
        TextLayout layout;
        int64_t lastFrame = 0;
    };

    void CollectWorld(const Object& o);
    void DrawWorld(Engine& engine, Framebuffer& frame);
    void LeaveRowsToUi();
    void FindStacks();
    bool CanJoin(size_t lead, size_t layer) const;
    RectI VisibleArea(const std::shared_ptr<const Sprite>& sprite);
    void DrawSprite(Framebuffer& frame, const std::shared_ptr<const Image>& image, RectI rect,
                    const Affine2& toScreen, Color tint);
    // A UI object's parent's rectangle and mapping to canvas units, handed down the walk.
    struct UIFrame {
        Rect local{0, 0, UIRect::kReferenceSize.x, UIRect::kReferenceSize.y};
        RectMapping mapping;
    };
    void DrawUI(const Object& o, Framebuffer& frame, float opacity, const UIFrame* parent);
    void DrawLabel(const Label& label, RectF box, Framebuffer& frame);

    std::vector<Collected> collected_;
    std::vector<uint32_t> drawOrder_;  // collected_ in drawing order, kept while it still holds
    std::vector<WorldItem> world_;     // in drawing order
    std::vector<Outline> outlines_;    // world_'s, where stack finding needs them
    std::vector<const Object*> canvases_;
    std::vector<uint8_t> covered_;           // frame rows the world fills opaquely, or kLeftToUi
    static constexpr uint8_t kLeftToUi = 2;  // not cleared: the UI filled it last frame
    std::vector<uint8_t> uiCovered_, uiCoveredNow_;  // rows UI images filled opaquely
    bool trustUi_ = true;
    struct ShapeSlot {
        size_t hash;
        int first, last;  // items in drawing order; first < 0 when the slot is free
    };
    std::vector<ShapeSlot> shapeSlots_;  // an open hash table of the frame's shapes
    StackCache stacks_;
    TurnCache turns_;
    int turnBudgetHeight_ = 0;
    std::unordered_map<const Label*, TextEntry> texts_;
    struct VisibleEntry {
        std::weak_ptr<const Sprite> sprite;
        uint64_t revision = 0;
        RectI rect, area;
    };
    std::unordered_map<const Sprite*, VisibleEntry> visible_;
    float scaleX_ = 1, scaleY_ = 1;  // canvas units to frame pixels
    float frameHeight_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
