#include "utilities/local_file_name.h"

#include "screen/dialogs.h"

namespace nuv {

bool IsLocalFileName(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

void NotLocalFileNotice(Console& console) {
  ConfirmDialog(console, "Only files in this folder: no / or ..", "Please press <Esc>.");
}

}  // namespace nuv
