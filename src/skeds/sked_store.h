#pragma once
// The book in memory: up to 5,000 records in five banks of 65,000 bytes, in
// file order, addressed from 0. Records are copied whole in and out; nothing
// outside refers to a record in place. Beside it the text-line store of the
// directory sort.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"
#include "platform/devices.h"
#include "skeds/position_index.h"
#include "skeds/sked_record.h"

namespace nuv {

inline constexpr int RecordBytes = 65;
inline constexpr int RecordsPerBank = 1000;
inline constexpr int BankCount = 5;
inline constexpr std::size_t BankBytes = RecordBytes * RecordsPerBank;  // 65,000

class SkedStore {
 public:
  explicit SkedStore(Memory& memory);

  // Makes sure all five banks are held. The free-memory test comes first for
  // every bank, held or not; on a shortfall the banks taken so far stay held.
  bool StoreAllocate();
  void StoreRelease();
  bool BankHeld(int bank) const;

  // Positions outside 0-4,999, or in a bank not held, are ignored.
  void StoreGet(int position, SkedRecord& record) const;
  void StorePut(int position, const SkedRecord& record);
  // Puts the record at skedCount() and counts it; refused (false) when the
  // store is full, so the count never runs past the records held.
  bool StoreAppend(const SkedRecord& record);
  // Many changes in a row follow (a load, a pass closing gaps): rather than
  // keep the call and date indexes up to date through each, they are built
  // anew at once at the next look into them. Every change leaves them alone
  // until then. So a load costs one build, and a start-up none before its
  // first screen.
  void IndexLater() { indexDue_ = true; }
  bool indexDue() const { return indexDue_; }
  // Builds the indexes now if they are due: what the program does once the
  // screen is up and no key is waiting, so that the first look costs nothing.
  void IndexIfDue() const;
  // Closes the gap, keeping the order of the rest; positions outside
  // 0 to skedCount() - 1 are ignored.
  void StoreRemoveAt(int position);
  // Forgets the records from `count` on (a smaller count only): what the
  // utilities that close gaps in place, and an aborted merge, end with.
  void StoreTruncate(int count);
  void StoreClear() { StoreTruncate(0); }

  // Records 0 to skedCount() - 1 are valid.
  int skedCount() const { return count_; }

  // A call of the book as an index key: its bytes, zeros after them and its
  // length last, so that keys sort as the calls do, byte by byte.
  struct CallKey {
    std::array<unsigned char, 12> bytes{};
    std::string_view call() const { return {reinterpret_cast<const char*>(bytes.data()), bytes[11]}; }
    // The bytes as two numbers, most significant first: the sort is on every
    // key of the book, so it compares two numbers rather than twelve bytes.
    std::pair<uint64_t, uint32_t> Order() const {
      uint64_t high = 0;
      uint32_t low = 0;
      std::memcpy(&high, bytes.data(), sizeof high);
      std::memcpy(&low, bytes.data() + sizeof high, sizeof low);
      if constexpr (std::endian::native == std::endian::little) return {__builtin_bswap64(high), __builtin_bswap32(low)};
      return {high, low};
    }
    friend bool operator==(const CallKey& a, const CallKey& b) {
      return std::memcmp(a.bytes.data(), b.bytes.data(), sizeof a.bytes) == 0;
    }
    friend bool operator<(const CallKey& a, const CallKey& b) { return a.Order() < b.Order(); }
  };
  using CallRow = PositionIndex<CallKey>::Row;
  // Calls of the records in use (station A or B), in byte order, each with
  // the positions of its records in store order (a record once, even when
  // both its calls are the same). Kept up to date by every change above, so
  // that browsing and filling a window never read the whole book.
  const PositionIndex<CallKey>::Rows& Calls() const {
    IndexIfDue();
    return calls_.rows();
  }
  // The positions of the call's records in store order; empty when none.
  std::span<const int16_t> PositionsOf(std::string_view call) const;
  // The record's frequency is exactly `freq`, read from its packed bytes.
  bool FreqIs(int position, std::string_view freq) const;
  // The first position from `from` on whose frequency is exactly `freq`, or
  // skedCount() when none is: a scan of the packed bytes, nothing unpacked.
  int NextWithFreq(int from, std::string_view freq) const;
  // The date and time bytes of the record, read in place.
  struct When {
    uint8_t month = 0, day = 0, hour = 0, minute = 0;
    SkedHappened happened = SkedHappened::NotYet;
  };
  When WhenOf(int position) const;
  // A second index, by frequency and date: the positions of the records whose
  // packed frequency is exactly `freq` and whose date is in one class, added
  // to `out` (unsorted across calls; each class in store order). The classes:
  // a month of 1-12 with days `firstDay` to `lastDay` of 1-31; Undated (month
  // or day 0); OddDate (month past 12 or day past 31). Lets the clash check
  // visit only the skeds near a date instead of the whole frequency.
  static constexpr int Undated = 0;
  static constexpr int OddDate = 13;
  void AddWithFreqOn(std::string_view freq, int month, int firstDay, int lastDay, std::vector<int16_t>& out) const;
  // Lines of the book past its capacity, as read: not shown, written back
  // after the records at every save so that none is ever dropped.
  std::vector<std::string> beyondCapacity;

 private:
  using Bank = std::array<uint8_t, BankBytes>;
  const uint8_t* At(int position) const;
  void IndexBuild() const;  // both indexes anew from records 0 to skedCount() - 1
  void IndexAdd(int position);
  void IndexDrop(int position);
  // Packed frequency, month and day class, as one number.
  struct DateKey {
    uint64_t value = 0;
    uint64_t Order() const { return value; }
    friend bool operator==(DateKey, DateKey) = default;
    friend bool operator<(DateKey a, DateKey b) { return a.value < b.value; }
  };
  static DateKey FreqDateKey(const uint8_t* packedFreq, int month, int day);
  static DateKey FreqDateKeyOf(const uint8_t* at);

  Memory& memory_;
  std::array<std::unique_ptr<Bank>, BankCount> banks_;
  int16_t count_ = 0;
  // The indexes are derived from the records and built at the first look
  // after IndexLater: looking is const, building is not.
  mutable bool indexDue_ = false;
  mutable PositionIndex<CallKey> calls_;
  // Packed frequency, month and day class to positions in store order.
  mutable PositionIndex<DateKey> byFreqDate_;
};

// Whole text lines of at most 80 characters, addressed from 0 (nominally
// 2,400 of them); it grows rather than lose a line of a longer directory.
class LineStore {
 public:
  static constexpr int NominalLines = 2400;
  static constexpr std::size_t LineWidth = 80;

  // "" for a line never put.
  std::string LineGet(int position) const;
  // Keeps at most 80 characters; a negative position is ignored.
  void LinePut(int position, std::string_view text);
  int LineCount() const { return static_cast<int>(lines_.size()); }
  void LineRelease();

 private:
  std::vector<Text<80>> lines_;
};

}  // namespace nuv
