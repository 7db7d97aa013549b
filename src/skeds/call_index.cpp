#include "skeds/call_index.h"

#include "platform/files.h"

namespace nuv {
namespace {

// Entries beyond this text are never taken as an insertion point, so they
// gather at the end of the list.
constexpr std::string_view InsertCeiling = "ZZZZ";

}  // namespace

bool CallIndex::IndexLoad() {
  auto reader = OpenForReading(IndexFileName, "IndexLoad");
  if (!reader) return false;
  entries_.clear();
  while (!reader->AtEnd()) entries_.emplace_back(reader->ReadLineView(LineLimit));
  reader->Close();
  return true;
}

void CallIndex::IndexSave() const {
  TextWriter writer = CreateAnew(IndexFileName, "IndexSave");
  for (const Text<11>& call : entries_) writer.WriteLine(call);
  writer.Close();
}

int CallIndex::IndexFind(std::string_view call) const {
  int found = 0;
  for (int p = 1; p <= Count(); ++p)
    if (entries_[static_cast<std::size_t>(p - 1)] == call) found = p;
  return found;
}

void CallIndex::IndexInsert(std::string_view call) {
  // Compared as stored, so an overlong call cannot slip in twice.
  Text<11> entry(call);
  if (IndexFind(entry) == 0) {
    // The smallest entry above the call (the last of equal ones), ignoring
    // entries above the ceiling.
    std::size_t at = entries_.size();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Text<11>& e = entries_[i];
      if (e > entry && std::string_view(e) <= InsertCeiling && (at == entries_.size() || e <= entries_[at])) at = i;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), entry);
  }
  IndexSave();
}

void CallIndex::IndexDelete(std::string_view call) {
  if (int p = IndexFind(Text<11>(call)); p > 0) entries_.erase(entries_.begin() + (p - 1));
  IndexSave();
}

std::string CallIndex::IndexAt(int position) const {
  if (position < 1 || position > Count()) return {};
  return entries_[static_cast<std::size_t>(position - 1)].str();
}

}  // namespace nuv
