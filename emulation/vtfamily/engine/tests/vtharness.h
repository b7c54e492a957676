// A VT session for tests: the engine opened on a kernel with the real
// display model (testing/displaykernel.h). Feed it host bytes, then read the
// screen's text, attributes, line attributes and cursor, the engine's state
// and what it sent to the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "api/cellattr.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "emulbase/keys.h"
#include "testing/displaykernel.h"
#include "vtengine/vtex.h"
#include "vtengine/vtmodule.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::test {

// The standard engine with the identity of its canonical build.
VtProfile TestProfile();
extern const VtProfile kTestProfile;

class VtHarness {
 public:
  explicit VtHarness(const EmModuleDescriptor& descriptor = VtModuleDescriptor<kTestProfile>());
  ~VtHarness();
  VtHarness(const VtHarness&) = delete;
  VtHarness& operator=(const VtHarness&) = delete;

  // Host bytes through the parser, as EmDisplayStr passes them.
  VtHarness& Feed(std::string_view bytes);
  // A press of a PC key (virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400
  // Alt, 0x4000 extended) as the kernel passes it before its key map chose
  // an emulation key, with the character it types, if any.
  VtHarness& PressPcKey(uint16_t pcKey, uint16_t character = ql::kNoCharacter);

  // ---- the display model ----------------------------------------------
  int32_t Rows() const;
  int32_t Columns() const;
  // The row's characters as UTF-8, without trailing blanks.
  std::string Line(int32_t row) const;
  char16_t Char(int32_t row, int32_t column) const;
  CellAttr Attr(int32_t row, int32_t column) const;
  uint8_t LineAttr(int32_t row) const;
  std::pair<int32_t, int32_t> Cursor() const;

  // ---- the rest of the session ------------------------------------------
  VTEx& Engine() const;
  EmulSession& Session() const { return *session_; }
  ql::testing::DisplayKernel& Kernel() { return kernel_; }
  // Bytes sent to the host so far.
  const std::string& Sent() const { return kernel_.sent; }
  // The session's string of the key, else (with defaults) the default
  // tables'; "(none)" when it has none.
  std::u16string KeyString(int32_t key, bool useDefaults) const;

 private:
  ql::testing::DisplayKernel kernel_;
  EmulModule module_;
  EmulSession* session_ = nullptr;
};

// A cell attribute for comparisons: {flags, background, foreground}.
inline CellAttr Attribute(uint32_t flags, uint8_t background, uint8_t foreground) {
  return {flags, background, foreground};
}

}  // namespace ql::vt::test
