/*
 * Capture builds a copy of a closing screen under this object and adds it to _ghosts with the
 * alphas its images and labels had. OnAnimationStep then drives Advance, which shrinks and fades
 * each copy by its own clock and destroys it when its time is up, so several can be leaving at
 * once. Copies are held by handles, and one that was destroyed elsewhere is simply dropped from
 * the list.
 */
#include "world/ScreenGhost.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

namespace vornix {

void ScreenGhost::OnAnimationStep() {
    // The step is capped, so one slow frame cannot swallow the exit: 0.2 seconds take about six
    // steps at least.
    if (!Idle()) Advance(std::min(engine::Time::UnscaledDelta(), 1.0f / 30));
}

void ScreenGhost::Advance(float seconds) {
    for (Ghost& ghost : _ghosts) {
        ghost.time += seconds;
        Apply(ghost, Duration > 0 ? std::clamp(ghost.time / Duration, 0.0f, 1.0f) : 1);
    }
    // An entry goes when its time is up or its root no longer exists; only in the first case is
    // there still an object to destroy.
    std::erase_if(_ghosts, [&](const Ghost& ghost) {
        engine::Object* root = ghost.root.Get();
        if (root && ghost.time < Duration) return false;
        if (root) engine::Destroy(root);
        return true;
    });
}

void ScreenGhost::Capture(const engine::Object& screen) {
    Ghost ghost;
    engine::Object* root = Owner().GetEngine()->CreateObject("ClosedScreenGhost", &Owner());
    ghost.root = root;
    // The screen may be closed while still easing in, at a scale other than 1; Apply multiplies
    // this starting scale.
    ghost.scale = screen.transform.localScale;
    CopyTree(screen, *root, ghost);
    // Just closed screens draw over older ones.
    root->SetSiblingIndex(Owner().ChildCount() - 1);
    _ghosts.push_back(std::move(ghost));
}

// Every level of the recursion adds to the same ghost, so Apply can fade two flat lists without
// walking the tree again.
void ScreenGhost::CopyTree(const engine::Object& from, engine::Object& to, Ghost& ghost) {
    to.transform.localPosition = from.transform.localPosition;
    to.transform.localRotation = from.transform.localRotation;
    to.transform.localScale = from.transform.localScale;
    if (const auto* rect = from.GetComponent<engine::UIRect>()) {
        auto* copy = to.AddComponent<engine::UIRect>();
        copy->anchorMin = rect->anchorMin;
        copy->anchorMax = rect->anchorMax;
        copy->pivot = rect->pivot;
        copy->anchoredPosition = rect->anchoredPosition;
        copy->sizeDelta = rect->sizeDelta;
    }
    // A disabled image was not on view, so it is left out, along with the look of any button on
    // it.
    if (const auto* image = from.GetComponent<engine::UIImage>(); image && image->IsEnabled()) {
        auto* copy = to.AddComponent<engine::UIImage>();
        copy->sprite = image->sprite;
        copy->color = image->color;
        // A button's look at the moment it closed the screen, baked in.
        if (const auto* button = from.GetComponent<engine::Button>()) {
            copy->color = copy->color * button->CurrentTint();
            copy->sprite = button->CurrentSprite(image->sprite);
        }
        copy->raycastTarget = false;
        copy->type = image->type;
        copy->fillAmount = image->fillAmount;
        copy->preserveAspect = image->preserveAspect;
        // Stored after the button's tint has been applied, so the fade starts from the alpha that
        // was on the screen.
        ghost.images.emplace_back(copy, copy->color.a);
    }
    if (const auto* label = from.GetComponent<engine::Label>(); label && label->IsEnabled()) {
        auto* copy = to.AddComponent<engine::Label>();
        copy->text = label->text;
        copy->font = label->font;
        copy->fontSize = label->fontSize;
        copy->color = label->color;
        copy->alignment = label->alignment;
        copy->richText = label->richText;
        copy->wrap = label->wrap;
        copy->shadow = label->shadow;
        copy->raycastTarget = false;
        ghost.labels.emplace_back(copy, copy->color.a);
    }
    for (const auto& child : from.Children()) {
        // The child's own switch is what counts, since the screen above it may already be off when
        // this runs.
        if (!child->ActiveSelf()) continue;
        CopyTree(*child, *Owner().GetEngine()->CreateObject("Ghost", &to), ghost);
    }
}

void ScreenGhost::Apply(Ghost& ghost, float t) const {
    // Ease-in: the exit starts gently and is quickest as it goes.
    const float e = t * t;
    if (engine::Object* root = ghost.root.Get()) {
        // With ToScale 0.9, t = 0.5 gives e = 0.25: a scale of 0.975 and three quarters of the
        // alpha.
        const float scale = 1 + (ToScale - 1) * e;
        root->transform.localScale = ghost.scale * scale;
    }
    // Worked out from the stored alpha, not the current one, so that repeated steps do not
    // compound.
    for (auto& [image, alpha] : ghost.images)
        if (auto* i = image.Get()) i->color.a = alpha * (1 - e);
    for (auto& [label, alpha] : ghost.labels)
        if (auto* l = label.Get()) l->color.a = alpha * (1 - e);
}

void ScreenGhost::RemapRefs(const engine::RefRemap& remap) {
    for (Ghost& ghost : _ghosts) {
        remap(ghost.root);
        for (auto& [image, alpha] : ghost.images) remap(image);
        for (auto& [label, alpha] : ghost.labels) remap(label);
    }
}

}  // namespace vornix
