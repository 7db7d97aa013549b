#include "skeds/sked_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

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

// Up to the stamp, a record lies in memory as its packed form (each text its
// length byte and then its full width, zeros after the text): it is packed
// with one copy. The checks keep the two in step.
static_assert(std::is_standard_layout_v<SkedRecord> && std::is_trivially_copyable_v<SkedRecord>);
static_assert(Text<11>::LaidOutPacked() && Text<4>::LaidOutPacked() && Text<25>::LaidOutPacked());
static_assert(offsetof(SkedRecord, callA) == CallAAt && offsetof(SkedRecord, callB) == CallBAt &&
              offsetof(SkedRecord, month) == MonthAt && offsetof(SkedRecord, day) == DayAt &&
              offsetof(SkedRecord, hour) == HourAt && offsetof(SkedRecord, minute) == MinuteAt &&
              offsetof(SkedRecord, freq) == FreqAt && offsetof(SkedRecord, passA) == PassAAt &&
              offsetof(SkedRecord, passB) == PassBAt && offsetof(SkedRecord, notes) == NotesAt &&
              NotesAt + sizeof(SkedRecord::notes) == StampAt);

void Pack(uint8_t* at, const SkedRecord& r) {
  std::memcpy(at, &r, StampAt);
  uint32_t stamp = static_cast<uint32_t>(r.stamp);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at + StampAt, &stamp, sizeof stamp);  // low byte first, as below
  } else {
    for (std::size_t i = 0; i < 4; ++i) at[StampAt + i] = static_cast<uint8_t>(stamp >> (8 * i));
  }
}

// Into the caller's record: whole-store scans read every record, and copy
// each text at its full width without looking at its length.
void Unpack(const uint8_t* at, SkedRecord& r) {
  r.callA.FromPacked(at + CallAAt);
  r.callB.FromPacked(at + CallBAt);
  r.month = at[MonthAt];
  r.day = at[DayAt];
  r.hour = at[HourAt];
  r.minute = at[MinuteAt];
  r.freq.FromPacked(at + FreqAt);
  r.passA = static_cast<char>(at[PassAAt]);
  r.passB = static_cast<char>(at[PassBAt]);
  r.notes.FromPacked(at + NotesAt);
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
    // Not cleared: no record is read before it is written, up to the count.
    if (!bank) bank = std::make_unique_for_overwrite<Bank>();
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
  // A bank not held takes nothing; the count still moves, as it always has.
  if (auto* at = const_cast<uint8_t*>(At(count_))) Pack(at, record);
  ++count_;
  IndexAdd(count_ - 1);
  return true;
}

namespace {

SkedStore::CallKey CallKeyOf(std::string_view call) {
  SkedStore::CallKey key;
  const std::size_t size = std::min(call.size(), key.bytes.size() - 1);
  if (size > 0) std::memcpy(key.bytes.data(), call.data(), size);
  key.bytes[key.bytes.size() - 1] = static_cast<unsigned char>(size);
  return key;
}

// The same key from a packed call (its length byte, then eleven bytes with
// zeros after the text), read as two words rather than byte by byte: the
// index build makes one for every call of the book.
SkedStore::CallKey CallKeyOfPacked(const uint8_t* field) {
  static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
  uint64_t high = 0;
  uint32_t low = 0;
  std::memcpy(&high, field + 1, sizeof high);
  std::memcpy(&low, field + 1 + sizeof high, sizeof low);  // the last word's fourth byte is the length's place
  if constexpr (std::endian::native == std::endian::little) low = (low & 0x00FFFFFFu) | uint32_t{field[0]} << 24;
  else low = (low & 0xFFFFFF00u) | field[0];
  SkedStore::CallKey key;
  std::memcpy(key.bytes.data(), &high, sizeof high);
  std::memcpy(key.bytes.data() + sizeof high, &low, sizeof low);
  return key;
}

// Every bit of the word stirred into the low ones, which pick the slot.
uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDu;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53u;
  return x ^ (x >> 33);
}
uint64_t HashOfCall(const SkedStore::CallKey& key) {
  uint64_t first = 0;
  uint32_t last = 0;
  std::memcpy(&first, key.bytes.data(), sizeof first);
  std::memcpy(&last, key.bytes.data() + sizeof first, sizeof last);
  // Every bit of both words counts: calls often differ in their fifth or sixth byte only.
  return Mix(first ^ uint64_t{last} * 0x9E3779B97F4A7C15u);
}


}  // namespace

void SkedStore::IndexIfDue() const {
  if (!indexDue_) return;
  indexDue_ = false;
  IndexBuild();
}

void SkedStore::IndexBuild() const {
  const auto records = [this](auto take) {
    for (int n = 0; n < count_; ++n) {
      if (const uint8_t* at = At(n)) take(at, static_cast<int16_t>(n));
    }
  };
  calls_.Build([](const CallKey& key) { return HashOfCall(key); }, [&](auto take) {
    records([&](const uint8_t* at, int16_t position) {
      const CallKey a = CallKeyOfPacked(at + CallAAt);
      const CallKey b = CallKeyOfPacked(at + CallBAt);
      take(a, position);
      if (!(b == a)) take(b, position);
    });
  });
  byFreqDate_.Build([](DateKey key) { return Mix(key.value); }, [&](auto take) {
    records([&](const uint8_t* at, int16_t position) { take(FreqDateKeyOf(at), position); });
  });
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
  if (indexDue_) return;
  // Every later record moved down one place.
  calls_.CloseGap(static_cast<int16_t>(position));
  byFreqDate_.CloseGap(static_cast<int16_t>(position));
}

void SkedStore::StoreTruncate(int count) {
  if (count < 0 || count >= count_) return;
  count_ = static_cast<int16_t>(count);
  // Most truncations cut many records (a load starts by clearing the book):
  // one build over what stays is cheaper than dropping them one by one.
  IndexLater();
}

std::span<const int16_t> SkedStore::PositionsOf(std::string_view call) const {
  if (call.size() >= CallKey{}.bytes.size()) return {};  // longer than any stored call
  IndexIfDue();
  return calls_.Find(CallKeyOf(call));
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
  const bool passed = at[PassAAt] != 0 || at[PassBAt] != 0;
  return {at[MonthAt], at[DayAt], at[HourAt], at[MinuteAt], passed ? SkedHappened::Passed : SkedHappened::NotYet};
}

SkedStore::DateKey SkedStore::FreqDateKey(const uint8_t* packedFreq, int month, int day) {
  uint64_t key = 0;
  for (std::size_t i = 0; i < 5; ++i) key = key << 8 | packedFreq[i];
  return {key << 16 | static_cast<uint64_t>(month) << 8 | static_cast<uint64_t>(day)};
}

SkedStore::DateKey SkedStore::FreqDateKeyOf(const uint8_t* at) {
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
  IndexIfDue();
  const auto end = byFreqDate_.UpperBound(FreqDateKey(packed.data(), month, lastDay));
  for (auto row = byFreqDate_.LowerBound(FreqDateKey(packed.data(), month, firstDay)); row != end; ++row) {
    const auto positions = byFreqDate_.PositionsOf(*row);
    out.insert(out.end(), positions.begin(), positions.end());
  }
}

void SkedStore::IndexAdd(int position) {
  if (indexDue_) return;
  const uint8_t* at = At(position);
  if (!at) return;
  const auto p = static_cast<int16_t>(position);
  byFreqDate_.Add(FreqDateKeyOf(at), p);
  calls_.Add(CallKeyOf(PackedText(at + CallAAt)), p);
  calls_.Add(CallKeyOf(PackedText(at + CallBAt)), p);  // a second time for the same call is nothing
}

void SkedStore::IndexDrop(int position) {
  if (indexDue_) return;
  const uint8_t* at = At(position);
  if (!at) return;
  const auto p = static_cast<int16_t>(position);
  calls_.Drop(CallKeyOf(PackedText(at + CallAAt)), p);
  calls_.Drop(CallKeyOf(PackedText(at + CallBAt)), p);
  byFreqDate_.Drop(FreqDateKeyOf(at), p);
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
