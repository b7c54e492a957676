// The module messages of the printer's handler table: the terminal type
// and capabilities the comms module asks for, the family text, and the
// clicks on the operator keys of the status screen.
#include <algorithm>
#include <string_view>

#include "api/emulationmessages.h"
#include "emulbase/emulsession.h"
#include "emulbase/keys.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"
#include "prt3287/em3287.h"

namespace ql::ibm3270 {

namespace {

constexpr std::u16string_view kTerminalType = u"IBM-3287-1";
constexpr std::u16string_view kFamilyText = u"TERM3270 Emulations";
// The record's rows, columns and connection mode are filled in.
constexpr int32_t kConnectionMode = 2;
// Capability records: the flags are set from 12 bytes on.
constexpr uint16_t kCapabilityFlagsSize = 12;
// A mouse click; the key boxes of the status screen: rows 9 and 10, six
// boxes 8 columns wide with a gap of one, pressing F1 to F6.
constexpr WPARAM kMouseClick = 9;
constexpr int32_t kKeyBoxFirstRow = 9;
constexpr int32_t kKeyBoxLastRow = 10;
constexpr int32_t kKeyBoxes = 6;
constexpr int32_t kKeyBoxPitch = 9;
constexpr int32_t kKeyBoxWidth = 8;
constexpr uint16_t kVirtualKeyF1 = 0x70;
// The input kind of a key pressed from the status screen.
constexpr uint32_t kClickInputKind = 2;

Em3287& EmulationOf(void* owner) { return static_cast<Em3287&>(*static_cast<EmulSession*>(owner)->Emulation()); }

LRESULT TerminalType(void* owner, WPARAM, void* record) {
  auto* info = static_cast<TerminalInfoRecord*>(record);
  if (!info) return TE_OK;
  if (info->size >= sizeof(TerminalInfoRecord)) {
    if (info->names[0] == 0) {
      const size_t length = std::min(kTerminalType.size(), size_t{256});
      std::copy_n(kTerminalType.data(), length, info->names);
      info->names[length] = 0;
    }
    if (info->rows == 0) {
      const Em3287& em = EmulationOf(owner);
      info->rows = em.ScreenRows();
      info->columns = em.ScreenColumns();
    }
    if (info->kind == 0) info->kind = kConnectionMode;
    info->size = sizeof(TerminalInfoRecord);
  }
  return TE_OK;
}

LRESULT Capabilities(void*, WPARAM, void* record) {
  auto* capabilities = static_cast<Printer3270Record*>(record);
  if (!capabilities) return TE_OK;
  if (capabilities->size >= kCapabilityFlagsSize) {
    capabilities->printer = 1;
    capabilities->request = 1;
  }
  capabilities->size = std::min<uint16_t>(capabilities->size, sizeof(Printer3270Record));
  return TE_OK;
}

LRESULT FamilyName(void*, WPARAM capacity, void* buffer) {
  if (!buffer || capacity == 0) return TE_OK;
  auto* text = static_cast<char16_t*>(buffer);
  const size_t length = std::min<size_t>(kFamilyText.size(), capacity - 1);
  std::copy_n(kFamilyText.data(), length, text);
  text[length] = 0;
  return TE_OK;
}

LRESULT Nothing(void*, WPARAM, void*) { return TE_OK; }

LRESULT StatusClick(void* owner, WPARAM kind, void* position) {
  if (kind != kMouseClick) return TE_OK;
  const auto packed = reinterpret_cast<uintptr_t>(position);
  const auto row = static_cast<int32_t>(packed & 0xFFFF);
  const auto column = static_cast<int32_t>((packed >> 16) & 0xFFFF);
  if (row < kKeyBoxFirstRow || row > kKeyBoxLastRow) return TE_OK;
  const int32_t box = column / kKeyBoxPitch;
  if (box >= kKeyBoxes || column % kKeyBoxPitch >= kKeyBoxWidth) return TE_OK;
  const PcKeyEvent press{static_cast<uint16_t>(kVirtualKeyF1 + box), kNoCharacter, 0, kKeyPressed, 0};
  static_cast<EmulSession*>(owner)->KeybPress(press, kClickInputKind);
  return TE_OK;
}

// The session's settings were applied: its printer may be another now.
LRESULT SettingsChanged(void* owner, WPARAM, void*) {
  if (auto* printer = dynamic_cast<Em3287*>(static_cast<EmulSession*>(owner)->Emulation()))
    printer->CheckPrinterChange();
  return TE_OK;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &TerminalType},
    {kEmMsg3270Printer, &Capabilities},
    {kEmMsg3270Description, &FamilyName},
    {kEmMsg3270Nothing, &Nothing},
    {kEmMsg3287StatusClick, &StatusClick},
    {kEmMsgSettingsChanged, &SettingsChanged},
    {0, nullptr},
};

}  // namespace

void Em3287::RegisterMessageHandlers() { Session().MessageHandlers().Add(kHandlers); }

}  // namespace ql::ibm3270
