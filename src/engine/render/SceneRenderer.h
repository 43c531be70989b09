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
    };
    static bool Overlap(const Outline& p, const Outline& q);

    struct WorldItem {
        const SpriteRenderer* renderer;
        int order;
        Vec3 position;  // in the world, found once
        size_t index;
        Affine2 toScreen;
        bool visible;
        Outline outline;
        int lead = -1;        // the first layer of its stack, when it is in one
        int next = -1;        // the stack's next layer
        bool merged = false;  // drawn with an earlier layer of its stack
    };
    struct TextEntry {
        std::weak_ptr<Component> owner;
        std::string text;
        TextStyle style;
        float width = 0, height = 0;
        int face = 0;
        TextLayout layout;
        int64_t lastFrame = 0;
    };

    void CollectWorld(const Object& o);
    void DrawWorld(Engine& engine, Framebuffer& frame);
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

    std::vector<WorldItem> world_;
    std::vector<const Object*> canvases_;
    std::vector<uint8_t> covered_;                   // frame rows the world fills opaquely
    std::vector<std::pair<size_t, size_t>> shapes_;  // (matrix and size hash, item)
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
