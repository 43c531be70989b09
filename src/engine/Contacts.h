#pragma once
// Trigger contacts between box colliders: each fixed step the engine hands over the live
// colliders in scene order and gets back the pairs that began to overlap since the step before.
// A sweep and prune along the axis the boxes spread over most keeps this near linear in the
// number of boxes; every buffer is kept, so a steady step allocates nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"

namespace engine {

class Object;

class Contacts {
public:
    using ContactPair = std::pair<BoxCollider*, BoxCollider*>;

    // The pairs of `colliders` that overlap now and did not at the last step, in scene order (by
    // the lower index, then the higher). Valid until the next call.
    const std::vector<ContactPair>& Step(const std::vector<BoxCollider*>& colliders);

private:
    // Fills found_ with the overlapping pairs of the step's colliders, in scene order.
    void FindOverlaps();

    struct Pair {
        uint64_t a, b;
        auto operator<=>(const Pair&) const = default;
    };
    std::vector<Pair> overlapping_, overlappingNext_;
    const std::vector<BoxCollider*>* colliders_ = nullptr;  // this step's, during Step
    std::vector<Box> boxes_;                                // world boxes of colliders_, this step
    std::vector<uint64_t> serials_;                         // and their serials
    std::vector<const Object*> owners_;                     // and owners
    // Small and flat, so the sweep reads only consecutive entries.
    struct SweepEntry {
        float start, end;  // the box's range on the sweep axis
        float low, high;   // and on the other one
        uint32_t index;    // into the step's colliders
        const Object* owner;
    };
    std::vector<SweepEntry> sweep_;  // sorted by start, kept for the next step
    std::vector<BoxCollider*> sweptColliders_;
    bool sweepAlongY_ = false;
    std::vector<uint64_t> candidates_;   // pairs as the sweep meets them, grown, never shrunk
    std::vector<uint32_t> pairsPerLow_;  // counting sort of the pairs by their lower index
    std::vector<uint64_t> found_;        // overlapping pairs: lower index << 32 | higher
    std::vector<ContactPair> contacts_;
};

}  // namespace engine
