/*
 * Counts a pass when a car's box crosses the player's middle close beside it soon after the
 * player's x last changed. OnFrame keeps the time since that change, and Observe reads it to judge
 * the move a car reports. A counted pass goes to the trace, the World's score and the audio, and
 * starts a flash that OnFrame then fades, shrinks and hides.
 */
#include "world/NearMissDetector.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/ui/Label.h"
#include "world/World.h"

namespace vornix {

bool NearMissDetector::PassedClose(const engine::Box& player, const engine::Box& before,
                                   const engine::Box& now) {
    const float playerY = player.Centre().y;
    const float was = before.Centre().y - playerY, is = now.Centre().y - playerY;
    // Its middle went by the player's middle this frame, in either direction.
    if (!((was > 0 && is <= 0) || (was < 0 && is >= 0))) return false;
    // For boxes apart in x the larger difference is the gap; overlapping ones give a negative
    // number. A player spanning 1 to 2 and a car spanning 2.5 to 3.5 give max(0.5, -2.5) = 0.5,
    // which counts.
    const float gap = std::max(now.min.x - player.max.x, player.min.x - now.max.x);
    return gap > 0 && gap <= kGap;
}

void NearMissDetector::OnStart() {
    box_ = Owner().GetComponent<engine::BoxCollider>();
    lastX_ = GetTransform().Position().x;
}

void NearMissDetector::Observe(const engine::Box& before, const engine::Box& now,
                               std::string_view name) {
    const engine::BoxCollider* box = box_.Get();
    // The timer starts at kSwerveWindow and is capped there, so nothing counts until the player
    // first moves sideways.
    if (!box || !box->IsActiveAndEnabled() || sinceSwerve_ >= kSwerveWindow) return;
    if (!PassedClose(box->WorldBox(), before, now)) return;
    ++count_;
    engine::Trace::Write("nearMiss", {{"template", std::string(name)}, {"count", count_}});
    if (World* world = engine::Find<World>()) world->Score.AddNearMiss(sinceSwerve_);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(ClipNames::NEAR_MISS_WHOOSH);
    flashLeft_ = kFlashTime;
    if (engine::Object* flash = Flash.Get()) flash->SetActive(true);
}

void NearMissDetector::OnFrame() {
    const float dt = engine::Time::Delta();
    const float x = GetTransform().Position().x;
    if (x != lastX_)
        sinceSwerve_ = 0;
    else
        sinceSwerve_ = std::min(kSwerveWindow, sinceSwerve_ + dt);
    lastX_ = x;
    if (flashLeft_ <= 0) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    engine::Object* flash = Flash.Get();
    if (!flash) return;
    // Pops in, holds, fades over the last third.
    if (auto* label = flash->GetComponent<engine::Label>())
        label->color.a = std::min(1.0f, 3 * flashLeft_ / kFlashTime);
    // Shrinks from 1.25 to 1: with 0.35 of the 0.7 seconds left it is 1.125.
    flash->transform.localScale = {1 + 0.25f * flashLeft_ / kFlashTime,
                                   1 + 0.25f * flashLeft_ / kFlashTime};
    if (flashLeft_ <= 0) flash->SetActive(false);
}

void NearMissDetector::RemapRefs(const engine::RefRemap& remap) {
    remap(Flash);
    remap(box_);
}

}  // namespace vornix
