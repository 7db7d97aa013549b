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
  // take(key, position) for every key of every record in store order, at
  // most `keys` times, and is called twice: once to count the positions of
  // each distinct key, once to put them in place. An open-addressed table
  // finds each key's row, so only the distinct keys are sorted, and nothing
  // is held per key met.
  template <class HashOf, class ForEachKey>
  void Build(std::size_t keys, HashOf hashOf, ForEachKey forEachKey) {
    Clear();
    const std::size_t slots = std::bit_ceil(keys * 2 + 2);
    std::vector<int32_t> table(slots, -1);
    auto rowOf = [&](const Key& key) -> int32_t& {
      std::size_t slot = hashOf(key) & (slots - 1);
      while (table[slot] >= 0 && !(rows_[static_cast<std::size_t>(table[slot])].key == key))
        slot = (slot + 1) & (slots - 1);
      return table[slot];
    };
    forEachKey([&](const Key& key, int16_t) {
      int32_t& row = rowOf(key);
      if (row < 0) {
        row = static_cast<int32_t>(rows_.size());
        rows_.push_back(Row{key, 0, 0});
      }
      ++rows_[static_cast<std::size_t>(row)].count;
    });
    // Sorted through a copy of each key's order value beside its row, so that
    // the sort compares numbers in place rather than following indexes.
    std::vector<std::pair<decltype(Key{}.Order()), int32_t>> sortable(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) sortable[r] = {rows_[r].key.Order(), static_cast<int32_t>(r)};
    std::sort(sortable.begin(), sortable.end());
    std::vector<int32_t> order(rows_.size());
    for (std::size_t r = 0; r < order.size(); ++r) order[r] = sortable[r].second;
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
  Rows rows_;
  std::vector<int16_t> positions_;
};

}  // namespace nuv
