#pragma once
// Keys, each with the store positions that carry it in store order, kept in
// key order in two flat lists: the rows, and the positions of every row one
// row after another. A change moves the tail of a list (a few thousand
// entries at most). Built whole after a load: every key met with its
// position, sorted, then grouped.
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace nuv {

// Key: copyable, with == and <.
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
  // take(key, position) for every key of every record in store order.
  template <class ForEachKey>
  void Build(ForEachKey forEachKey) {
    Clear();
    std::vector<std::pair<Key, int16_t>> met;
    forEachKey([&met](const Key& key, int16_t position) { met.emplace_back(key, position); });
    // By key, then by position: each key's positions in store order.
    std::sort(met.begin(), met.end());
    positions_.reserve(met.size());
    for (const auto& [key, position] : met) {
      if (rows_.empty() || !(rows_.back().key == key))
        rows_.push_back(Row{key, static_cast<int32_t>(positions_.size()), 0});
      positions_.push_back(position);
      ++rows_.back().count;
    }
  }

 private:
  Rows rows_;
  std::vector<int16_t> positions_;
};

}  // namespace nuv
