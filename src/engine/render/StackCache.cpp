/*
 * Keeps blended images of layer stacks, looked up by a linear search over the exact sources that
 * made them. Get returns a matching entry or blends a new one, appends it and lets Trim drop old
 * ones. Both paths stamp the entry from one clock, which is what Trim orders by.
 */
#include "engine/render/StackCache.h"

#include <algorithm>

#include "engine/render/Draw.h"

namespace engine {

// Order counts: the same layers stacked differently are another look. A changed revision also
// fails here, so the look is blended anew while the stale entry waits for Trim.
bool StackCache::Matches(const Entry& e, std::span<const StackLayer> layers) const {
    if (e.count != layers.size()) return false;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Source& s = e.layers[i];
        const StackLayer& l = layers[i];
        if (s.image.get() != l.image->get() || s.revision != (*l.image)->Revision() ||
            s.rect != l.rect || !(s.tint == l.tint))
            return false;
    }
    return true;
}

std::shared_ptr<const Image> StackCache::Get(std::span<const StackLayer> layers) {
    // An entry has room for kMaxLayers sources, so the span is cut before both the lookup and the
    // blend.
    layers = layers.first(std::min(layers.size(), kMaxLayers));
    ++clock_;
    for (Entry& e : entries_) {
        if (Matches(e, layers)) {
            e.used = clock_;
            return e.image;
        }
    }
    const RectI size = layers.empty() ? RectI{} : layers[0].rect;
    Entry e;
    e.count = layers.size();
    e.image = std::make_shared<Image>(size.w, size.h);
    for (size_t i = 0; i < layers.size(); ++i) {
        const StackLayer& l = layers[i];
        e.layers[i] = {*l.image, (*l.image)->Revision(), l.rect, l.tint};
        BlendOnto(*e.image, **l.image, l.rect, l.tint);
    }
    // Its own resized copies come with it: count them as one more image of the drawn size.
    e.bytes = size_t(std::max(0, size.w)) * size_t(std::max(0, size.h)) * 4 * 2;
    e.used = clock_;
    bytes_ += e.bytes;
    entries_.push_back(std::move(e));
    Trim();
    // Still the new entry: Trim leaves the last one in place, and erasing earlier ones keeps the
    // order.
    return entries_.back().image;
}

void StackCache::Trim() {
    // The newest entry is never dropped: it is about to be drawn.
    while (bytes_ > budget_ && entries_.size() > 1) {
        // The range stops before the last element, which is the newest because Get appends. An
        // image dropped here lives on while a caller holds its pointer.
        auto oldest =
            std::min_element(entries_.begin(), entries_.end() - 1,
                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
        bytes_ -= oldest->bytes;
        entries_.erase(oldest);
    }
}

}  // namespace engine
