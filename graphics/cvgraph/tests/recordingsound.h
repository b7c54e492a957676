// The beeps the library asks for, recorded instead of played.
#pragma once

#include <vector>

#include "platform/sound.h"

namespace ql::gsc::test {

class RecordingSound final : public ql::gui::SoundBackend {
 public:
  BOOL MessageBeep(UINT type) override {
    beeps.push_back(type);
    return TRUE;
  }
  BOOL PlaySound(const char16_t*, DWORD) override { return TRUE; }
  std::vector<UINT> beeps;
};

// A mouse message's lParam.
inline LPARAM Point(int x, int y) { return static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }

}  // namespace ql::gsc::test
