/*
 * Tells the operator a name was refused, ignoring the dialog's answer.
 */
#include "utilities/local_file_name.h"

#include "screen/dialogs.h"

namespace nuv {

void NotLocalFileNotice(Console& console) {
  ConfirmDialog(console, "Only files in this folder: no / or ..", "Please press <Esc>.");
}

}  // namespace nuv
