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
  // What FilterChar answers for a character it drops.
  static constexpr int32_t kDropped = -1;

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
  // The host's text, each character through the session's host map: with
  // the insert flag inserted at the cursor, else written there; a
  // character the store refuses ends the run (with the bell when
  // protection refused it).
  void WriteText(const char16_t* text, int32_t count) override;

  // ---- control functions (one per dispatch entry) -----------------------------
  void OnTerminalReset() { TerminalReset(); }
};

}  // namespace ql::bull
