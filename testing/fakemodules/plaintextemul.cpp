// An emulation module for the tests: plain text on a 24 x 80 screen, on the
// emulation base like every emulation module. Printable characters are
// written where the cursor stands, CR returns to the first column, LF moves
// down a row and scrolls at the bottom, BS moves back; everything reaches
// the screen through the kernel's screen callbacks.
//
// Built as fakepacketemul it takes its host data as packets of type 2 from
// a comms module that can send them; it writes them as text and keeps their
// statuses for the tests.
//
// It writes down the texts of the host commands the kernel tells it of
// and the terminal window's input-method messages (taking the result
// characters once a test lets it), and hands the kernel graphics items of
// its own when a test asks.
//
// Built as fakecellsemul it also writes the cells the kernel hands it
// (8426, the emulation's data writes: text, attributes or both, from a
// position on across rows, in display coordinates as the kernel's reads
// stand in) and hands out a second key table of three key buttons.
//
// It logs every key event and key-text character it receives, maps a few PC
// keys to emulation keys of its own and, once started, hands the display a
// key-mnemonic table of them (Enter is an AID key).
//
// SO makes the module stop taking host data (the rest of the block stays
// with the kernel, which goes on offering it) until a test resumes it; the
// module counts the kernel's offers. It answers the kernel's cursor
// messages (rows and columns from 1) with its own cursor, and its keyboard
// state once a test has set one. It keeps the mouse clicks the kernel
// offers it and answers them as a test says.
//
// For the clipboard it answers what a test sets: the status rows of a
// screen copy (8452), the cells' field words (8451), and its answers to a
// pasted text (8446) and to the private format (8450), whose contents it
// keeps, as it keeps the rectangles of cuts (8448). It writes down what the
// kernel types to it: characters as they are, emulation keys as "{key N}".
// It asks the user a question as its session closes once a test says so.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "api/eventflags.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "emulbase/moduledescriptor.h"
#include "testing/fakemodule.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::testing {

namespace {

enum : uint16_t { kCarriageReturn, kLineFeed, kBackspace, kHold };

#ifdef FAKE_EMULATION_TAKES_PACKETS
constexpr bool kTakesPackets = true;
#else
constexpr bool kTakesPackets = false;
#endif
constexpr int32_t kPacketType = 2;
// A build without a key map and key names: the kernel's key requests find
// none.
#ifdef FAKE_EMULATION_WRITES_CELLS
constexpr bool kWritesCells = true;
#else
constexpr bool kWritesCells = false;
#endif
#ifdef FAKE_EMULATION_WITHOUT_KEYS
constexpr bool kHasKeys = false;
#else
constexpr bool kHasKeys = true;
#endif

constexpr int32_t kRows = 24;
constexpr int32_t kColumns = 80;
constexpr CellAttr kNoMask{0, 0, 0};

// The notification kinds the module heard, one bit each.
uint32_t g_notifications = 0;
// The module asks the user a question as its session closes, as one whose
// log cannot be written does.
bool g_asksWhenStopped = false;
// The texts of the host commands heard, one a line.
std::string g_hostCommands;
// The input-method messages heard: "language 3;", "state 2 H;", "char 65;".
std::string g_inputMethod;
bool g_takesInputMethodCharacters = false;
// The kernel's deliveries of host data, and the statuses of its packets.
uint32_t g_offers = 0;
std::vector<int32_t> g_packetStatuses;
// ---- clipboard ----
struct ClipboardAnswers {
  std::optional<std::pair<int16_t, int16_t>> statusRows;
  std::optional<std::vector<uint32_t>> fieldWords;
  int32_t pasteAnswer = TE_UNKNOWN_MSG;
  int32_t privateAnswer = TE_UNKNOWN_MSG;
  std::u16string pasted;
  std::u16string privateUnits;
  std::vector<ClipboardCutRecord> cuts;
  std::u16string typed;
};
ClipboardAnswers g_clipboard;

int32_t ClipboardMessage(uint32_t id, WPARAM argument, void* record) {
  switch (id) {
    case kEmMsgScreenCopy: {
      auto* rows = static_cast<ScreenCopyRecord*>(record);
      if (!g_clipboard.statusRows) return TE_UNKNOWN_MSG;
      rows->topRows = g_clipboard.statusRows->first;
      rows->bottomRows = g_clipboard.statusRows->second;
      return TE_OK;
    }
    case kEmMsgCellFieldWords: {
      auto* words = static_cast<CellFieldWordsRecord*>(record);
      if (!g_clipboard.fieldWords) return TE_UNKNOWN_MSG;
      const size_t count = std::min<size_t>(g_clipboard.fieldWords->size(), static_cast<size_t>(words->cells));
      std::copy_n(g_clipboard.fieldWords->begin(), count, words->words);
      return TE_OK;
    }
    case kEmMsg3270Paste:
      g_clipboard.pasted.assign(static_cast<const char16_t*>(record), argument);
      return g_clipboard.pasteAnswer;
    case kEmMsg3270PastePrivate: {
      const auto* offer = static_cast<const PastePrivateRecord*>(record);
      g_clipboard.privateUnits.assign(static_cast<const char16_t*>(offer->data), offer->size / sizeof(char16_t));
      return g_clipboard.privateAnswer;
    }
    case kEmMsg3270Cut:
      g_clipboard.cuts.push_back(*static_cast<const ClipboardCutRecord*>(record));
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

// The key events received, in order.
std::vector<FakeKeyEvent> g_keyEvents;

// ---- the prompt edit box ----
// The texts of the prompt box (8441), each with the number of key events
// received before it.
struct PromptText {
  std::u16string text;
  size_t keysBefore = 0;
};
std::vector<PromptText> g_promptTexts;

// ---- mouse clicks ----
// The clicks the kernel offered (the newest one kept), and the module's
// answer to them: not its message until a test says otherwise.
MouseClickRecord g_lastClick{};
uint32_t g_clicks = 0;
int32_t g_clickAnswer = TE_UNKNOWN_MSG;
class PlainTextEmulation;
// The newest emulation, while it lives.
PlainTextEmulation* g_emulation = nullptr;

class PlainTextEmulation : public EmulWrapperBase {
 public:
  explicit PlainTextEmulation(EmulSession& session) : EmulWrapperBase(session) {
    RecordOpen(session.KernelSession(), session.Kernel().Module());
    g_emulation = this;
  }
  ~PlainTextEmulation() override {
    if (g_emulation == this) g_emulation = nullptr;
  }

  void Reset(uint64_t, uint64_t, uint64_t) override { Home(); }
  void ClearScreen(uint64_t, uint64_t, uint64_t) override {
    const TKernelInterface& kernel = Session().Kernel();
    kernel.Call(kernel.ExpScrClearScreen, 0, 0, -1, u' ', &attribute_);
    Home();
  }
  void Notify(int32_t kind) override {
    if (kind >= 0 && kind < 32) g_notifications |= 1u << kind;
  }
  void SetDefaults(uint64_t, uint64_t, uint64_t) override {}
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t*, uint64_t) override {}
  void Save(const char16_t*) override {}
  bool HasChanged() override { return false; }

  void WriteText(const char16_t* text, int32_t count) override {
    const int32_t fits = std::min(count, kColumns - column_);
    if (fits <= 0) return;
    const TKernelInterface& kernel = Session().Kernel();
    kernel.Call(kernel.ExpScrMvWriteString, 0, row_, column_, text, fits, &attribute_, &kNoMask);
    MoveCursor(row_, column_ + fits);
  }

  void EndOfHostData() override { ++g_offers; }

  void Start() override;
  void Stop() override {
    if (g_asksWhenStopped) Session().QueryUser(u"The session closes", u"Fake emulation", 0);
  }

  // Each key event is logged, and typed characters and emulation keys are
  // written down as text; all go on.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override {
    g_keyEvents.push_back(
        {event.pcKey, event.character, event.emulationKey, event.type, event.shiftState, emulationKey});
    if (emulationKey > 0)
      g_clipboard.typed += u"{key " + ql::Latin1ToUtf16(std::to_string(emulationKey)) + u"}";
    else if (event.type == ql::kKeyTypedChar)
      g_clipboard.typed += static_cast<char16_t>(event.character);
    return false;
  }

  void ReceivePacket(const uint16_t* data, int32_t length, int32_t status) override {
    g_packetStatuses.push_back(status);
    const std::u16string text(data, data + std::max(length, 0));
    WriteText(text.data(), static_cast<int32_t>(text.size()));
  }

  int32_t Message(uint32_t id, WPARAM argument, void* record) override {
    RecordMessage(id);
    if (id == kEmMsgMouseClick && record) {
      g_lastClick = *static_cast<const MouseClickRecord*>(record);
      ++g_clicks;
      return g_clickAnswer;
    }
    if (id == kEmMsgSetCursor) {
      const auto* position = static_cast<const EmSetCursorRequest*>(record);
      MoveCursor(*position->row - 1, *position->column - 1);
      return TE_OK;
    }
    if (id == kEmMsgInputMethod && record) {
      const auto* input = static_cast<const InputMethodRecord*>(record);
      g_inputMethod += input->kind == 1 ? "language " + std::to_string(input->value)
                                        : "state " + std::to_string(input->value) + " " +
                                              std::string(1, static_cast<char>(input->letter));
      g_inputMethod += ';';
      return TE_OK;
    }
    if (id == kEmMsgTypedCharacter && record) {
      const auto* typed = static_cast<const InputMethodCharacterRecord*>(record);
      g_inputMethod += "char " + std::to_string(static_cast<uint32_t>(typed->character)) + ";";
      return g_takesInputMethodCharacters ? TE_OK : TE_UNKNOWN_MSG;
    }
    if (id == kEmMsgHostCommand) {
      const auto* text = static_cast<const char*>(record);
      g_hostCommands += text ? text : "(null)";
      g_hostCommands += '\n';
      return TE_OK;
    }
    if (id == kEmMsgKeyboardState && keyboardState_) {
      *static_cast<int32_t*>(record) = *keyboardState_;
      return TE_OK;
    }
    if (id == kEmMsgGetCursor) {
      auto* query = static_cast<CoordinateRecord*>(record);
      query->row1 = row_ + 1;
      query->col1 = column_ + 1;
      return TE_OK;
    }
    if (id == kFakeEmulAddGraphicsItems) return AddGraphicsItems(static_cast<FakeGraphicsRequest*>(record));
    if (id == kFakeEmulInsertField)
      return Session().KernelMessage(kDispMsgInsertField, 0, reinterpret_cast<LPARAM>(record));
    if (id == kFakeEmulWriteCells) return WriteCells(static_cast<const FakeCellsRequest*>(record));
    if (kWritesCells && id == kEmMsgWriteData) return WriteData(static_cast<const EmulationDataRecord*>(record));
    if (id == kFakeEmulPromptEdit)
      return Session().KernelMessage(kKernelMsgPromptEdit, 0, reinterpret_cast<LPARAM>(record));
    if (id == kEmMsgPromptText) {
      const auto* text = static_cast<const char16_t*>(record);
      g_promptTexts.push_back({text ? std::u16string(text) : std::u16string(), g_keyEvents.size()});
      return TE_OK;
    }
    if (id != kFakeEmulHostText) return ClipboardMessage(id, argument, record);
    const auto* text = static_cast<const char*>(record);
    if (!text) return TE_INVALID_PARAM;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    Session().DisplayString(bytes, static_cast<uint32_t>(std::char_traits<char>::length(text)), 0);
    return TE_OK;
  }

  // The items are the module's own: the kernel may read them only while
  // the message lasts.
  int32_t AddGraphicsItems(FakeGraphicsRequest* request) {
    if (!request) return TE_INVALID_PARAM;
    auto rectangle = std::make_unique<TGrTextRectangle>(0, request->top, request->left, request->bottom,
                                                        request->right, request->penWidth);
    auto item = std::make_unique<TGraphicsItem>();
    request->rectangleResult =
        Session().KernelMessage(kKernelMsgAddGraphicsItem, 0, reinterpret_cast<LPARAM>(rectangle.get()));
    request->rectangleId = rectangle->id;
    request->itemResult = Session().KernelMessage(kKernelMsgAddGraphicsItem, 0, reinterpret_cast<LPARAM>(item.get()));
    request->itemId = item->id;
    return TE_OK;
  }

  int32_t WriteCells(const FakeCellsRequest* request) {
    if (!request) return TE_INVALID_PARAM;
    const TKernelInterface& kernel = Session().Kernel();
    for (int32_t i = 0; i < request->count; ++i) {
      const CellAttr attribute{request->flags[i], attribute_.colour1, attribute_.colour2};
      kernel.Call(kernel.ExpScrMvWriteString, 0, request->row, request->column + i, request->text + i, 1, &attribute,
                  &kNoMask);
    }
    return TE_OK;
  }

  // The cells of the request from its position on, the text and the
  // attributes it gives replacing the cells', the rest kept.
  int32_t WriteData(const EmulationDataRecord* request) {
    if (!request || request->length == 0 || (!request->text && !request->attributes)) return TE_INVALID_PARAM;
    if (request->row < 0 || request->col < 0 || request->col >= kColumns) return TE_COORD_OUT_OF_RANGE;
    const int64_t last = int64_t{request->row} * kColumns + request->col + static_cast<int64_t>(request->length) - 1;
    const auto lastRow = static_cast<int32_t>(last / kColumns);
    const auto lastColumn = static_cast<int32_t>(last % kColumns);
    std::vector<char16_t> text(request->length);
    std::vector<CellAttr> attributes(request->length);
    // The kernel's screen says where it ends.
    const TKernelInterface& kernel = Session().Kernel();
    if (kernel.Call(kernel.ExpScrReadTRegion, TE_FAIL, request->row, request->col, lastRow, lastColumn, text.data(),
                    text.size(), attributes.data(), attributes.size()) != 0)
      return TE_COORD_OUT_OF_RANGE;
    if (request->text) std::copy_n(request->text, text.size(), text.begin());
    if (request->attributes)
      std::copy_n(reinterpret_cast<const CellAttr*>(request->attributes), attributes.size(), attributes.begin());
    kernel.Call(kernel.ExpScrWriteTRegion, 0, request->row, request->col, lastRow, lastColumn, text.data(),
                attributes.data(), &kNoMask);
    return TE_OK;
  }

  void CarriageReturn() { MoveCursor(row_, 0); }
  // The base stops taking host data; the kernel keeps asking for it.
  void Hold() {
    Session().EventEnable(kEventFlagHostInput, 0);
    const TKernelInterface& kernel = Session().Kernel();
    kernel.Call(kernel.ExpEventEnable, 0, kEventFlagHostInput, 1);
  }
  void Resume() { Session().EventEnable(kEventFlagHostInput, 1); }
  void SetKeyboardState(int32_t state) { keyboardState_ = state; }
  void Backspace() { MoveCursor(row_, std::max(column_ - 1, 0)); }
  void LineFeed() {
    if (row_ + 1 < kRows) {
      MoveCursor(row_ + 1, column_);
      return;
    }
    const TKernelInterface& kernel = Session().Kernel();
    kernel.Call(kernel.ExpScrScrollUp, 0, 0, kRows - 1, 1, u' ', &attribute_);
  }

 private:
  void Home() { MoveCursor(0, 0); }
  void MoveCursor(int32_t row, int32_t column) {
    row_ = row;
    column_ = std::min(column, kColumns - 1);
    const TKernelInterface& kernel = Session().Kernel();
    kernel.Call(kernel.ExpScrMoveCursor, 0, row_, column_);
  }

  int32_t row_ = 0;
  int32_t column_ = 0;
  CellAttr attribute_{0, 0, 7};
  // The state the module tells the kernel; none until a test sets one.
  std::optional<int32_t> keyboardState_;
};

constexpr ql::SequencePattern kPatterns[] = {
    {"CR", kCarriageReturn},
    {"LF", kLineFeed},
    {"BS", kBackspace},
    {"SO", kHold},
};

constexpr ql::SequenceTableSource kTables[] = {
    {kPatterns, ql::PrintableRange(0x20, 0x7E)},
};

constexpr ql::DispatchEntry kDispatch[] = {
    {kCarriageReturn, ql::Control<&PlainTextEmulation::CarriageReturn>},
    {kLineFeed, ql::Control<&PlainTextEmulation::LineFeed>},
    {kBackspace, ql::Control<&PlainTextEmulation::Backspace>},
    {kHold, ql::Control<&PlainTextEmulation::Hold>},
};

constexpr int32_t kTabs[] = {8, 16, 24, 32, 40, 48, 56, 64, 72, -1};

// Enter is Enter; F1 and Alt+X are PF1.
constexpr KeyPair kKeyMap[] = {{0x000D, 1}, {0x0070, 2}, {0x0458, 2}, {0, 0}};

// Emulation keys the kernel finds by name.
constexpr EmKeyListEntry kKeyNames[] = {
    {1, u"Enter"},
    {2, u"PF1"},
    {-1, nullptr},
};

// The key buttons of fakecellsemul: Enter, PF1 and PF1 as Alt+X.
constexpr EmKeyDescriptionEntry kKeyButtons[] = {
    {1, u"@E", u"Enter", 1, 0},
    {2, u"@1", u"PF1", 2, 0},
    {2, u"@1", u"PF1", 2, 4},
    {-1, nullptr, nullptr, 0, 0},
};

// The keys' mnemonics: Enter is an AID key, PF1 is none.
constexpr KeyNameEntry kKeyMnemonics[] = {{u"@E", 1, 1}, {u"@1", 0, 2}, {nullptr, 0, 0}};

}  // namespace

void PlainTextEmulation::Start() {
  Session().KernelMessage(kDispMsgKeyNameTable, 0, reinterpret_cast<LPARAM>(kKeyMnemonics));
}

namespace {

}  // namespace

}  // namespace ql::testing

using namespace ql::testing;

// The key events received since the last call, at most `capacity` of them:
// their number.
QL_EXPORT uint32_t FakeEmulTakeKeyEvents(FakeKeyEvent* events, uint32_t capacity) {
  const auto count = static_cast<uint32_t>(std::min<size_t>(g_keyEvents.size(), capacity));
  std::copy_n(g_keyEvents.begin(), count, events);
  g_keyEvents.clear();
  return count;
}

// The oldest prompt-box text not taken yet into the buffer (cut to its
// capacity, NUL-terminated) and the number of key events received before
// it into `keysBefore`: true, or false when none waits.
QL_EXPORT bool FakeEmulTakePromptText(char16_t* text, uint32_t capacity, uint32_t* keysBefore) {
  if (g_promptTexts.empty() || capacity == 0) return false;
  const PromptText prompt = g_promptTexts.front();
  g_promptTexts.erase(g_promptTexts.begin());
  const size_t count = std::min<size_t>(prompt.text.size(), capacity - 1);
  std::copy_n(prompt.text.begin(), count, text);
  text[count] = u'\0';
  if (keysBefore) *keysBefore = static_cast<uint32_t>(prompt.keysBefore);
  return true;
}

// The kernel's deliveries of host data since the last call.
QL_EXPORT uint32_t FakeEmulTakeOffers() {
  const uint32_t offers = g_offers;
  g_offers = 0;
  return offers;
}

// The statuses of the packets received since the last call, at most
// `capacity` of them: their number.
QL_EXPORT uint32_t FakeEmulTakePacketStatuses(int32_t* statuses, uint32_t capacity) {
  const auto count = static_cast<uint32_t>(std::min<size_t>(g_packetStatuses.size(), capacity));
  std::copy_n(g_packetStatuses.begin(), count, statuses);
  g_packetStatuses.clear();
  return count;
}

// Host data is taken again after SO.
QL_EXPORT void FakeEmulResumeHostInput() {
  if (g_emulation) g_emulation->Resume();
}

// From now on the newest emulation tells the kernel this keyboard state
// (0 ready).
QL_EXPORT void FakeEmulSetKeyboardState(int32_t state) {
  if (g_emulation) g_emulation->SetKeyboardState(state);
}

// ---- mouse clicks ----
// From now on the module answers the kernel's mouse clicks so (940: it
// takes them).
QL_EXPORT void FakeEmulAnswerMouseClicks(int32_t answer) { g_clickAnswer = answer; }

// Whether the module asks the user a question as its session closes.
QL_EXPORT void FakeEmulAskWhenStopped(bool asks) { g_asksWhenStopped = asks; }

// The clicks offered since the last call; the newest into `last`.
QL_EXPORT uint32_t FakeEmulTakeMouseClicks(MouseClickRecord* last) {
  if (last) *last = g_lastClick;
  return std::exchange(g_clicks, 0);
}

// The notification kinds heard since the last call, one bit each.
QL_EXPORT uint32_t FakeEmulTakeNotifications() {
  const uint32_t heard = g_notifications;
  g_notifications = 0;
  return heard;
}

// The texts of the host commands heard since the last call, one a line.
QL_EXPORT const char* FakeEmulTakeHostCommands() {
  static std::string taken;
  taken = std::move(g_hostCommands);
  g_hostCommands.clear();
  return taken.c_str();
}

// The input-method messages heard since the last call.
QL_EXPORT const char* FakeEmulTakeInputMethod() {
  static std::string taken;
  taken = std::move(g_inputMethod);
  g_inputMethod.clear();
  return taken.c_str();
}

// Whether the emulation takes the input method's result characters (it
// answers that it does not know the message until a test says so).
QL_EXPORT void FakeEmulTakeInputMethodCharacters(bool take) { g_takesInputMethodCharacters = take; }

// ---- clipboard ----
// The status rows a screen copy leaves out; negative counts: not answered.
QL_EXPORT void FakeEmulSetStatusRows(int16_t top, int16_t bottom) {
  if (top < 0 || bottom < 0)
    g_clipboard.statusRows.reset();
  else
    g_clipboard.statusRows = std::make_pair(top, bottom);
}

// The field words the module gives for the screen's cells; a null array:
// it gives none.
QL_EXPORT void FakeEmulSetFieldWords(const uint32_t* words, uint32_t count) {
  if (words)
    g_clipboard.fieldWords = std::vector<uint32_t>(words, words + count);
  else
    g_clipboard.fieldWords.reset();
}

// The module's answers to a pasted text and to the private format.
QL_EXPORT void FakeEmulSetPasteAnswers(int32_t text, int32_t privateFormat) {
  g_clipboard.pasteAnswer = text;
  g_clipboard.privateAnswer = privateFormat;
}

// The text of the newest paste offered, and the units of the newest private
// format offered (its end units included), into the buffers of `capacity`
// units with a terminator; their lengths.
QL_EXPORT uint32_t FakeEmulTakePasted(char16_t* text, uint32_t capacity, int32_t privateFormat) {
  std::u16string& taken = privateFormat ? g_clipboard.privateUnits : g_clipboard.pasted;
  const auto count = static_cast<uint32_t>(std::min<size_t>(taken.size(), capacity > 0 ? capacity - 1 : 0));
  std::copy_n(taken.begin(), count, text);
  if (capacity > 0) text[count] = 0;
  const auto length = static_cast<uint32_t>(taken.size());
  taken.clear();
  return length;
}

// What was typed since the last call into the buffer of `capacity` units
// with a terminator; its length.
QL_EXPORT uint32_t FakeEmulTakeTyped(char16_t* text, uint32_t capacity) {
  const auto count = static_cast<uint32_t>(std::min<size_t>(g_clipboard.typed.size(), capacity > 0 ? capacity - 1 : 0));
  std::copy_n(g_clipboard.typed.begin(), count, text);
  if (capacity > 0) text[count] = 0;
  const auto length = static_cast<uint32_t>(g_clipboard.typed.size());
  g_clipboard.typed.clear();
  return length;
}

// The rectangles cut since the last call, at most `capacity`: their number.
QL_EXPORT uint32_t FakeEmulTakeCuts(ClipboardCutRecord* cuts, uint32_t capacity) {
  const auto count = static_cast<uint32_t>(std::min<size_t>(g_clipboard.cuts.size(), capacity));
  std::copy_n(g_clipboard.cuts.begin(), count, cuts);
  g_clipboard.cuts.clear();
  return count;
}

const ql::EmModuleDescriptor& ql::ThisEmulationModule() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"fakeemul",
      .ModuleName = u"FAKEEMUL",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchPacket = kTakesPackets,
      .EmPacketType = kPacketType,
      .EmSequenceTables = kTables,
      .EmDispatchTable = kDispatch,
      .Description = {u"PLAIN TEXT", u"", false, kTabs},
      .DefaultKeyMap = kHasKeys ? kKeyMap : nullptr,
      .KeyNames = kHasKeys ? kKeyNames : nullptr,
      .SecondKeyTable = kWritesCells ? kKeyButtons : nullptr,
      .CreateEmulation = &CreateEmulationOf<PlainTextEmulation>,
  };
  return descriptor;
}
