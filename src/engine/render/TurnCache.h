#pragma once
// Turned sprites drawn from pictures made once per step of angle and size, then copied onto whole
// pixels, instead of being sampled afresh every frame. A picture serves its angle's four quarter
// turns. The angle's step (a degree, finer for large sprites) and the snap to whole pixels (as
// unturned draws already do) are below what shows on a moving sprite.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Affine2.h"
#include "engine/Color.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"

namespace engine {

class TurnCache {
public:
    static constexpr int kStepsPerTurn = 360, kMostStepsPerTurn = 4096;

    explicit TurnCache(size_t byteBudget = size_t(16) << 20) : budget_(byteBudget) {}

    // Draws as DrawImage(frame, *image, source, sourceToScreen, tint) would, from a cached
    // picture. False, drawing nothing, when the draw is not a turn of an axis-aligned scale
    // (a sheared one) or its picture would take more than a quarter of the budget: the caller
    // then draws it as usual.
    bool Draw(Framebuffer& frame, const std::shared_ptr<const Image>& image, RectI source,
              const Affine2& sourceToScreen, Color tint);

    // Least recently used pictures go first when they would take more than this.
    void SetBudget(size_t bytes);
    size_t Bytes() const { return bytes_; }

private:
    struct Key {
        std::weak_ptr<const Image> image;  // compared by owner: never mistaken for a new image
        const void* address = nullptr;     // for the hash only
        uint64_t revision = 0;
        RectI source;
        int steps = 0;  // per turn, a multiple of four
        int step = 0;   // within an eighth of a turn either side of a quarter
        int32_t scaleX = 0, scaleY = 0;
        bool operator==(const Key& o) const {
            return address == o.address && revision == o.revision && source == o.source &&
                   steps == o.steps && step == o.step && scaleX == o.scaleX && scaleY == o.scaleY &&
                   !image.owner_before(o.image) && !o.image.owner_before(image);
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Picture {
        Image image{0, 0};
        int originX = 0, originY = 0;  // its top-left pixel from the draw's origin, unturned
        uint64_t used = 0;
    };
    Picture& Make(const Key& key, const Image& image);
    void Trim();

    std::unordered_map<Key, Picture, KeyHash> pictures_;
    size_t budget_, bytes_ = 0;
    uint64_t clock_ = 0;
};

}  // namespace engine
