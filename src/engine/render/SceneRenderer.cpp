#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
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

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.color == b.color && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
           a.wrap == b.wrap && a.richText == b.richText;
}

}  // namespace

void SceneRenderer::CollectWorld(const Object& o) {
    if (!Visible(o)) return;
    if (const auto* r = o.GetComponent<SpriteRenderer>(); r && r->IsEnabled() && r->sprite)
        world_.push_back({r, r->sortingOrder, o.transform.Position().z, world_.size(), {}, false});
    if (o.GetComponent<Canvas>()) {
        canvases_.push_back(&o);
        return;
    }
    for (const auto& child : o.Children()) CollectWorld(*child);
}

void SceneRenderer::DrawWorld(Engine& engine, Framebuffer& frame) {
    const Camera* cam = engine.Find<Camera>();
    const Color background = cam ? cam->background : Color{0, 0, 0, 1};
    if (!cam) {
        frame.Clear(background);
        return;
    }
    const Vec2 c = cam->Owner().transform.Position().XY();
    const float k = frame.Height() / (2 * cam->orthographicSize);
    const Affine2 screenFromWorld =
        Affine2::Translate(frame.Width() * 0.5f, frame.Height() * 0.5f) * Affine2::Scale(k, -k) *
        Affine2::Translate(-c.x, -c.y);
    std::stable_sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
    for (WorldItem& item : world_) {
        const SpriteRenderer& r = *item.renderer;
        const Sprite& s = *r.sprite;
        if (!s.image || r.color.a <= 0) {
            item.visible = false;
            continue;
        }
        const Transform& t = r.Owner().transform;
        const Vec3 p = t.Position();
        const Vec2 scale = t.LossyScale();
        const Affine2 worldFromObject =
            Affine2::Translate(p.x, p.y) * Affine2::Rotate(t.Rotation()) *
            Affine2::Scale(r.flipX ? -scale.x : scale.x, r.flipY ? -scale.y : scale.y);
        item.toScreen = screenFromWorld * worldFromObject * s.PixelsToUnits();
        item.visible = true;
    }
    // Rows an opaque sprite fills from edge to edge (the road) need no clearing first.
    covered_.assign(static_cast<size_t>(frame.Height()), 0);
    for (const WorldItem& item : world_)
        if (item.visible)
            MarkOpaqueRows(frame, *item.renderer->sprite->image, item.renderer->sprite->rect,
                           item.toScreen, item.renderer->color, 1, covered_);
    frame.Clear(background, covered_);
    for (const WorldItem& item : world_) {
        if (!item.visible) continue;
        const Sprite& s = *item.renderer->sprite;
        DrawImage(frame, *s.image, s.rect, item.toScreen, item.renderer->color);
    }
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
    if (e.owner.expired() || e.text != label.text || !SameStyle(e.style, style) ||
        e.width != box.w || e.height != box.h || e.face != face) {
        e.owner = const_cast<Label&>(label).weak_from_this();
        e.text = label.text;
        e.style = style;
        e.width = box.w;
        e.height = box.h;
        e.face = face;
        e.layout.Compute(font, label.text, style, box.w, box.h);
    }
    e.lastFrame = frame_;
    if (label.shadow) {
        const float off = std::max(1.0f, 4 * scaleY_);
        e.layout.Draw(frame, box.x + off, box.y + off, Color{0, 0, 0, 0.55f}, 1);
    }
    e.layout.Draw(frame, box.x, box.y);
}

void SceneRenderer::DrawUI(const Object& o, Framebuffer& frame, float opacity) {
    if (!Visible(o)) return;
    const UIRect* rect = o.GetComponent<UIRect>();
    RectF box;
    if (rect) {
        const Rect r = rect->CanvasRect();
        box = {r.x * scaleX_, frameHeight_ - (r.y + r.h) * scaleY_, r.w * scaleX_, r.h * scaleY_};
    }
    if (rect) {
        if (const UIImage* img = o.GetComponent<UIImage>(); img && img->IsEnabled()) {
            const Button* button = o.GetComponent<Button>();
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
                    if (src.w > 0 && src.h > 0)
                        DrawImage(frame, *sprite->image, src,
                                  Affine2::Translate(dst.x, dst.y) *
                                      Affine2::Scale(dst.w / src.w, dst.h / src.h),
                                  tint, opacity);
                }
            }
        }
        if (const Label* label = o.GetComponent<Label>(); label && label->IsEnabled())
            DrawLabel(*label, box, frame);
    }
    const ScrollArea* scroll = rect ? o.GetComponent<ScrollArea>() : nullptr;
    const RectI savedClip = frame.Clip();
    if (scroll) {
        RectI clip{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w + 0.5f),
                   static_cast<int>(box.h + 0.5f)};
        frame.SetClip(clip.Intersect(savedClip));
    }
    for (const auto& child : o.Children()) DrawUI(*child, frame, opacity);
    if (scroll) frame.SetClip(savedClip);
}

void SceneRenderer::Render(Engine& engine, Framebuffer& frame) {
    ++frame_;
    frame.ResetClip();
    scaleX_ = frame.Width() / UIRect::kReferenceSize.x;
    scaleY_ = frame.Height() / UIRect::kReferenceSize.y;
    frameHeight_ = static_cast<float>(frame.Height());

    world_.clear();
    canvases_.clear();
    for (const auto& root : engine.Roots()) CollectWorld(*root);
    DrawWorld(engine, frame);

    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Object* a, const Object* b) {
        return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
    });
    for (const Object* canvas : canvases_) DrawUI(*canvas, frame, 1);

    // Forget the layouts of labels that are gone or were not drawn for a while.
    if (frame_ % 120 == 0)
        std::erase_if(texts_, [this](const auto& kv) {
            return kv.second.owner.expired() || frame_ - kv.second.lastFrame > 600;
        });
}

}  // namespace engine
