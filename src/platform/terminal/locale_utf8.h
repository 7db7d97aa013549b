#pragma once
// Whether the terminal takes UTF-8: the locale's character set when the locale
// can be loaded, else what its name says (a UTF-8 locale that is not installed
// still means a UTF-8 terminal).
namespace nuv {

// The first non-empty one of LC_ALL, LC_CTYPE and LANG decides; true when it
// names UTF-8 ("C.UTF-8", "en_US.utf8"). Null or empty values are unset.
bool LocaleNameIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// From the environment of the process.
bool LocaleIsUtf8();

}  // namespace nuv
