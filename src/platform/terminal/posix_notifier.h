#pragma once
// The desktop notice: "notify-send", run directly (never through a shell)
// with fixed options, when a desktop session is there, that is when the
// session bus is named (DBUS_SESSION_BUS_ADDRESS) and the program is on the
// PATH. Over SSH or on a console there is none, and nothing is run.
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace nuv {

class PosixNotifier final : public Notifier {
 public:
  // `searchPath` as for the printer; `sessionBus` the bus address, "" for none.
  PosixNotifier(const std::string& searchPath, std::string_view sessionBus);
  // Starts notify-send and returns at once; it is not waited for.
  void Notify(std::string_view summary, std::string_view body) override;
  // The program run, "" when there is no desktop session.
  const std::string& program() const { return program_; }

 private:
  std::string program_;
};

// The arguments notify-send is run with: the texts come from the book, so
// they are handed over as UTF-8, after "--" (so no option can be made of
// them), the body with its markup characters written as entities.
std::vector<std::string> NotifyArguments(std::string_view summary, std::string_view body);

// The real one: PATH and DBUS_SESSION_BUS_ADDRESS of the environment.
PosixNotifier EnvironmentNotifier();

}  // namespace nuv
