#include "engine/render/TurnCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/render/Draw.h"

namespace engine {
namespace {

// Sizes are kept to 1/4096 of a texel per pixel: far below a visible change.
constexpr float kScaleSteps = 4096;

}  // namespace

size_t TurnCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.address);
    for (int64_t v : {int64_t(k.revision), int64_t(k.source.x), int64_t(k.source.y),
                      int64_t(k.source.w), int64_t(k.source.h), int64_t(k.steps), int64_t(k.step),
                      int64_t(k.scaleX), int64_t(k.scaleY)})
        h = h * 0x9e3779b97f4a7c15ull + std::hash<int64_t>()(v);
    return h;
}

bool TurnCache::Draw(Framebuffer& frame, const std::shared_ptr<const Image>& image, RectI source,
                     const Affine2& sourceToScreen, Color tint) {
    const Affine2& m = sourceToScreen;
    if (!image || source.Empty() ||
        source != source.Intersect({0, 0, image->Width(), image->Height()}))
        return false;
    // m's linear part as a turn times an axis-aligned scale (the second one signed: mirrored).
    const float scaleX = std::hypot(m.a, m.b);
    if (!(scaleX > 1e-6f) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
    const float angle = std::atan2(m.b, m.a), c = std::cos(angle), s = std::sin(angle);
    const float scaleY = -m.c * s + m.d * c;
    if (!(std::fabs(scaleY) > 1e-6f) ||
        std::fabs(m.a * m.c + m.b * m.d) > 1e-4f * scaleX * std::fabs(scaleY))
        return false;
    // Fine enough steps that a corner lands at most half a pixel of a 960-row screen off (the
    // same share of a taller one), never coarser than a degree.
    const float radius = 0.5f * std::hypot(source.w * scaleX, source.h * scaleY);
    // A picture that would take a good share of the budget is not worth keeping: sampled afresh.
    const float side = 2 * radius + 2;
    if (side * side * 4 > budget_ / 4.0f) return false;
    const float tolerance = std::max(0.5f, frame.Height() / 1920.0f);
    const int steps = std::clamp(
        (static_cast<int>(2 * std::numbers::pi_v<float> * radius / (2 * tolerance)) + 3) / 4 * 4,
        kStepsPerTurn, kMostStepsPerTurn);
    // atan2 gives -half a turn to half a turn; the quarter turn nearest the angle is copied
    // from the picture for what is left, so small tilts either way need no quarter turn.
    const int step = static_cast<int>(std::lround(angle / (2 * std::numbers::pi_v<float>)*steps));
    const int quarter = steps / 4;
    const int turns = static_cast<int>(std::floor((step + quarter / 2) / float(quarter)));
    Key key{image,
            image.get(),
            image->Revision(),
            source,
            steps,
            step - turns * quarter,
            static_cast<int32_t>(std::lround(scaleX * kScaleSteps)),
            static_cast<int32_t>(std::lround(scaleY * kScaleSteps))};
    if (key.scaleX == 0 || key.scaleY == 0) return false;
    auto found = pictures_.find(key);
    Picture& p = found != pictures_.end() ? found->second : Make(key, *image);
    p.used = ++clock_;
    // The picture turns about the source's centre, which lands on the nearest pixel corner;
    // the remaining quarter turns move its top-left corner about that point.
    const int quarters = (turns % 4 + 4) % 4;
    const int w = p.image.Width(), h = p.image.Height();
    int ox = p.originX, oy = p.originY;
    if (quarters == 1) {
        ox = -(p.originY + h), oy = p.originX;
    } else if (quarters == 2) {
        ox = -(p.originX + w), oy = -(p.originY + h);
    } else if (quarters == 3) {
        ox = p.originY, oy = -(p.originX + w);
    }
    const Vec2 centre = m.Apply({source.w * 0.5f, source.h * 0.5f});
    const int x = static_cast<int>(std::lround(std::clamp(centre.x, -1e8f, 1e8f)));
    const int y = static_cast<int>(std::lround(std::clamp(centre.y, -1e8f, 1e8f)));
    CopyTurned(frame, p.image, quarters, x + ox, y + oy, tint);
    return true;
}

TurnCache::Picture& TurnCache::Make(const Key& key, const Image& image) {
    const float angle = 2 * std::numbers::pi_v<float> * key.step / key.steps;
    const float c = std::cos(angle), s = std::sin(angle);
    const float sx = key.scaleX / kScaleSteps, sy = key.scaleY / kScaleSteps;
    const float hw = key.source.w * 0.5f, hh = key.source.h * 0.5f;
    // From the source's pixel space to the picture's, about the source's centre.
    const Affine2 aboutCentre =
        Affine2{c * sx, s * sx, -s * sy, c * sy, 0, 0} * Affine2::Translate(-hw, -hh);
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{2 * hw, 0}, Vec2{0, 2 * hh}, Vec2{2 * hw, 2 * hh}}) {
        const Vec2 p = aboutCentre.Apply(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    Picture p;
    p.originX = static_cast<int>(std::floor(minX));
    p.originY = static_cast<int>(std::floor(minY));
    p.image = Image(static_cast<int>(std::ceil(maxX)) - p.originX,
                    static_cast<int>(std::ceil(maxY)) - p.originY);
    Resample(p.image, image, key.source,
             Affine2::Translate(float(-p.originX), float(-p.originY)) * aboutCentre);
    p.used = ++clock_;
    bytes_ += size_t(p.image.Width()) * size_t(p.image.Height()) * 4;
    auto [it, inserted] = pictures_.insert_or_assign(key, std::move(p));
    Trim();
    return it->second;
}

void TurnCache::SetBudget(size_t bytes) {
    budget_ = bytes;
    Trim();
}

void TurnCache::Trim() {
    while (bytes_ > budget_ && pictures_.size() > 1) {
        auto oldest = pictures_.begin();
        for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
            if (it->second.used < oldest->second.used) oldest = it;
        bytes_ -= size_t(oldest->second.image.Width()) * size_t(oldest->second.image.Height()) * 4;
        pictures_.erase(oldest);
    }
}

}  // namespace engine
