// What the fake comms, emulation and file-transfer modules of the tests have
// in common: beside their module interface each exports a few test hooks,
// which a test binds by name on the same library the kernel loaded. They
// tell which kernel session the module was opened for, the newest module
// message it received and how often it received each.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace ql::testing {

// Module messages the fakes act on for the tests.
// Comms: connect to the configured port on 127.0.0.1, and disconnect; the
// next write fails as a broken device does.
inline constexpr uint32_t kFakeCommsConnect = 0x1F00;
inline constexpr uint32_t kFakeCommsDisconnect = 0x1F01;
inline constexpr uint32_t kFakeCommsFailNextWrite = 0x1F02;
// Comms: from now on the device takes only wParam more bytes (0: none) and
// is then busy, as one that drains slowly; and back to taking what the
// connection takes.
inline constexpr uint32_t kFakeCommsLimitWrites = 0x1F03;
inline constexpr uint32_t kFakeCommsUnlimitWrites = 0x1F04;
// Emulation: the narrow text at lParam as host data.
inline constexpr uint32_t kFakeEmulHostText = 0x2F00;
// Emulation: builds a text rectangle of the request's values and a plain
// graphics item, sends each to the kernel with message 125, keeps what the
// kernel answered and the ids it gave, and frees both.
inline constexpr uint32_t kFakeEmulAddGraphicsItems = 0x2F01;
// Emulation: the field of the FieldInfoRecord at lParam (its position and
// attribute words) joins the display's fields through the display's field
// message (47), as a block-mode emulation makes its fields.
inline constexpr uint32_t kFakeEmulInsertField = 0x2F02;
// Emulation: writes the cells of the FakeCellsRequest at lParam, each with
// its own attribute (as for the halves of a double-width character).
inline constexpr uint32_t kFakeEmulWriteCells = 0x2F03;
// Emulation: sends the PromptEditRequest at lParam to the kernel as kernel
// message 117 (the prompt edit box) and answers what the kernel answered.
inline constexpr uint32_t kFakeEmulPromptEdit = 0x2F04;

struct FakeCellsRequest {
  int32_t row, column, count;
  const char16_t* text;
  const uint32_t* flags;
};

struct FakeGraphicsRequest {
  int32_t top, left, bottom, right, penWidth;
  int32_t rectangleResult, rectangleId;
  int32_t itemResult, itemId;
};

// ---- keyboard ----
// A key event the emulation module received, as its base hands it on: the
// PC key code, character, emulation key and type as the kernel sent them
// (type 4 a character of a key text, 0 an emulation key by name), the shift
// state, and the emulation key the module acts on (the key map's when the
// kernel sent none).
struct FakeKeyEvent {
  uint16_t pcKey;
  uint16_t character;
  int16_t emulationKey;
  int32_t type;
  uint32_t shiftState;
  int32_t actedKey;
};

}  // namespace ql::testing

// The kernel's session pointer and module handle of the newest session the
// module opened; null before.
QL_EXPORT void* FakeModuleKernelSession();
QL_EXPORT HMODULE FakeModuleKernel();
// The id of the newest module message the module received, then 0.
QL_EXPORT uint32_t FakeModuleTakeMessage();
// How often the module received module message `id` since the last call for
// that id.
QL_EXPORT uint32_t FakeModuleTakeMessageCount(uint32_t id);

namespace ql::testing {

void RecordOpen(void* kernelSession, HMODULE kernel);
void RecordMessage(uint32_t id);

}  // namespace ql::testing
