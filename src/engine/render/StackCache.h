#pragma once
// Layers drawn on one transform (a car's paint, decal and fixed parts) blended once into one
// image per look, so a frame draws each car once instead of once per layer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"

namespace engine {

struct StackLayer {
    const std::shared_ptr<Image>* image;  // the sprite's, borrowed for the call
    RectI rect;                           // all of one stack's rects have the same size
    Color tint;
};

class StackCache {
public:
    static constexpr size_t kMaxLayers = 8;

    explicit StackCache(size_t byteBudget = size_t(8) << 20) : budget_(byteBudget) {}

    // The layers blended in order (bottom first) with their tints, as an image the size of their
    // rects. The same looks give the same image until one of the layers' pixels changes; the
    // least recently used looks are dropped when the budget is exceeded.
    std::shared_ptr<const Image> Get(std::span<const StackLayer> layers);

    size_t Bytes() const { return bytes_; }

private:
    struct Source {
        std::shared_ptr<const Image> image;  // held, so its address cannot be reused
        uint64_t revision = 0;
        RectI rect;
        Color tint;
    };
    struct Entry {
        Source layers[kMaxLayers];
        size_t count = 0;
        std::shared_ptr<Image> image;
        size_t bytes = 0;
        uint64_t used = 0;
    };
    bool Matches(const Entry& e, std::span<const StackLayer> layers) const;
    void Trim();

    std::vector<Entry> entries_;
    size_t budget_, bytes_ = 0;
    uint64_t clock_ = 0;
};

}  // namespace engine
