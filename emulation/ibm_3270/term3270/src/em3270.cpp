// The emulation object's lifecycle: construction with the initial state,
// the settings taking effect, the terminal description for the comms
// module, Notify, the Reset and Attention keys and the module messages this
// object answers itself.
#include <algorithm>
#include <cstring>

#include "api/commsmessages.h"
#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "ibm3270/codepagerecords.h"
#include "platform/keyboardlayout.h"
#include "term3270/em3270.h"
#include "term3270/term3270module.h"

namespace ql::ibm3270 {

namespace {

// Input-method types of the keyboard languages with double-byte input.
int32_t InputMethodOfLanguage(WORD language) {
  switch (language) {
    case 0x0404: return 1;
    case 0x0411: return 2;
    case 0x0412: return 3;
    case 0x0804: return 4;
    default: return 0;
  }
}

}  // namespace


Em3270::Em3270(EmulSession& session)
    : Engine(session, DisplayEngineProfile()), TTerm3270Properties(this, nullptr) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  ColourSettings& colours = Colours();
  colours.defaultAttribute = baseAttr_;
  colours.fieldAttributeCell = baseAttr_;
  colours.baseColours = kDisplayBaseColours;
  colours.normalClassColour = kDisplayNormalClassColour;
  colours.intensifiedClassColour = kDisplayIntensifiedClassColour;
  colours.detectableClassColour = kDisplayDetectableClassColour;
  SetStatusCode(kStatusWaiting);
  SetAid(kAidNone);
  Session().KernelMessage(kDispMsgInsertMode, 0, 0);
  const auto language = static_cast<WORD>(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF);
  inputMethodType_ = InputMethodOfLanguage(language);
  dbcsKeyboard_ = inputMethodType_ != 0;
}

Em3270::~Em3270() = default;

int32_t Em3270::Message(uint32_t id, WPARAM argument, void* record) {
  switch (id) {
    case kEmMsgTerminalType: return DescribeTerminal(static_cast<TerminalInfoRecord*>(record));
    case kEmMsgKernelCodeTables: return GetKernelCodeTables(static_cast<KernelCodeTablesRecord*>(record));
    case kEmMsgHostCharacter: return HostCharacterMessage(argument, static_cast<uint16_t*>(record));
    case kEmMsgFieldAtPosition: return FieldAtPosition(static_cast<FieldAtPositionRecord*>(record));
    case kEmMsg3270Printer: return PrinterAssociation(static_cast<Printer3270Record*>(record));
    case kEmMsgCellAttribute: return CellAttributeAt(static_cast<CellAttributeRecord*>(record));
    case kEmMsgWriteText: return WriteTextMessage(static_cast<const EmulationDataRecord*>(record));
    default: return RangeMessage(id, argument, record);
  }
}

int32_t Em3270::DescribeTerminal(TerminalInfoRecord* record) {
  if (!record) return TE_INVALID_PARAM;
  if (record->size >= sizeof(TerminalInfoRecord)) {
    if (record->names[0] == 0) {
      const std::u16string_view name = TerminalTypeName(Settings().modelNumber);
      const size_t length = std::min(name.size(), std::size(record->names) - 2);
      std::copy_n(name.data(), length, record->names);
      record->names[length] = 0;
      record->names[length + 1] = 0;
    }
    if (record->rows == 0) {
      record->rows = ScreenRows();
      record->columns = ScreenColumns();
    }
    if (record->kind == 0) record->kind = 2;
  }
  record->size = std::min<uint16_t>(record->size, sizeof(TerminalInfoRecord));
  return TE_OK;
}

void Em3270::Notify(int32_t type) {
  if (type != 3) return;
  WriteTrace("QLNotify () entered with event NE_COMMDATASENT\n");
  ClearOutputQueued();
}

bool Em3270::ResetKey() {
  ResetReceiveState();
  ResetTypeAhead();
  return true;
}

bool Em3270::AttentionKey() {
  ResetKey();
  CommsMessage(kCmMsgAttention, 0, 0);
  return true;
}

}  // namespace ql::ibm3270
