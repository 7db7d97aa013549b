#pragma once
// What a book file line must be: the display form of the record, each field
// followed by a comma. Header-only, so that the fuzz targets share it.
#include <string>
#include <string_view>

#include "common/helpers.h"
#include "skeds/sked_record.h"

namespace nuv::test {

inline std::string JoinedDisplayForm(const SkedRecord& record) {
  const SkedLine l = RecordToLine(record, 0);
  std::string joined;
  for (std::string_view field : {std::string_view(l.callA), std::string_view(l.callB), std::string_view(l.month),
                                 std::string_view(l.day), std::string_view(l.time), std::string_view(l.freq),
                                 std::string_view(l.passA), std::string_view(l.passB), std::string_view(l.notes)})
    joined.append(field).append(",");
  joined += IntToText(l.stamp) + ",";
  return joined;
}

}  // namespace nuv::test
