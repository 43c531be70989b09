#pragma once
// An ordered table from key to value, as a designer authors it: lookup by key, count, and
// iteration in the order the entries were written. Small tables, so a lookup is a plain scan.
#include <utility>
#include <vector>

namespace engine {

template <class Key, class Value>
class KeyedTable {
public:
    using Entry = std::pair<Key, Value>;

    // Appends an entry; false (and nothing changes) when the key is taken.
    bool Add(Key key, Value value) {
        if (Find(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Null when the key is not in the table.
    const Value* Find(const Key& key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    // The first authored entry; the table must not be empty.
    const Entry& First() const { return entries_.front(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
