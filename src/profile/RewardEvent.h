#pragma once
// A list of callbacks raised together, for the daily reward keeper's events. A subscriber keeps
// the id Add returns and removes itself with it before it goes away.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vornix {

template <class... Args>
class RewardEvent {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        entries_.push_back({++lastId_, std::move(callback)});
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    // A callback may add or remove subscribers; those removed meanwhile are not called.
    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            const bool still = std::any_of(entries_.begin(), entries_.end(),
                                           [&](const Entry& x) { return x.id == e.id; });
            if (still) e.callback(args...);
        }
    }
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace vornix
