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
  // take(key, position) for every key of every record in store order, and
  // is called twice: once to count the positions of
  // each distinct key, once to put them in place. An open-addressed table
  // finds each key's row, so only the distinct keys are sorted, and nothing
  // is held per key met.
  template <class HashOf, class ForEachKey>
  void Build(HashOf hashOf, ForEachKey forEachKey) {
    Clear();
    // The table doubles as the distinct keys come, at most half full: sized
    // to them rather than to the keys met, it stays in the nearest cache.
    std::size_t slots = 64;
    std::vector<int32_t> table(slots, -1);
    auto slotOf = [&](const Key& key) {
      std::size_t slot = hashOf(key) & (slots - 1);
      while (table[slot] >= 0 && !(rows_[static_cast<std::size_t>(table[slot])].key == key))
        slot = (slot + 1) & (slots - 1);
      return slot;
    };
    forEachKey([&](const Key& key, int16_t) {
      std::size_t slot = slotOf(key);
      if (table[slot] < 0) {
        if (2 * (rows_.size() + 1) > slots) {
          slots *= 2;
          table.assign(slots, -1);
          for (std::size_t r = 0; r < rows_.size(); ++r) table[slotOf(rows_[r].key)] = static_cast<int32_t>(r);
          slot = slotOf(key);
        }
        table[slot] = static_cast<int32_t>(rows_.size());
        rows_.push_back(Row{key, 0, 0});
      }
      ++rows_[static_cast<std::size_t>(table[slot])].count;
    });
    auto rowOf = [&](const Key& key) { return table[slotOf(key)]; };
    // Sorted through a copy of each key's order value with its row number,
    // so that the sort compares two numbers in place rather than following
    // indexes.
    std::vector<std::pair<uint64_t, uint64_t>> sortable(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) sortable[r] = SortValue(rows_[r].key.Order(), r);
    std::sort(sortable.begin(), sortable.end());
    std::vector<int32_t> order(rows_.size());
    for (std::size_t r = 0; r < order.size(); ++r) order[r] = static_cast<int32_t>(sortable[r].second & 0xFFFFFFFFu);
    // Each row's first place in the positions, in key order; while the
    // positions are put, `first` is the row's next free place.
    int32_t first = 0;
    for (int32_t r : order) {
      Row& row = rows_[static_cast<std::size_t>(r)];
      row.first = first;
      first += row.count;
    }
    positions_.resize(static_cast<std::size_t>(first));
    forEachKey([&](const Key& key, int16_t position) {
      Row& row = rows_[static_cast<std::size_t>(rowOf(key))];
      positions_[static_cast<std::size_t>(row.first++)] = position;
    });
    Rows sorted;
    sorted.reserve(rows_.size());
    for (int32_t r : order) {
      Row row = rows_[static_cast<std::size_t>(r)];
      row.first -= row.count;
      sorted.push_back(row);
    }
    rows_ = std::move(sorted);
  }

 private:
  // A key's order and its row as two numbers that sort as the key does; the
  // row is in the low half of the second.
  static std::pair<uint64_t, uint64_t> SortValue(uint64_t order, std::size_t row) { return {order, row}; }
  static std::pair<uint64_t, uint64_t> SortValue(std::pair<uint64_t, uint32_t> order, std::size_t row) {
    return {order.first, uint64_t{order.second} << 32 | row};
  }

  Rows rows_;
  std::vector<int16_t> positions_;
};

}  // namespace nuv
