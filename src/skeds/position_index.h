#pragma once
// Keys, each with the store positions that carry it in store order, kept in
// key order in two flat lists: the rows, and the positions of every row one
// row after another. A change moves the tail of a list (a few thousand
// entries at most). Built whole after a load, it takes two passes over the
// records and a sort of the distinct keys, and no allocation per key.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace nuv {

// Key: copyable, with == and <, and Order(): a value that sorts as the key does.
template <class Key>
class PositionIndex {
 public:
  struct Row {
    Key key{};
    int32_t first = 0;  // where its positions begin in the list of positions
    int32_t count = 0;
  };
  using Rows = std::vector<Row>;

  const Rows& rows() const { return rows_; }
  std::span<const int16_t> PositionsOf(const Row& row) const {
    return {positions_.data() + row.first, static_cast<std::size_t>(row.count)};
  }
  std::span<const int16_t> Find(const Key& key) const {
    auto row = LowerBound(key);
    if (row == rows_.end() || !(row->key == key)) return {};
    return PositionsOf(*row);
  }
  typename Rows::const_iterator LowerBound(const Key& key) const {
    return std::lower_bound(rows_.begin(), rows_.end(), key, [](const Row& r, const Key& k) { return r.key < k; });
  }
  typename Rows::const_iterator UpperBound(const Key& key) const {
    return std::upper_bound(rows_.begin(), rows_.end(), key, [](const Key& k, const Row& r) { return k < r.key; });
  }

  void Clear() {
    rows_.clear();
    positions_.clear();
  }

  // Puts the position under the key, in store order; once only.
  void Add(const Key& key, int16_t position) {
    auto at = static_cast<std::size_t>(LowerBound(key) - rows_.begin());
    if (at == rows_.size() || !(rows_[at].key == key)) {
      const auto first = static_cast<int32_t>(at == rows_.size() ? positions_.size() : rows_[at].first);
      rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), Row{key, first, 0});
    }
    Row& row = rows_[at];
    auto begin = positions_.begin() + row.first;
    auto place = std::lower_bound(begin, begin + row.count, position);
    if (place != begin + row.count && *place == position) return;
    positions_.insert(place, position);
    ++row.count;
    for (std::size_t later = at + 1; later < rows_.size(); ++later) ++rows_[later].first;
  }

  // Takes the position from under the key; a row left empty goes.
  void Drop(const Key& key, int16_t position) {
    auto at = static_cast<std::size_t>(LowerBound(key) - rows_.begin());
    if (at == rows_.size() || !(rows_[at].key == key)) return;
    Row& row = rows_[at];
    auto begin = positions_.begin() + row.first;
    auto place = std::lower_bound(begin, begin + row.count, position);
    if (place == begin + row.count || *place != position) return;
    positions_.erase(place);
    for (std::size_t later = at + 1; later < rows_.size(); ++later) --rows_[later].first;
    if (--row.count == 0) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
  }

  // Every position past `position` moves down one, as the records do when
  // the gap it left is closed (its own entries dropped first).
  void CloseGap(int16_t position) {
    for (int16_t& p : positions_)
      if (p > position) --p;
  }

  // The whole index anew, replacing what it held. `forEachKey(take)` calls
  // take(key, position) for every key of every record in store order, and
  // is called twice: once to count the positions of each distinct key, once
  // to put them in place. An open-addressed table holds each distinct key
  // with its count, then its next free place among the positions, so that a
  // key met costs one look into the table; only the distinct keys are sorted.
  template <class HashOf, class ForEachKey>
  void Build(HashOf hashOf, ForEachKey forEachKey) {
    Clear();
    struct Entry {
      Key key{};
      int32_t value = -1;  // -1: empty; the count, then the next free place
    };
    // The table doubles as the distinct keys come, at most half full: sized
    // to them rather than to the keys met, it stays in the nearer caches.
    std::vector<Entry> table(64);
    std::size_t used = 0;
    auto slotOf = [&table, &hashOf](const Key& key) {
      const std::size_t mask = table.size() - 1;
      std::size_t slot = hashOf(key) & mask;
      while (table[slot].value >= 0 && !(table[slot].key == key)) slot = (slot + 1) & mask;
      return slot;
    };
    forEachKey([&](const Key& key, int16_t) {
      std::size_t slot = slotOf(key);
      if (table[slot].value < 0) {
        if (2 * (used + 1) > table.size()) {
          std::vector<Entry> old(table.size() * 2);
          old.swap(table);
          for (const Entry& entry : old)
            if (entry.value >= 0) table[slotOf(entry.key)] = entry;
          slot = slotOf(key);
        }
        table[slot] = Entry{key, 0};
        ++used;
      }
      ++table[slot].value;
    });
    // Sorted through each key's order value with its slot, two numbers
    // compared in place.
    std::vector<std::pair<uint64_t, uint64_t>> sortable;
    sortable.reserve(used);
    for (std::size_t slot = 0; slot < table.size(); ++slot)
      if (table[slot].value >= 0) sortable.push_back(SortValue(table[slot].key.Order(), slot));
    std::sort(sortable.begin(), sortable.end());
    rows_.reserve(used);
    int32_t first = 0;
    for (const auto& [order, slotBits] : sortable) {
      Entry& entry = table[static_cast<std::size_t>(slotBits & 0xFFFFFFFFu)];
      rows_.push_back(Row{entry.key, first, entry.value});
      entry.value = first;
      first += rows_.back().count;
    }
    positions_.resize(static_cast<std::size_t>(first));
    forEachKey([&](const Key& key, int16_t position) {
      positions_[static_cast<std::size_t>(table[slotOf(key)].value++)] = position;
    });
  }

 private:
  // A key's order and its slot as two numbers that sort as the key does; the
  // slot is in the low half of the second.
  static std::pair<uint64_t, uint64_t> SortValue(uint64_t order, std::size_t slot) { return {order, slot}; }
  static std::pair<uint64_t, uint64_t> SortValue(std::pair<uint64_t, uint32_t> order, std::size_t slot) {
    return {order.first, uint64_t{order.second} << 32 | slot};
  }

  Rows rows_;
  std::vector<int16_t> positions_;
};

}  // namespace nuv
