// An emulation module for the display-export tests that answers the
// kernel's data requests itself: it reads and writes cells and fields, has
// a keyboard state and status messages, undoes pastes, and lets the
// display's cursor stand for its own (which it does not know). It shows
// nothing. A test reads what the module received through its hooks.
#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"
#include "emulbase/moduledescriptor.h"
#include "framework/kernelerrors.h"

namespace {

enum : uint32_t {
  kDisplayCursorUsable = 8424,
  kReadData = 8425,
  kWriteData = 8426,
  kReadFieldData = 8427,
  kWriteFieldData = 8428,
  kKeyboardState = 8429,
  kGetStatusMessage = 8430,
  kSetStatusMessage = 8431,
  kPasteUndo = 8453,
};

#pragma pack(push, 1)
struct CursorQueryRecord {
  uint32_t size;
  uint32_t reserved1;
  int32_t row;
  int32_t column;
  uint64_t reserved2;
};
struct DataRecord {
  uint32_t size;
  int32_t row;
  int32_t col;
  uint8_t reserved[8];
  char16_t* text;
  uint64_t zero;
  uint64_t attributes;
  uint64_t length;
};
struct StatusRecord {
  uint32_t size;
  int32_t id;
  int32_t zero;
  uint64_t value1;
  uint64_t value2;
  uint64_t value3;
};
#pragma pack(pop)
static_assert(sizeof(DataRecord) == 52 && sizeof(StatusRecord) == 36);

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
int32_t Deliver(DataRecord& record, const char16_t* answer, uint64_t length) {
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
      case kDisplayCursorUsable: {
        const auto* query = static_cast<const CursorQueryRecord*>(record);
        g_received = {id, query->row, query->column, {}, 0, 0};
        return TE_OK;
      }
      case kReadData:
      case kReadFieldData: {
        auto& data = *static_cast<DataRecord*>(record);
        Receive(id, data, nullptr);
        return id == kReadData ? Deliver(data, kCellText, 5) : Deliver(data, kFieldText, 5);
      }
      case kWriteData:
      case kWriteFieldData: {
        const auto& data = *static_cast<const DataRecord*>(record);
        Receive(id, data, data.text);
        return TE_OK;
      }
      case kKeyboardState:
        *static_cast<int32_t*>(record) = kKeyboardStateValue;
        return TE_OK;
      case kGetStatusMessage:
      case kSetStatusMessage: {
        auto& status = *static_cast<StatusRecord*>(record);
        g_received = {id, status.id, 0, {}, status.value1 + status.value2 + status.value3, 0};
        if (id == kGetStatusMessage) status.value3 = status.value2 * 2;
        return TE_OK;
      }
      case kPasteUndo:
        g_received = {id, 0, 0, {}, 0, 0};
        return TE_OK;
      default:
        return TE_UNKNOWN_MSG;
    }
  }

 private:
  static void Receive(uint32_t id, const DataRecord& data, const char16_t* text) {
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
