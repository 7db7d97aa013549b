#include "platform/terminal/locale_utf8.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace nuv {
namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

bool LocaleNameIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value == nullptr || *value == '\0') continue;
    const std::string name = Upper(value);
    return name.find("UTF-8") != std::string::npos || name.find("UTF8") != std::string::npos;
  }
  return false;
}

bool LocaleIsUtf8() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    return LocaleNameIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  }
  const std::string codeset = Upper(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return codeset == "UTF-8" || codeset == "UTF8";
}

}  // namespace nuv
