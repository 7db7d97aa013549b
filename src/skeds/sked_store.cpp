#include "skeds/sked_store.h"

#include <algorithm>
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
  std::memcpy(at + 1, text.str().data(), text.size());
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

void SkedStore::StoreGet(int position, SkedRecord& record) const {
  if (position < 0 || position >= StoreCapacity) return;
  const auto& bank = banks_[static_cast<std::size_t>(position / RecordsPerBank)];
  if (!bank) return;
  Unpack(bank->data() + static_cast<std::size_t>(position % RecordsPerBank) * RecordBytes, record);
}

void SkedStore::StorePut(int position, const SkedRecord& record) {
  if (position < 0 || position >= StoreCapacity) return;
  auto& bank = banks_[static_cast<std::size_t>(position / RecordsPerBank)];
  if (!bank) return;
  Pack(bank->data() + static_cast<std::size_t>(position % RecordsPerBank) * RecordBytes, record);
}

bool SkedStore::StoreAppend(const SkedRecord& record) {
  if (skedCount < 0 || skedCount >= StoreCapacity) return false;
  StorePut(skedCount, record);
  ++skedCount;
  return true;
}

void SkedStore::StoreRemoveAt(int position) {
  if (position < 0 || position >= skedCount) return;
  int last = std::min<int>(skedCount, StoreCapacity);
  SkedRecord record;
  for (int n = position + 1; n < last; ++n) {
    StoreGet(n, record);
    StorePut(n - 1, record);
  }
  --skedCount;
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
