#pragma once
// Keyboards of a test's own over the headless machine's keys, so that the test
// can look at the screen each time the program asks for a key.
#include <vector>

#include "platform/devices.h"
#include "platform/headless/headless_platform.h"

namespace nuv::test {

// Every call goes to the machine; a test keyboard overrides the calls it watches.
class MachineKeyboard : public Keyboard {
 public:
  explicit MachineKeyboard(HeadlessPlatform& machine) : machine_(machine) {}
  KeyPress ReadKey() override { return machine_.ReadKey(); }
  bool KeyWaiting() override { return machine_.KeyWaiting(); }
  bool WaitForKey(int milliseconds) override { return machine_.WaitForKey(milliseconds); }
  void DiscardKeys() override { machine_.DiscardKeys(); }
  bool CtrlHeld() override { return machine_.CtrlHeld(); }

 protected:
  HeadlessPlatform& machine() { return machine_; }

 private:
  HeadlessPlatform& machine_;
};

// Keeps a picture of the screen every time a key is read, so that a test can
// read what a dialog showed.
class PictureKeyboard : public MachineKeyboard {
 public:
  using MachineKeyboard::MachineKeyboard;
  KeyPress ReadKey() override {
    pictures.push_back(machine().platform().video);
    return MachineKeyboard::ReadKey();
  }

  std::vector<VideoMemory> pictures;
};

}  // namespace nuv::test
