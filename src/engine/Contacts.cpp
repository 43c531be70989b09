#include "engine/Contacts.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"

namespace engine {

const std::vector<Contacts::ContactPair>& Contacts::Step(
    const std::vector<BoxCollider*>& colliders) {
    colliders_ = &colliders;
    FindOverlaps();

    overlappingNext_.clear();
    contacts_.clear();
    bool ordered = true;
    for (const uint64_t pair : found_) {
        const uint32_t i = static_cast<uint32_t>(pair >> 32), j = static_cast<uint32_t>(pair);
        const uint64_t a = serials_[i], b = serials_[j];
        const Pair key{std::min(a, b), std::max(a, b)};
        if (!overlappingNext_.empty() && !(overlappingNext_.back() < key)) ordered = false;
        overlappingNext_.push_back(key);
    }
    // Serials usually follow scene order, and then last step's pairs are met by one walk.
    size_t known = 0;
    for (size_t t = 0; t < found_.size(); ++t) {
        const Pair& key = overlappingNext_[t];
        bool seen;
        if (ordered) {
            while (known < overlapping_.size() && overlapping_[known] < key) ++known;
            seen = known < overlapping_.size() && overlapping_[known] == key;
        } else {
            seen = std::binary_search(overlapping_.begin(), overlapping_.end(), key);
        }
        if (!seen) {
            const uint32_t i = static_cast<uint32_t>(found_[t] >> 32);
            contacts_.push_back(
                {(*colliders_)[i], (*colliders_)[static_cast<uint32_t>(found_[t])]});
        }
    }
    if (!ordered) std::sort(overlappingNext_.begin(), overlappingNext_.end());
    overlapping_.swap(overlappingNext_);

    colliders_ = nullptr;
    return contacts_;
}

void Contacts::FindOverlaps() {
    // World boxes once per step, then sort and sweep along the axis the boxes spread over most
    // (traffic spreads along the road): only boxes whose ranges on it meet are compared. Boxes
    // with a NaN never overlap anything and would break the sort.
    boxes_.clear();
    serials_.clear();
    owners_.clear();
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY}, extent;
    for (BoxCollider* collider : *colliders_) {
        const Box b = collider->WorldBox();
        boxes_.push_back(b);
        serials_.push_back(collider->Serial());
        owners_.push_back(&collider->Owner());
        low = {std::min(low.x, b.min.x), std::min(low.y, b.min.y)};
        high = {std::max(high.x, b.min.x), std::max(high.y, b.min.y)};
        extent = extent + (b.max - b.min);
    }
    // Spread in box sizes: an axis where the boxes lie many sizes apart prunes the most.
    const bool alongY = (high.y - low.y) * extent.x > (high.x - low.x) * extent.y;
    // The same colliders as last step keep last step's order, which moving boxes barely
    // disturb: an insertion sort mends it in about one pass.
    const bool reuse = alongY == sweepAlongY_ && *colliders_ == sweptColliders_;
    if (!reuse) {
        sweep_.clear();
        for (size_t i = 0; i < colliders_->size(); ++i)
            sweep_.push_back({0, 0, 0, 0, static_cast<uint32_t>(i), nullptr});
        sweptColliders_ = *colliders_;
        sweepAlongY_ = alongY;
    }
    for (SweepEntry& e : sweep_) {
        // A collider made where a destroyed one was may have another owner.
        e.owner = owners_[e.index];
        const Box& box = boxes_[e.index];
        e.start = alongY ? box.min.y : box.min.x;
        e.end = alongY ? box.max.y : box.max.x;
        e.low = alongY ? box.min.x : box.min.y;
        e.high = alongY ? box.max.x : box.max.y;
        // A NaN never overlaps anything; sorted last it stays out of every sweep.
        if (std::isnan(e.start) || std::isnan(e.end) || std::isnan(e.low + e.high))
            e.start = e.end = NAN;
    }
    auto before = [](const SweepEntry& a, const SweepEntry& b) {
        const bool aNan = std::isnan(a.start), bNan = std::isnan(b.start);
        if (aNan || bNan) return !aNan && bNan ? true : (aNan && bNan && a.index < b.index);
        return a.start < b.start || (a.start == b.start && a.index < b.index);
    };
    bool sorted = false;
    if (reuse) {
        // Gives up for a full sort once the boxes have moved too far.
        size_t budget = 8 * sweep_.size() + 64;
        sorted = true;
        for (size_t k = 1; k < sweep_.size() && sorted; ++k) {
            for (size_t m = k; m > 0 && before(sweep_[m], sweep_[m - 1]); --m) {
                std::swap(sweep_[m], sweep_[m - 1]);
                if (--budget == 0) {
                    sorted = false;
                    break;
                }
            }
        }
    }
    if (!sorted) std::sort(sweep_.begin(), sweep_.end(), before);
    // Every candidate is written and kept only when it overlaps: whether a neighbour on the sweep
    // axis meets on the other is a coin toss the branch predictor loses.
    size_t count = 0;
    const size_t n = sweep_.size();
    const SweepEntry* entries = sweep_.data();
    for (size_t k = 0; k < n; ++k) {
        // Room for every later entry, so the inner loop writes through a plain pointer.
        if (candidates_.size() - count < n - k)
            candidates_.resize(std::max(2 * candidates_.size(), count + n - k));
        uint64_t* out = candidates_.data();
        const SweepEntry a = entries[k];
        for (size_t m = k + 1; m < n && entries[m].start < a.end; ++m) {
            const SweepEntry& b = entries[m];
            const bool hit = (a.owner != b.owner) & (a.low < b.high) & (b.low < a.high) &
                             (a.start < b.end) & (b.start < a.end);
            out[count] = uint64_t{std::min(a.index, b.index)} << 32 | std::max(a.index, b.index);
            count += hit;
        }
    }
    // Scene order of the pairs, as a check of every pair in turn would meet them: counted out by
    // the lower index, then each index's few pairs put in order.
    pairsPerLow_.assign(n + 1, 0);
    for (size_t t = 0; t < count; ++t) ++pairsPerLow_[(candidates_[t] >> 32) + 1];
    for (size_t i = 1; i <= n; ++i) pairsPerLow_[i] += pairsPerLow_[i - 1];
    found_.resize(count);
    for (size_t t = 0; t < count; ++t)
        found_[pairsPerLow_[candidates_[t] >> 32]++] = candidates_[t];
    for (size_t t = 1; t < count; ++t) {
        const uint64_t pair = found_[t];
        size_t m = t;
        for (; m > 0 && pair < found_[m - 1]; --m) found_[m] = found_[m - 1];
        found_[m] = pair;
    }
}

}  // namespace engine
