/*
 * Judges the terminal by the text the caller passes in; nothing here reads the environment itself.
 */
#include "platform/terminal/terminal_environment.h"

#include <string_view>

namespace nuv {
namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool TermCanAddressCursor(const char* term) { return Set(term) && std::string_view(term) != "dumb"; }

std::string TermRefusal(const char* term) {
  // Set is asked before the std::string is built, which must not get a null: dumb gives TERM=dumb,
  // null or empty gives the other wording.
  const std::string name = Set(term) ? "TERM=" + std::string(term) : std::string("TERM is not set");
  return "nuv: the terminal (" + name + ") cannot show the full screen; use a terminal such as xterm";
}

TerminalForm FormFromEnvironment(const char* colorTerm, const char* noColor) {
  TerminalForm form;
  const std::string_view colours = Set(colorTerm) ? colorTerm : "";
  form.trueColour = colours == "truecolor" || colours == "24bit";
  form.greyOnly = Set(noColor);
  return form;
}

}  // namespace nuv
