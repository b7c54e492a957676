// The BULL7800 emulation object the module's factory makes, one per
// session: the terminal (vip.h) with its start and stop, the host
// characters it filters and the control functions its host tables reach.
#pragma once

#include <cstdint>

#include "bull7800/vip.h"
#include "emulbase/controlparameters.h"

namespace ql::bull {

class VIPEx : public VIP {
 public:
  // What FilterChar answers for a character it drops, and for one it keeps.
  static constexpr int32_t kDropped = -1;
  static constexpr int32_t kKept = 0xFFFF;

  explicit VIPEx(EmulSession& session) : VIP(session) {}

  // The terminal-type message registered, key-string table 0 on, the
  // parser's mismatches traced, the printable characters set, the store
  // configured, the display sized, the bell, the terminal made and reset.
  void Start() override;
  // The store's memory, windows and options go.
  void Stop() override;
  // Host characters: all dropped in local mode, else bit 7 stripped with
  // Strip8thBit; local input passes.
  int32_t FilterChar(char16_t character, int32_t source) override;

  // ---- control functions (one per dispatch entry) -----------------------------
  void OnTerminalReset() { TerminalReset(); }
};

}  // namespace ql::bull
