/*
 * Asks the C library for the character set of the environment's locale, and judges by the
 * variables' text only when that locale cannot be loaded.
 */
#include "platform/terminal/locale_utf8.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/helpers.h"

namespace nuv {

bool LocaleNameIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value == nullptr || *value == '\0') continue;
    // The first set value settles it: LC_ALL=C gives false even with LANG=en_US.UTF-8.
    const std::string name = UpperCase(value);
    return name.find("UTF-8") != std::string::npos || name.find("UTF8") != std::string::npos;
  }
  return false;
}

bool LocaleIsUtf8() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    return LocaleNameIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  }
  // Copied into a string first, because the library's text may not outlive freelocale.
  const std::string codeset = UpperCase(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return codeset == "UTF-8" || codeset == "UTF8";
}

}  // namespace nuv
