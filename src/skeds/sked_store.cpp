#include "skeds/sked_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace nuv {
namespace {

// The packed record: each text is a length byte and its full width, the stamp
// four bytes, low byte first.
constexpr std::size_t CallAAt = 0;
constexpr std::size_t CallBAt = 12;
constexpr std::size_t MonthAt = 24;
constexpr std::size_t DayAt = 25;
constexpr std::size_t HourAt = 26;
constexpr std::size_t MinuteAt = 27;
constexpr std::size_t FreqAt = 28;
constexpr std::size_t PassAAt = 33;
constexpr std::size_t PassBAt = 34;
constexpr std::size_t NotesAt = 35;
constexpr std::size_t StampAt = 61;
static_assert(StampAt + 4 == RecordBytes);

template <std::size_t N>
void PackText(uint8_t* at, const Text<N>& text) {
  at[0] = static_cast<uint8_t>(text.size());
  std::memcpy(at + 1, text.view().data(), text.size());
  std::memset(at + 1 + text.size(), 0, N - text.size());
}

template <std::size_t N>
void UnpackText(const uint8_t* at, Text<N>& text) {
  text.assign(std::string_view(reinterpret_cast<const char*>(at + 1), at[0]));
}

void Pack(uint8_t* at, const SkedRecord& r) {
  PackText(at + CallAAt, r.callA);
  PackText(at + CallBAt, r.callB);
  at[MonthAt] = r.month;
  at[DayAt] = r.day;
  at[HourAt] = r.hour;
  at[MinuteAt] = r.minute;
  PackText(at + FreqAt, r.freq);
  at[PassAAt] = static_cast<uint8_t>(r.passA);
  at[PassBAt] = static_cast<uint8_t>(r.passB);
  PackText(at + NotesAt, r.notes);
  uint32_t stamp = static_cast<uint32_t>(r.stamp);
  for (std::size_t i = 0; i < 4; ++i) at[StampAt + i] = static_cast<uint8_t>(stamp >> (8 * i));
}

// Into the caller's record, reusing its text buffers: whole-store scans read
// every record, and this keeps them free of allocations.
void Unpack(const uint8_t* at, SkedRecord& r) {
  UnpackText(at + CallAAt, r.callA);
  UnpackText(at + CallBAt, r.callB);
  r.month = at[MonthAt];
  r.day = at[DayAt];
  r.hour = at[HourAt];
  r.minute = at[MinuteAt];
  UnpackText(at + FreqAt, r.freq);
  r.passA = static_cast<char>(at[PassAAt]);
  r.passB = static_cast<char>(at[PassBAt]);
  UnpackText(at + NotesAt, r.notes);
  uint32_t stamp = 0;
  for (std::size_t i = 0; i < 4; ++i) stamp |= uint32_t{at[StampAt + i]} << (8 * i);
  r.stamp = static_cast<int32_t>(stamp);
}

std::string_view PackedText(const uint8_t* at) {
  return {reinterpret_cast<const char*>(at + 1), at[0]};
}

}  // namespace

SkedStore::SkedStore(Memory& memory) : memory_(memory) {}

bool SkedStore::StoreAllocate() {
  for (auto& bank : banks_) {
    if (memory_.LargestFreeBlock() < BankBytes) return false;
    if (!bank) bank = std::make_unique<Bank>();
  }
  return true;
}

void SkedStore::StoreRelease() {
  for (auto& bank : banks_) bank.reset();
}

bool SkedStore::BankHeld(int bank) const {
  return bank >= 0 && bank < BankCount && banks_[static_cast<std::size_t>(bank)] != nullptr;
}

const uint8_t* SkedStore::At(int position) const {
  if (position < 0 || position >= StoreCapacity) return nullptr;
  const auto& bank = banks_[static_cast<std::size_t>(position / RecordsPerBank)];
  if (!bank) return nullptr;
  return bank->data() + static_cast<std::size_t>(position % RecordsPerBank) * RecordBytes;
}

void SkedStore::StoreGet(int position, SkedRecord& record) const {
  if (const uint8_t* at = At(position)) Unpack(at, record);
}

void SkedStore::StorePut(int position, const SkedRecord& record) {
  auto* at = const_cast<uint8_t*>(At(position));
  if (!at) return;
  const bool inUse = position < count_;
  if (inUse) IndexDrop(position);
  Pack(at, record);
  if (inUse) IndexAdd(position);
}

bool SkedStore::StoreAppend(const SkedRecord& record) {
  if (count_ < 0 || count_ >= StoreCapacity) return false;
  if (!At(count_)) {
    // A bank not held takes nothing; the count still moves, as it always has.
    ++count_;
    return true;
  }
  StorePut(count_, record);
  ++count_;
  IndexAdd(count_ - 1);
  return true;
}

bool SkedStore::StoreLoadAppend(const SkedRecord& record) {
  if (count_ < 0 || count_ >= StoreCapacity) return false;
  if (auto* at = const_cast<uint8_t*>(At(count_))) Pack(at, record);
  ++count_;
  return true;
}

namespace {

// A call of at most 15 bytes as two numbers that sort as the text does: its
// bytes from the top, zeros after them, and its length last (so that a call
// sorts before a longer one it begins).
using CallKey = std::array<uint64_t, 2>;

CallKey CallOrderKey(std::string_view call) {
  CallKey key{};
  for (std::size_t i = 0; i < 15; ++i) {
    uint64_t& half = key[i / 8];
    half = half << 8 | (i < call.size() ? static_cast<uint8_t>(call[i]) : 0u);
  }
  key[1] = key[1] << 8 | call.size();
  return key;
}

std::string CallOfOrderKey(const CallKey& key) {
  std::string call(static_cast<std::size_t>(key[1] & 0xFF), '\0');
  for (std::size_t i = 0; i < call.size(); ++i)
    call[i] = static_cast<char>(i < 8 ? key[0] >> (8 * (7 - i)) : key[1] >> (8 * (15 - i)));
  return call;
}

uint64_t Mix(uint64_t x) {
  x *= 0x9E3779B97F4A7C15u;
  return x ^ (x >> 29);
}
uint64_t HashOf(const CallKey& key) { return Mix(key[0] ^ Mix(key[1])); }
uint64_t HashOf(uint64_t key) { return Mix(key); }

// The keys met in store order, grouped: each distinct key once, with the
// positions that carry it in the order met, the groups sorted by key. An
// open-addressed table finds each key's group, so only the distinct keys
// are sorted.
template <class Key>
std::vector<std::pair<Key, std::vector<int16_t>>> GroupsByKey(const std::vector<std::pair<Key, int16_t>>& met) {
  const std::size_t slots = std::bit_ceil(met.size() * 2 + 2);
  std::vector<int32_t> table(slots, -1);
  std::vector<int32_t> groupOf(met.size());
  std::vector<std::pair<Key, std::vector<int16_t>>> groups;
  std::vector<int32_t> sizes;
  for (std::size_t i = 0; i < met.size(); ++i) {
    std::size_t slot = HashOf(met[i].first) & (slots - 1);
    while (table[slot] >= 0 && groups[static_cast<std::size_t>(table[slot])].first != met[i].first)
      slot = (slot + 1) & (slots - 1);
    if (table[slot] < 0) {
      table[slot] = static_cast<int32_t>(groups.size());
      groups.emplace_back(met[i].first, std::vector<int16_t>{});
      sizes.push_back(0);
    }
    groupOf[i] = table[slot];
    ++sizes[static_cast<std::size_t>(table[slot])];
  }
  for (std::size_t g = 0; g < groups.size(); ++g) groups[g].second.reserve(static_cast<std::size_t>(sizes[g]));
  for (std::size_t i = 0; i < met.size(); ++i)
    groups[static_cast<std::size_t>(groupOf[i])].second.push_back(met[i].second);
  std::sort(groups.begin(), groups.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  return groups;
}

}  // namespace

void SkedStore::StoreLoadEnd() {
  std::vector<std::pair<CallKey, int16_t>> calls;
  std::vector<std::pair<uint64_t, int16_t>> dates;
  calls.reserve(static_cast<std::size_t>(count_) * 2);
  dates.reserve(static_cast<std::size_t>(count_));
  for (int n = 0; n < count_; ++n) {
    const uint8_t* at = At(n);
    if (!at) continue;
    const auto position = static_cast<int16_t>(n);
    dates.emplace_back(FreqDateKeyOf(at), position);
    const std::string_view a = PackedText(at + CallAAt);
    const std::string_view b = PackedText(at + CallBAt);
    calls.emplace_back(CallOrderKey(a), position);
    if (b != a) calls.emplace_back(CallOrderKey(b), position);
  }
  calls_.clear();
  byFreqDate_.clear();
  // Sorted groups go in at the end of each map, one step each.
  for (auto& [key, positions] : GroupsByKey(calls))
    calls_.emplace_hint(calls_.end(), CallOfOrderKey(key), std::move(positions));
  for (auto& [key, positions] : GroupsByKey(dates)) byFreqDate_.emplace_hint(byFreqDate_.end(), key, std::move(positions));
}

void SkedStore::StoreRemoveAt(int position) {
  if (position < 0 || position >= count_) return;
  IndexDrop(position);
  int last = std::min<int>(count_, StoreCapacity);
  for (int n = position + 1; n < last; ++n) {
    const uint8_t* from = At(n);
    auto* to = const_cast<uint8_t*>(At(n - 1));
    if (from && to) std::memcpy(to, from, RecordBytes);
  }
  --count_;
  // Every later record moved down one place.
  for (auto& [call, positions] : calls_)
    for (auto p = std::upper_bound(positions.begin(), positions.end(), position); p != positions.end(); ++p) --*p;
  for (auto& [key, positions] : byFreqDate_)
    for (auto p = std::upper_bound(positions.begin(), positions.end(), position); p != positions.end(); ++p) --*p;
}

void SkedStore::StoreTruncate(int count) {
  if (count < 0 || count >= count_) return;
  for (int n = count_ - 1; n >= count; --n) IndexDrop(n);
  count_ = static_cast<int16_t>(count);
}

std::span<const int16_t> SkedStore::PositionsOf(std::string_view call) const {
  auto found = calls_.find(call);
  if (found == calls_.end()) return {};
  return found->second;
}

bool SkedStore::FreqIs(int position, std::string_view freq) const {
  const uint8_t* at = At(position);
  return at && PackedText(at + FreqAt) == freq;
}

int SkedStore::NextWithFreq(int from, std::string_view freq) const {
  if (freq.size() > 4) return count_;
  // The packed field as it would be stored: a length byte, the text, zeros.
  std::array<uint8_t, 5> wanted{};
  wanted[0] = static_cast<uint8_t>(freq.size());
  std::memcpy(wanted.data() + 1, freq.data(), freq.size());
  for (int n = std::max(from, 0); n < count_;) {
    const auto& bank = banks_[static_cast<std::size_t>(n / RecordsPerBank)];
    const int end = std::min<int>(count_, (n / RecordsPerBank + 1) * RecordsPerBank);
    if (!bank) {
      n = end;
      continue;
    }
    const uint8_t* at = bank->data() + static_cast<std::size_t>(n % RecordsPerBank) * RecordBytes + FreqAt;
    for (; n < end; ++n, at += RecordBytes)
      if (std::memcmp(at, wanted.data(), wanted.size()) == 0) return n;
  }
  return count_;
}

SkedStore::When SkedStore::WhenOf(int position) const {
  const uint8_t* at = At(position);
  if (!at) return {};
  return {at[MonthAt], at[DayAt], at[HourAt], at[MinuteAt]};
}

uint64_t SkedStore::FreqDateKey(const uint8_t* packedFreq, int month, int day) {
  uint64_t key = 0;
  for (std::size_t i = 0; i < 5; ++i) key = key << 8 | packedFreq[i];
  return key << 16 | static_cast<uint64_t>(month) << 8 | static_cast<uint64_t>(day);
}

uint64_t SkedStore::FreqDateKeyOf(const uint8_t* at) {
  int month = at[MonthAt];
  int day = at[DayAt];
  if (month == 0 || day == 0) month = day = Undated;
  else if (month > 12 || day > 31) month = day = OddDate;
  return FreqDateKey(at + FreqAt, month, day);
}

void SkedStore::AddWithFreqOn(std::string_view freq, int month, int firstDay, int lastDay,
                              std::vector<int16_t>& out) const {
  if (freq.size() > 4 || month < 0 || month > OddDate) return;
  std::array<uint8_t, 5> packed{};
  packed[0] = static_cast<uint8_t>(freq.size());
  std::memcpy(packed.data() + 1, freq.data(), freq.size());
  if (month == Undated || month == OddDate) firstDay = lastDay = month;
  firstDay = std::max(firstDay, 0);
  lastDay = std::min(lastDay, 31);
  if (firstDay > lastDay) return;
  const auto end = byFreqDate_.upper_bound(FreqDateKey(packed.data(), month, lastDay));
  for (auto it = byFreqDate_.lower_bound(FreqDateKey(packed.data(), month, firstDay)); it != end; ++it)
    out.insert(out.end(), it->second.begin(), it->second.end());
}

void SkedStore::IndexAdd(int position) {
  const uint8_t* at = At(position);
  if (!at) return;
  auto& sameDate = byFreqDate_[FreqDateKeyOf(at)];
  sameDate.insert(std::lower_bound(sameDate.begin(), sameDate.end(), position), static_cast<int16_t>(position));
  const std::string_view a = PackedText(at + CallAAt);
  const std::string_view b = PackedText(at + CallBAt);
  for (std::string_view call : {a, b}) {
    auto found = calls_.find(call);
    if (found == calls_.end()) found = calls_.emplace(std::string(call), std::vector<int16_t>{}).first;
    auto& positions = found->second;
    auto p = std::lower_bound(positions.begin(), positions.end(), position);
    if (p == positions.end() || *p != position) positions.insert(p, static_cast<int16_t>(position));
    if (a == b) break;
  }
}

void SkedStore::IndexDrop(int position) {
  const uint8_t* at = At(position);
  if (!at) return;
  DropFrom(PackedText(at + CallAAt), position);
  DropFrom(PackedText(at + CallBAt), position);
  auto found = byFreqDate_.find(FreqDateKeyOf(at));
  if (found == byFreqDate_.end()) return;
  auto& sameDate = found->second;
  auto p = std::lower_bound(sameDate.begin(), sameDate.end(), position);
  if (p != sameDate.end() && *p == position) sameDate.erase(p);
  if (sameDate.empty()) byFreqDate_.erase(found);
}

void SkedStore::DropFrom(std::string_view call, int position) {
  auto found = calls_.find(call);
  if (found == calls_.end()) return;
  auto& positions = found->second;
  auto p = std::lower_bound(positions.begin(), positions.end(), position);
  if (p != positions.end() && *p == position) positions.erase(p);
  if (positions.empty()) calls_.erase(found);
}

std::string LineStore::LineGet(int position) const {
  if (position < 0 || position >= LineCount()) return {};
  return lines_[static_cast<std::size_t>(position)].str();
}

void LineStore::LinePut(int position, std::string_view text) {
  if (position < 0) return;
  auto at = static_cast<std::size_t>(position);
  if (at >= lines_.size()) lines_.resize(at + 1);
  lines_[at] = Text<80>(text);
}

void LineStore::LineRelease() { lines_ = {}; }

}  // namespace nuv
