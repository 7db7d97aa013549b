#pragma once
// Keys, each with the store positions that carry it in store order, kept in
// key order in two flat lists: the rows, and the positions of every row one
// row after another. A change moves the tail of a list (a few thousand
// entries at most). Built whole after a load, it takes one pass over the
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
  // take(key, position) for every key of every record in store order. Each
  // key met is looked up once, in an open-addressed table of the distinct
  // keys in the order first met; the keys met are noted by their number
  // there, so that putting the positions in place needs no second lookup.
  // Only the distinct keys are sorted.
  template <class HashOf, class ForEachKey>
  void Build(HashOf hashOf, ForEachKey forEachKey) {
    Clear();
    // A slot is four bytes, so that the table of a full book's calls fits
    // the nearest cache: sixteen bits of the hash, and the key's number
    // among the distinct plus one (0: empty). A book has fewer distinct keys
    // than store positions, and those fit sixteen bits.
    struct Slot {
      uint16_t hash = 0;
      uint16_t key = 0;
    };
    struct Met {
      uint16_t key;  // its number among the distinct
      int16_t position;
    };
    std::vector<Key> keys;
    std::vector<uint32_t> hashes;
    std::vector<int32_t> counts;
    std::vector<Met> met;
    // At most half full, doubling as the distinct keys come: sized to them
    // rather than to the keys met, it stays in the nearer caches.
    std::vector<Slot> table(64);
    // Probes start at the hash's low bits; the slot keeps sixteen bits above them.
    auto freeSlotFor = [&table](uint32_t hash) {
      const std::size_t mask = table.size() - 1;
      std::size_t slot = hash & mask;
      while (table[slot].key != 0) slot = (slot + 1) & mask;
      return slot;
    };
    forEachKey([&](const Key& key, int16_t position) {
      const auto hash = static_cast<uint32_t>(hashOf(key));
      const auto tag = static_cast<uint16_t>(hash >> 16);
      const std::size_t mask = table.size() - 1;
      std::size_t slot = hash & mask;
      for (; table[slot].key != 0; slot = (slot + 1) & mask) {
        const Slot& there = table[slot];
        if (there.hash == tag && keys[there.key - 1u] == key) break;
      }
      if (table[slot].key == 0) {
        if (2 * (keys.size() + 1) > table.size()) {
          std::vector<Slot> old(table.size() * 2);
          old.swap(table);
          for (std::size_t number = 0; number < keys.size(); ++number)
            table[freeSlotFor(hashes[number])] = Slot{static_cast<uint16_t>(hashes[number] >> 16),
                                                      static_cast<uint16_t>(number + 1)};
          slot = freeSlotFor(hash);
        }
        keys.push_back(key);
        hashes.push_back(hash);
        table[slot] = Slot{tag, static_cast<uint16_t>(keys.size())};
        counts.push_back(0);
      }
      const auto number = static_cast<std::size_t>(table[slot].key - 1u);
      ++counts[number];
      met.push_back(Met{static_cast<uint16_t>(number), position});
    });
    // Sorted through each key's order value with its number, two numbers
    // compared in place.
    std::vector<std::pair<uint64_t, uint64_t>> sortable;
    sortable.reserve(keys.size());
    for (std::size_t number = 0; number < keys.size(); ++number)
      sortable.push_back(SortValue(keys[number].Order(), number));
    std::sort(sortable.begin(), sortable.end());
    rows_.reserve(keys.size());
    int32_t first = 0;
    for (const auto& [order, numberBits] : sortable) {
      int32_t& count = counts[static_cast<std::size_t>(numberBits & 0xFFFFFFFFu)];
      rows_.push_back(Row{keys[static_cast<std::size_t>(numberBits & 0xFFFFFFFFu)], first, count});
      first += count;
      count = rows_.back().first;  // from here on, the key's next free place
    }
    positions_.resize(static_cast<std::size_t>(first));
    for (const Met& m : met) positions_[static_cast<std::size_t>(counts[m.key]++)] = m.position;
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
