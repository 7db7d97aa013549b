/*
 * Walks the list from left to right, asking the file system afresh on each call.
 */
#include "platform/terminal/search_path.h"

#include <sys/stat.h>
#include <unistd.h>

namespace nuv {

std::string FindInSearchPath(const std::string& searchPath, std::string_view name) {
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    const std::string folder = searchPath.substr(start, end - start);
    // After the last folder this is size() + 1, which ends the loop.
    start = end + 1;
    if (folder.empty() || folder[0] != '/') continue;
    const std::string path = folder + "/" + std::string(name);
    struct stat st {};
    // A directory can pass X_OK too, hence S_ISREG; stat follows symbolic links.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

}  // namespace nuv
