#pragma once
// Draws the loaded scene into a framebuffer: the world's sprite renderers through the main camera
// (sorting order, then depth, then scene order), then every UI canvas in sort order over it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Engine;
class Framebuffer;
class Object;
class Label;
class SpriteRenderer;
class Component;

class SceneRenderer {
public:
    void Render(Engine& engine, Framebuffer& frame);

private:
    struct WorldItem {
        const SpriteRenderer* renderer;
        int order;
        float z;
        size_t index;
        Affine2 toScreen;
        bool visible;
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
    void DrawUI(const Object& o, Framebuffer& frame, float opacity);
    void DrawLabel(const Label& label, RectF box, Framebuffer& frame);

    std::vector<WorldItem> world_;
    std::vector<const Object*> canvases_;
    std::vector<uint8_t> covered_;  // frame rows the world fills opaquely
    std::unordered_map<const Label*, TextEntry> texts_;
    float scaleX_ = 1, scaleY_ = 1;  // canvas units to frame pixels
    float frameHeight_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
