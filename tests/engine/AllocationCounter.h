#pragma once
// Counts what the program allocates through the global allocation functions, which
// AllocationCounter.cpp replaces for the whole test program (counting only while a counter is
// alive; one at a time).
#include <cstddef>

namespace engine::testing {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long Allocations() const;
    // The most bytes held at once since the counter started, above what was held then.
    size_t PeakBytes() const;
};

}  // namespace engine::testing
