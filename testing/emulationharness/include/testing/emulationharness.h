// An emulation module's session for tests, benchmarks and fuzz targets: the
// module of any descriptor opened on the display kernel (the stand-in kernel
// with the real display model, testing/displaykernel.h). Feed it host bytes,
// press keys, type text and send it module messages; then read the screen's
// rows, attributes and cursor, and what the module sent the host, printed,
// rang and asked of the kernel.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "emulbase/keys.h"
#include "emulbase/moduledescriptor.h"
#include "testing/displaykernel.h"

namespace ql::testing {

class EmulationHarness {
 public:
  // Throws std::runtime_error when the module does not open a session.
  explicit EmulationHarness(const EmModuleDescriptor& descriptor);
  // The same on a kernel the caller prepares before the session opens (the
  // terminal window's attribute, answers the module asks for at its start).
  EmulationHarness(const EmModuleDescriptor& descriptor, const std::function<void(DisplayKernel&)>& prepare);
  // A session of a module the caller keeps, whose tables are compiled
  // once for many harnesses (fuzz targets make one per input).
  explicit EmulationHarness(EmulModule& module);
  ~EmulationHarness();
  EmulationHarness(const EmulationHarness&) = delete;
  EmulationHarness& operator=(const EmulationHarness&) = delete;

  // ---- into the module ----------------------------------------------------
  // Host bytes through the parser, as EmDisplayStr passes them.
  EmulationHarness& Feed(std::string_view bytes);
  // The same bytes a call each, as a host that sends them one by one: a
  // module's state must carry every sequence and run across the calls.
  EmulationHarness& FeedByteByByte(std::string_view bytes);
  // A press of a PC key (virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400
  // Alt, 0x4000 extended) as the kernel passes it before its key map chose
  // an emulation key, with the character it types, if any, and the shift
  // state (bit 0 Shift, 1 Ctrl, 2 Alt) it comes with.
  EmulationHarness& PressPcKey(uint16_t pcKey, uint16_t character = kNoCharacter, uint32_t shiftState = 0);
  // The release of a PC key, with the shift state after it.
  EmulationHarness& ReleasePcKey(uint16_t pcKey, uint32_t shiftState);
  // An emulation key, as EmVirtualKey passes it.
  EmulationHarness& PressKey(int32_t key);
  // Typed text, as EmKeybString passes it.
  EmulationHarness& Type(std::u16string_view text);
  // A module message through EmMessage: its answer.
  int32_t Message(uint32_t id, WPARAM argument, void* record);

  // ---- the display model --------------------------------------------------
  int32_t Rows() const;
  int32_t Columns() const;
  // The row's characters as UTF-8, without trailing blanks.
  std::string Line(int32_t row) const;
  char16_t Char(int32_t row, int32_t column) const;
  CellAttr Attr(int32_t row, int32_t column) const;
  uint8_t LineAttr(int32_t row) const;
  std::pair<int32_t, int32_t> Cursor() const;

  // ---- the rest of the session --------------------------------------------
  EmulSession& Session() const { return *session_; }
  EmulWrapperBase& Emulation() const { return *session_->Emulation(); }
  DisplayKernel& Kernel() { return kernel_; }
  // Bytes sent to the host so far.
  const std::string& Sent() const { return kernel_.sent; }
  // What was printed so far, as UTF-8.
  std::string Printed() const;
  int32_t Bells() const { return kernel_.bells; }
  // Kernel messages the module sent (id, argument), profile access aside.
  const std::vector<std::pair<uint32_t, WPARAM>>& KernelMessages() const { return kernel_.messages; }
  // The session's string of the key, else (with defaults) the default
  // tables'; "(none)" when it has none.
  std::u16string KeyString(int32_t key, bool useDefaults) const;

 private:
  void Open();

  DisplayKernel kernel_;
  std::optional<EmulModule> ownModule_;
  EmulModule& module_;
  EmulSession* session_ = nullptr;
};

// A cell attribute for comparisons: {flags, background, foreground}.
inline CellAttr Attribute(uint32_t flags, uint8_t background, uint8_t foreground) {
  return {flags, background, foreground};
}

}  // namespace ql::testing
