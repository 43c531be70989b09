#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Translation.h"
#include "engine/render/Draw.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Looks at the object's own state only; a hidden parent hides its children because the tree walks
// stop at it.
bool Visible(const Object& o) {
    return o.ActiveSelf() && !o.IsDestroyed();
}

HAlign HorizontalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return HAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return HAlign::Right;
        default:
            return HAlign::Center;
    }
}

VAlign VerticalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            return VAlign::Top;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return VAlign::Bottom;
        default:
            return VAlign::Middle;
    }
}

// Sets each of `out` to the first component of its kind, as GetComponent would find it, in one
// pass over the object's components: a component of exactly one of the kinds is told by its
// type alone, anything else by dynamic_cast, since it may derive from one of them.
template <class T>
bool TakeExact(const Component* c, const std::type_info& type, const T*& out) {
    // Told by the type's address alone, which spares comparing names: a type that has another
    // copy somewhere is still found by dynamic_cast.
    if (&type != &typeid(T)) return false;
    if (!out) out = static_cast<const T*>(c);
    return true;
}

template <class T, class... Kinds>
constexpr bool kUnrelated = ((std::is_same_v<T, Kinds> ||
                              (!std::is_base_of_v<T, Kinds> && !std::is_base_of_v<Kinds, T>)) &&
                             ...);

template <class... Kinds>
void FirstOfEach(const Object& o, const Kinds*&... out) {
    // An exact match is then none of the other kinds.
    static_assert((kUnrelated<Kinds, Kinds...> && ...));
    ((out = nullptr), ...);
    for (const auto& c : o.Components()) {
        const Component* k = c.get();
        const std::type_info& type = typeid(*k);
        if ((TakeExact(k, type, out) || ...)) continue;
        ((out = out ? out : dynamic_cast<const Kinds*>(k)), ...);
    }
}

// The tolerance keeps rounding noise in b and c from sending an upright sprite down the path for
// turned ones.
bool Turned(const Affine2& m) {
    return std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f;
}

// The four screen corners of `area`, in a draw's source rectangle's own pixels.
std::array<Vec2, 4> Corners(const Affine2& m, RectI area) {
    const float x0 = float(area.x), y0 = float(area.y);
    const float x1 = float(area.Right()), y1 = float(area.Bottom());
    return {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
}

}  // namespace

// Each edge's outward axis, its length (a pixel along it) and the shape's extent along it, found
// once so the pairs tested against each other only project the other shape.
SceneRenderer::Outline::Outline(const std::array<Vec2, 4>& c) : corners(c) {
    for (int e = 0; e < 2; ++e) {
        const Vec2 from = c[size_t(e)], to = c[size_t(e) + 1];
        axis[e] = {from.y - to.y, to.x - from.x};
        // hypot's own result: squares of floats are exact in double, and one rounding of the
        // sum and its root gives what the library gives.
        const double x = axis[e].x, y = axis[e].y;
        pixel[e] = static_cast<float>(std::sqrt(x * x + y * y));
        Project(axis[e], lo[e], hi[e]);
    }
    box[0] = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    box[1] = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    box[2] = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    box[3] = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // The box rules pairs out only for rectangles near the screen, where rounding is far below
    // a pixel; any other shape is always tested in full.
    const float skew = axis[0].x * axis[1].x + axis[0].y * axis[1].y;
    const float far = std::max({-box[0], -box[1], box[2], box[3]});
    if (!(std::fabs(skew) <= 1e-3f * pixel[0] * pixel[1]) || !(far < 1e5f)) {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        box[0] = box[1] = -kInf;
        box[2] = box[3] = kInf;
    }
}

void SceneRenderer::Outline::Project(Vec2 along, float& low, float& high) const {
    low = 1e30f, high = -1e30f;
    for (const Vec2 c : corners) {
        const float t = c.x * along.x + c.y * along.y;
        low = std::min(low, t), high = std::max(high, t);
    }
}

// Whether two parallelograms come within a pixel of each other (drawn sprites land on whole
// pixels): no axis along an edge's normal separates them by more.
bool SceneRenderer::Overlap(const Outline& p, const Outline& q) {
    // Rectangles whose boxes are two pixels apart are more than a pixel apart along one of their
    // edges' normals (their distance over the square root of two at least): ruled out at once.
    if (q.box[0] - p.box[2] >= 2 || p.box[0] - q.box[2] >= 2 || q.box[1] - p.box[3] >= 2 ||
        p.box[1] - q.box[3] >= 2)
        return false;
    auto separated = [](const Outline& own, int e, const Outline& other) {
        float low, high;
        other.Project(own.axis[e], low, high);
        return own.hi[e] + own.pixel[e] <= low || high + own.pixel[e] <= own.lo[e];
    };
    return !(separated(p, 0, q) || separated(p, 1, q) || separated(q, 0, p) || separated(q, 1, p));
}

namespace {

// Hashes the values' bits (both zeros as one, since they compare equal), which is cheaper than
// hashing each value's bytes.
size_t ShapeHash(const Affine2& m, RectI rect) {
    size_t h = std::hash<int>()(rect.w) * 31 + std::hash<int>()(rect.h);
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        h = h * 0x9e3779b97f4a7c15ull + (v == 0 ? 0u : std::bit_cast<uint32_t>(v));
    return h;
}

// Sorting order, then depth (the nearer drawn later), as one key that orders as the two do,
// -0 as 0.
uint64_t DrawKey(int order, float z) {
    uint32_t u = std::bit_cast<uint32_t>(z + 0.0f);
    u = u & 0x80000000u ? ~u : u | 0x80000000u;  // now ascending with z
    return uint64_t(uint32_t(order) ^ 0x80000000u) << 32 | ~u;
}

bool SameShape(const Affine2& p, RectI a, const Affine2& q, RectI b) {
    return a.w == b.w && a.h == b.h && p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d &&
           p.tx == q.tx && p.ty == q.ty;
}

// Compares the fields that DrawLabel fills in. A field set there but missing here could change
// without the cached layout being computed again.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.color == b.color && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
           a.wrap == b.wrap && a.richText == b.richText;
}

}  // namespace

void SceneRenderer::CollectWorld(const Object& o) {
    if (!Visible(o)) return;
    const SpriteRenderer* r;
    const Canvas* canvas;
    FirstOfEach(o, r, canvas);
    if (r && r->IsEnabled() && r->sprite) {
        const Vec3 p = o.transform.Position();
        collected_.push_back({r, p, DrawKey(r->sortingOrder, p.z)});
    }
    if (canvas) {
        canvases_.push_back(&o);
        return;
    }
    for (const auto& child : o.Children()) CollectWorld(*child);
}

void SceneRenderer::DrawWorld(Engine& engine, Framebuffer& frame) {
    const Camera* cam = engine.Find<Camera>();
    const Color background = cam ? cam->background : Color{0, 0, 0, 1};
    covered_.assign(static_cast<size_t>(frame.Height()), 0);
    if (!cam) {
        // A menu has no world: only the rows its UI leaves open need clearing.
        LeaveRowsToUi();
        frame.Clear(background, covered_);
        return;
    }
    const Vec2 c = cam->Owner().transform.Position().XY();
    const float k = frame.Height() / (2 * cam->orthographicSize);
    const Affine2 screenFromWorld =
        Affine2::Translate(frame.Width() * 0.5f, frame.Height() * 0.5f) * Affine2::Scale(k, -k) *
        Affine2::Translate(-c.x, -c.y);
    // Sorting order, then depth, then scene order. Last frame's order usually still holds:
    // checked in one pass, sorted again only when it does not.
    const auto before = [this](uint32_t i, uint32_t j) {
        const uint64_t a = collected_[i].order, b = collected_[j].order;
        return a != b ? a < b : i < j;
    };
    const size_t n = collected_.size();
    bool holds = drawOrder_.size() == n;
    for (size_t i = 1; holds && i < n; ++i) holds = before(drawOrder_[i - 1], drawOrder_[i]);
    if (!holds) {
        drawOrder_.resize(n);
        std::iota(drawOrder_.begin(), drawOrder_.end(), 0u);
        std::sort(drawOrder_.begin(), drawOrder_.end(), before);
    }
    world_.clear();
    for (const uint32_t i : drawOrder_)
        world_.push_back(
            {collected_[i].renderer, collected_[i].position, {}, false, false, -1, -1, -1, false});
    for (WorldItem& item : world_) {
        const SpriteRenderer& r = *item.renderer;
        const Sprite& s = *r.sprite;
        if (!s.image || r.color.a <= 0) {
            item.visible = false;
            continue;
        }
        const Transform& t = r.Owner().transform;
        const Vec3 p = item.position;
        const Vec2 scale = t.LossyScale();
        const Vec2 turn = t.RotationCosSin();
        const Affine2 worldFromObject =
            Affine2::Translate(p.x, p.y) * Affine2::Rotate(turn.x, turn.y) *
            Affine2::Scale(r.flipX ? -scale.x : scale.x, r.flipY ? -scale.y : scale.y);
        item.toScreen = screenFromWorld * worldFromObject * s.PixelsToUnits();
        item.visible = true;
    }
    // Rows an opaque sprite fills from edge to edge (the road) need no clearing first. Only an
    // unturned draw about as wide as the frame can fill one, which spares the rest the call.
    for (const WorldItem& item : world_) {
        const Sprite& s = *item.renderer->sprite;
        if (item.visible && !Turned(item.toScreen) &&
            std::fabs(item.toScreen.a) * float(s.rect.w) > float(frame.Width() - 2))
            MarkOpaqueRows(frame, *s.image, s.rect, item.toScreen, item.renderer->color, 1,
                           covered_);
    }
    LeaveRowsToUi();
    frame.Clear(background, covered_);
    FindStacks();
    // Big frames show more of each turned sprite: keep room for a level's worth of pictures.
    if (turnBudgetHeight_ != frame.Height()) {
        turnBudgetHeight_ = frame.Height();
        turns_.SetBudget(std::max(size_t(16) << 20,
                                  size_t(8) * 4 * size_t(frame.Width()) * size_t(frame.Height())));
    }
    std::array<StackLayer, StackCache::kMaxLayers> layers;
    for (const WorldItem& item : world_) {
        if (!item.visible || item.merged) continue;
        const Sprite& s = *item.renderer->sprite;
        if (item.next < 0) {
            DrawSprite(frame, s.image, s.rect, item.toScreen, item.renderer->color);
            continue;
        }
        size_t count = 0;
        for (int i = item.lead; i >= 0 && count < layers.size(); i = world_[size_t(i)].next) {
            const SpriteRenderer& r = *world_[size_t(i)].renderer;
            layers[count++] = {&r.sprite->image, r.sprite->rect, r.color};
        }
        DrawSprite(frame, stacks_.Get({layers.data(), count}), {0, 0, s.rect.w, s.rect.h},
                   item.toScreen, Color::White());
    }
}

// Rows the UI filled opaquely last frame (a menu's sky) are trusted to be filled again; Render
// checks that they were.
void SceneRenderer::LeaveRowsToUi() {
    if (trustUi_ && uiCovered_.size() == covered_.size())
        for (size_t y = 0; y < covered_.size(); ++y)
            if (!covered_[y] && uiCovered_[y]) covered_[y] = kLeftToUi;
}

// Layers with the same matrix and size (a car's paint, decal and fixed parts) are drawn as one
// image at the first one's place in the order. A later layer may only move up to it when no
// other sprite drawn in between could overlap it, so what shows is what the order says.
void SceneRenderer::FindStacks() {
    // Items whose shapes hash the same are chained in drawing order, met through a small open
    // hash table.
    const size_t n = world_.size();
    size_t size = 16;
    while (size < 2 * n) size *= 2;
    shapeSlots_.assign(size, {0, -1, -1});
    size_t lowest = n, highest = 0;  // the first head of a shared hash, the last item joining one
    for (size_t i = 0; i < n; ++i) {
        if (!world_[i].visible) continue;
        const size_t hash = ShapeHash(world_[i].toScreen, world_[i].renderer->sprite->rect);
        size_t at = hash & (size - 1);
        while (shapeSlots_[at].first >= 0 && shapeSlots_[at].hash != hash)
            at = (at + 1) & (size - 1);
        ShapeSlot& slot = shapeSlots_[at];
        if (slot.first < 0) {
            slot = {hash, static_cast<int>(i), static_cast<int>(i)};
            continue;
        }
        world_[size_t(slot.last)].sameHash = static_cast<int>(i);
        world_[size_t(slot.first)].shared = true;
        slot.last = static_cast<int>(i);
        lowest = std::min(lowest, size_t(slot.first));
        highest = i;
    }
    // Only a layer that may move and what lies between it and its first layer is ever tested.
    if (outlines_.size() < n) outlines_.resize(n);
    for (size_t i = lowest + 1; i <= highest; ++i)
        if (world_[i].visible)
            outlines_[i] =
                Outline(Corners(world_[i].toScreen, VisibleArea(world_[i].renderer->sprite)));
    for (size_t head = lowest; head < n; ++head) {
        if (!world_[head].shared) continue;
        for (int a = static_cast<int>(head); a >= 0; a = world_[size_t(a)].sameHash) {
            WorldItem& first = world_[size_t(a)];
            if (first.lead >= 0) continue;
            int last = a;
            size_t count = 1;
            for (int b = first.sameHash; b >= 0 && count < StackCache::kMaxLayers;
                 b = world_[size_t(b)].sameHash) {
                WorldItem& layer = world_[size_t(b)];
                if (layer.lead >= 0 ||
                    !SameShape(first.toScreen, first.renderer->sprite->rect, layer.toScreen,
                               layer.renderer->sprite->rect) ||
                    !CanJoin(size_t(a), size_t(b)))
                    continue;
                first.lead = a;
                layer.lead = a;
                layer.merged = true;
                world_[size_t(last)].next = b;
                last = b;
                ++count;
            }
        }
    }
}

// Where a sprite has visible texels, in its rectangle's own pixels; kept per sprite, since
// finding it reads every row.
RectI SceneRenderer::VisibleArea(const std::shared_ptr<const Sprite>& sprite) {
    const Image& image = *sprite->image;
    VisibleEntry& e = visible_[sprite.get()];
    // The key is a bare address that a new sprite may reuse after the old one is gone, so
    // ownership is compared too. A fresh entry owns nothing and fails this test, and a changed
    // image or rectangle also forces a new scan.
    if (!e.sprite.owner_before(sprite) && !sprite.owner_before(e.sprite) &&
        e.revision == image.Revision() && e.rect == sprite->rect)
        return e.area;
    const RectI rect = sprite->rect.Intersect({0, 0, image.Width(), image.Height()});
    // Bounds start inside out so that the first span found sets them; if none is found, x0 < x1
    // stays false and the area is empty.
    int x0 = rect.Right(), x1 = rect.x, y0 = rect.Bottom(), y1 = rect.y;
    for (int y = rect.y; y < rect.Bottom(); ++y) {
        const Image::Span v = image.Visible(y);
        // The span describes the whole image row, which may hold other sprites, so it is cut to
        // this one's columns.
        const int b = std::max(v.begin, rect.x), f = std::min(v.end, rect.Right());
        if (b >= f) continue;
        x0 = std::min(x0, b), x1 = std::max(x1, f), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
    }
    // A texel more each way: resampling spreads an edge texel into its neighbour's place.
    const RectI area =
        x0 < x1 ? RectI{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2}.Intersect(rect) : RectI{};
    // Stored relative to the sprite's rectangle, as Corners expects: with the rectangle at x = 64,
    // an area starting at 70 is kept as 6.
    e = {sprite,
         image.Revision(),
         sprite->rect,
         {area.x - sprite->rect.x, area.y - sprite->rect.y, area.w, area.h}};
    return e.area;
}

bool SceneRenderer::CanJoin(size_t lead, size_t layer) const {
    const Outline& moved = outlines_[layer];
    for (size_t k = lead + 1; k < layer; ++k) {
        const WorldItem& other = world_[k];
        if (other.visible && other.lead != static_cast<int>(lead) && Overlap(outlines_[k], moved))
            return false;
    }
    return true;
}

// Turned sprites come from the cache of turned pictures; the rest are drawn directly.
void SceneRenderer::DrawSprite(Framebuffer& frame, const std::shared_ptr<const Image>& image,
                               RectI rect, const Affine2& toScreen, Color tint) {
    // When the cache declines, the sprite is still drawn directly below.
    if (Turned(toScreen) && turns_.Draw(frame, image, rect, toScreen, tint)) return;
    DrawImage(frame, *image, rect, toScreen, tint);
}

void SceneRenderer::DrawLabel(const Label& label, RectF box, Framebuffer& frame) {
    if (label.text.empty() || label.color.a <= 0) return;
    std::shared_ptr<Font> font = Assets::GetFont(label.font);
    if (!font) return;
    TextStyle style;
    style.size = label.fontSize * scaleY_;
    style.color = label.color;
    style.hAlign = HorizontalOf(label.alignment);
    style.vAlign = VerticalOf(label.alignment);
    style.wrap = label.wrap;
    style.richText = label.richText;
    TextEntry& e = texts_[&label];
    const int face = static_cast<int>(label.font);
    const unsigned language = label.translate ? Translation::Version() : 0;
    if (e.owner.expired() || e.text != label.text || !SameStyle(e.style, style) ||
        e.width != box.w || e.height != box.h || e.face != face || e.language != language) {
        e.owner = label.weak_from_this();
        e.text = label.text;
        e.style = style;
        e.width = box.w;
        e.height = box.h;
        e.face = face;
        e.language = language;
        // The one place texts reach the screen, so the one place they are translated.
        if (label.translate)
            e.layout.Compute(font, Translation::Translate(label.text), style, box.w, box.h);
        else
            e.layout.Compute(font, label.text, style, box.w, box.h);
    }
    e.lastFrame = frame_;
    if (label.shadow) {
        const float off = std::max(1.0f, 4 * scaleY_);
        e.layout.Draw(frame, box.x + off, box.y + off, Color{0, 0, 0, 0.55f}, 1);
    }
    e.layout.Draw(frame, box.x, box.y);
}

void SceneRenderer::DrawUI(const Object& o, Framebuffer& frame, float opacity,
                           const UIFrame* parent) {
    if (!Visible(o)) return;
    const UIRect* rect;
    const UIImage* img;
    const Button* button;
    const Label* label;
    const ScrollArea* scroll;
    FirstOfEach(o, rect, img, button, label, scroll);
    RectF box;
    // What the children's rectangles are worked out from: this one's, or the canvas's own
    // reference frame when this object has none.
    UIFrame own;
    if (rect) {
        own.local = parent ? rect->LocalRectIn(parent->local) : rect->LocalRect();
        own.mapping = parent ? rect->MappingIn(parent->mapping, own.local) : rect->Mapping();
        const Rect r = own.mapping.Apply(own.local);
        box = {r.x * scaleX_, frameHeight_ - (r.y + r.h) * scaleY_, r.w * scaleX_, r.h * scaleY_};
    }
    if (rect) {
        if (img && img->IsEnabled()) {
            Color tint = img->color;
            std::shared_ptr<const Sprite> sprite = img->sprite;
            if (button) {
                tint = tint * button->CurrentTint();
                sprite = button->CurrentSprite(sprite);
            }
            if (tint.a > 0 && box.w > 0 && box.h > 0) {
                if (!sprite || !sprite->image) {
                    FillRect(frame, box, tint.WithAlpha(tint.a * opacity));
                } else if (img->type == ImageType::Sliced && sprite->Sliced()) {
                    DrawSliced(frame, *sprite->image, sprite->rect, sprite->border, box.w, box.h,
                               Affine2::Translate(box.x, box.y), tint, opacity,
                               scaleY_ / sprite->pixelsPerUnit);
                } else {
                    RectI src = sprite->rect;
                    RectF dst = box;
                    if (img->preserveAspect && src.w > 0 && src.h > 0) {
                        const float f = std::min(box.w / src.w, box.h / src.h);
                        dst = {box.x + (box.w - src.w * f) * 0.5f,
                               box.y + (box.h - src.h * f) * 0.5f, src.w * f, src.h * f};
                    }
                    if (img->type == ImageType::Filled) {
                        const float fill = Clamp01(img->fillAmount);
                        src.w = static_cast<int>(src.w * fill + 0.5f);
                        dst.w *= fill;
                    }
                    if (src.w > 0 && src.h > 0) {
                        const Affine2 toScreen = Affine2::Translate(dst.x, dst.y) *
                                                 Affine2::Scale(dst.w / src.w, dst.h / src.h);
                        DrawImage(frame, *sprite->image, src, toScreen, tint, opacity);
                        if (frame.Clip() == RectI{0, 0, frame.Width(), frame.Height()})
                            MarkOpaqueRows(frame, *sprite->image, src, toScreen, tint, opacity,
                                           uiCoveredNow_);
                    }
                }
            }
        }
        if (label && label->IsEnabled()) DrawLabel(*label, box, frame);
    }
    if (!rect) scroll = nullptr;
    const RectI savedClip = frame.Clip();
    if (scroll) {
        RectI clip{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w + 0.5f),
                   static_cast<int>(box.h + 0.5f)};
        frame.SetClip(clip.Intersect(savedClip));
    }
    for (const auto& child : o.Children()) DrawUI(*child, frame, opacity, &own);
    if (scroll) frame.SetClip(savedClip);
}

void SceneRenderer::Render(Engine& engine, Framebuffer& frame) {
    ++frame_;
    frame.ResetClip();
    scaleX_ = frame.Width() / UIRect::kReferenceSize.x;
    scaleY_ = frame.Height() / UIRect::kReferenceSize.y;
    frameHeight_ = static_cast<float>(frame.Height());

    collected_.clear();
    canvases_.clear();
    for (const auto& root : engine.Roots()) CollectWorld(*root);
    DrawWorld(engine, frame);

    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Object* a, const Object* b) {
        return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
    });
    uiCoveredNow_.assign(static_cast<size_t>(frame.Height()), 0);
    for (const Object* canvas : canvases_) DrawUI(*canvas, frame, 1, nullptr);
    // A row left unclear for the UI that the UI no longer fills would show the last frame: the
    // frame is drawn again, all cleared (once, when a screen changes).
    bool stale = false;
    for (size_t y = 0; y < covered_.size() && !stale; ++y)
        stale = covered_[y] == kLeftToUi && !uiCoveredNow_[y];
    uiCovered_.swap(uiCoveredNow_);
    if (stale && trustUi_) {
        trustUi_ = false;
        Render(engine, frame);
        trustUi_ = true;
        return;
    }

    // Forget the layouts of labels that are gone or were not drawn for a while.
    // The same for the visible areas of sprites that are gone.
    if (frame_ % 120 == 0) {
        std::erase_if(texts_, [this](const auto& kv) {
            return kv.second.owner.expired() || frame_ - kv.second.lastFrame > 600;
        });
        std::erase_if(visible_, [](const auto& kv) { return kv.second.sprite.expired(); });
    }
}

}  // namespace engine
