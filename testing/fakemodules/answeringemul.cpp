// An emulation module for the display-export tests that answers the
// kernel's data requests itself: it reads and writes cells and fields, has
// a keyboard state and status messages, undoes pastes, and lets the
// display's cursor stand for its own (which it does not know). It shows
// nothing. A test reads what the module received through its hooks.
#include <algorithm>
#include <string>

#include "api/emulationmessages.h"
#include "emulbase/emulsession.h"
#include "emulbase/moduledescriptor.h"
#include "framework/kernelerrors.h"

namespace {

// The module's answers to reads, and the newest request it received:
// message, row, column, text, the further value, the length.
constexpr char16_t kCellText[] = u"cells";
constexpr char16_t kFieldText[] = u"field";
constexpr int32_t kKeyboardStateValue = 3;
struct Received {
  uint32_t message = 0;
  int32_t row = 0;
  int32_t col = 0;
  std::u16string text;
  uint64_t value = 0;
  uint64_t length = 0;
} g_received;

// Copies the answer into the caller's buffer and reports its length.
int32_t Deliver(EmulationDataRecord& record, const char16_t* answer, uint64_t length) {
  const uint64_t room = record.length;
  const uint64_t count = std::min(room, length);
  if (record.text) std::copy_n(answer, count, record.text);
  record.length = count;
  return TE_OK;
}

class AnsweringEmulation : public EmulWrapperBase {
 public:
  explicit AnsweringEmulation(EmulSession& session) : EmulWrapperBase(session) {}

  void Reset(uint64_t, uint64_t, uint64_t) override {}
  void ClearScreen(uint64_t, uint64_t, uint64_t) override {}
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t, uint64_t, uint64_t) override {}
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t*, uint64_t) override {}
  void Save(const char16_t*) override {}
  bool HasChanged() override { return false; }
  void CarriageReturn() {}

  int32_t Message(uint32_t id, WPARAM /*argument*/, void* record) override {
    switch (id) {
      case kEmMsgDisplayToEmulation: {
        const auto* query = static_cast<const CoordinateRecord*>(record);
        g_received = {id, query->row1, query->col1, {}, 0, 0};
        return TE_OK;
      }
      case kEmMsgReadData:
      case kEmMsgReadFieldData: {
        auto& data = *static_cast<EmulationDataRecord*>(record);
        Receive(id, data, nullptr);
        return id == kEmMsgReadData ? Deliver(data, kCellText, 5) : Deliver(data, kFieldText, 5);
      }
      case kEmMsgWriteData:
      case kEmMsgWriteFieldData: {
        const auto& data = *static_cast<const EmulationDataRecord*>(record);
        Receive(id, data, data.text);
        return TE_OK;
      }
      case kEmMsgKeyboardState:
        *static_cast<int32_t*>(record) = kKeyboardStateValue;
        return TE_OK;
      case kEmMsgGetStatusMessage:
      case kEmMsgSetStatusMessage: {
        auto& status = *static_cast<StatusMessageRecord*>(record);
        g_received = {id, status.id, 0, {}, status.value1 + status.value2 + status.value3, 0};
        if (id == kEmMsgGetStatusMessage) status.value3 = status.value2 * 2;
        return TE_OK;
      }
      case kEmMsgPasteUndo:
        g_received = {id, 0, 0, {}, 0, 0};
        return TE_OK;
      default:
        return TE_UNKNOWN_MSG;
    }
  }

 private:
  static void Receive(uint32_t id, const EmulationDataRecord& data, const char16_t* text) {
    g_received = {
        id,         data.row, data.col, text ? std::u16string(text, data.length) : std::u16string(), data.attributes,
        data.length};
  }
};

// Host data is taken and dropped: carriage returns and printable text.
enum : uint16_t { kCarriageReturn };
constexpr ql::SequencePattern kPatterns[] = {{"CR", kCarriageReturn}};
constexpr ql::SequenceTableSource kTables[] = {
    {kPatterns, ql::PrintableRange(0x20, 0x7E)},
};
constexpr ql::DispatchEntry kDispatch[] = {
    {kCarriageReturn, ql::Control<&AnsweringEmulation::CarriageReturn>},
};
constexpr int32_t kTabs[] = {-1};
constexpr KeyPair kKeyMap[] = {{0, 0}};

}  // namespace

// The newest request: its message, then row, column, further value and
// length, with its text copied into `text` (room for `size` characters).
QL_EXPORT uint32_t AnsweringEmulReceived(int32_t* row, int32_t* col, uint64_t* value, uint64_t* length, char16_t* text,
                                         uint64_t size) {
  *row = g_received.row;
  *col = g_received.col;
  *value = g_received.value;
  *length = g_received.length;
  std::fill_n(text, size, u'\0');
  std::copy_n(g_received.text.data(), std::min<uint64_t>(size, g_received.text.size()), text);
  return g_received.message;
}

const ql::EmModuleDescriptor& ql::ThisEmulationModule() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"answeringemul",
      .ModuleName = u"ANSWERINGEMUL",
      .EmSwitchWriteText = true,
      .EmSequenceTables = kTables,
      .EmDispatchTable = kDispatch,
      .Description = {u"ANSWERING", u"", false, kTabs},
      .DefaultKeyMap = kKeyMap,
      .CreateEmulation = &CreateEmulationOf<AnsweringEmulation>,
  };
  return descriptor;
}
