// The terminal object: construction, start and stop, the lifecycle
// operations the base calls, the settings, and the terminal's state as the
// kernel sees it (the keyboard lock, "Term7561State" and the status field
// "ICLStatus").
#include "term7561/term7561.h"

#include <iterator>
#include <new>

#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

namespace ql::term7561 {
namespace {

// The attribute classes the display offers for colouring: protected text,
// unprotected text, valid fields.
constexpr DisplayExtraAttributeRecord kAttributeClasses[] = {
    {kAttrProtected, u"Prot", u"Protected"},
    {kAttrUnprotected, u"UnProt", u"Unprotected"},
    {kAttrTyped, u"Valid", u"Valid Fields"},
    {0, nullptr, nullptr},
};
// The visual flags the module writes and the SOM marker.
constexpr int32_t kAttributeMask = 0xAB | kCellMessageStart;
// The count 3 leaves out the null entry that ends kAttributeClasses, so a class added there needs
// the count raised as well.
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 0,
    .valueB = kAttributeMask,
    .featureTable = kAttributeClasses,
    .featureCount = 3,
    .defaultAttribute = {0, 0, 7},
    .flag = 1,
};
// The field classes of the display's fields, by their top four bits.
constexpr uint32_t kFieldClasses[] = {0, 0x10000000, 0x20000000, 0x30000000, 0xFFFFFFFF};

constexpr const char16_t* kStatusName = u"ICLStatus";
constexpr const char16_t* kStateVariable = u"Term7561State";
// Publish indexes this by the numeric value of TerminalState, so the order here has to follow the
// enumerators.
constexpr const char16_t* kStateTexts[] = {u"TYPE", u"RECV", u"SEND"};

constexpr const char16_t* kLoadTitle = u"EMULATION LOAD";
constexpr const char16_t* kNoMemoryText =
    u"Not enough memory available to run emulation. Please exit one or more other applications and restart "
    u"emulation; or choose another emulation.";
constexpr uint32_t kErrorStyle = 513;

// The field delimiters of FieldMarkerType 0 to 4, and of any other value.
struct DelimiterPair {
  char16_t start;
  char16_t end;
};
// Indexed by FieldMarkerType itself, so the order follows kSquareBrackets (0) to kNoMarkers (4),
// whose pair is two blanks.
constexpr DelimiterPair kDelimiters[] = {{u'[', u']'}, {u'<', u'>'}, {u'>', u'<'}, {u'(', u')'}, {u' ', u' '}};
constexpr DelimiterPair kGlyphDelimiters{Term7561::kStartGlyph, Term7561::kEndGlyph};

}  // namespace

// The state variable is described here but created in StartTerminal; its name points at a
// constant, so the pointer stays good for the object's life.
Term7561::Term7561(EmulSession& session)
    : EmulWrapperBase(session),
      session_(session),
      screen_(session.Kernel(), kRows, kColumns),
      printer_(session.Kernel()),
      typeAhead_(session) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  newLineColumns_.fill(-1);
  stateVariable_.Size = sizeof(SessionVarRecord);
  stateVariable_.type = kVarInteger;
  stateVariable_.name = kStateVariable;
}

// Stop leaves the status field registered, so its removal falls to the destructor, which skips it
// when StartTerminal never ran.
Term7561::~Term7561() {
  if (statusRegistered_) session_.KernelMessage(kKernelMsgRemoveStatusField, 0, static_cast<LPARAM>(statusField_));
}

// When the form's memory cannot be had this returns false before started_ is set, and
// Term7561Ex::Start then registers no handlers. The status field and the state variable have been
// asked for by then.
bool Term7561::StartTerminal() {
  screen_.SetDisplayProperties(kDisplayProperties);
  session_.KernelMessage(kKernelMsgFieldKinds, 0, reinterpret_cast<LPARAM>(kFieldClasses));
  FieldOptionsRecord options{};
  options.size = sizeof(FieldOptionsRecord);
  // The options are read first and written back with one member changed, so the others keep their
  // values; nothing is written when the read does not answer 0.
  if (session_.KernelMessage(kDispMsgFieldOptions, 0, reinterpret_cast<LPARAM>(&options)) == 0) {
    // The field's first cell is its delimiter.
    options.hasAttrCell = 1;
    session_.KernelMessage(kDispMsgFieldOptions, 1, reinterpret_cast<LPARAM>(&options));
  }
  screen_.SetTextMode(kRows, kColumns);
  session_.SendScreenSize(kRows, kColumns);
  // A session without status fields answers as unknown; the variable
  // carries the state in any case.
  statusField_ = session_.KernelMessage(kKernelMsgRegisterStatusField, kStatusWidth,
                                        reinterpret_cast<LPARAM>(kStatusName));
  statusRegistered_ = true;
  stateVariable_.integer = static_cast<int32_t>(state_);
  session_.KernelMessage(kKernelMsgCreateVar, 0, reinterpret_cast<LPARAM>(&stateVariable_));
  screen_.ReadCursorDetails(cursorDetailsAtLoad_);
  // Reserving for the whole screen here lets both lists grow to that size later without
  // allocating. A failure in any of these steps ends with shadow_ empty, which is what the check
  // below looks for.
  try {
    shadow_.assign(kCells, ShadowCell{});
    writtenRuns_.clear();
    writtenRuns_.reserve(kCells);
    waitingDisplayFields_.clear();
    waitingDisplayFields_.reserve(kCells + 1);
  } catch (const std::bad_alloc&) {
    shadow_.clear();
  }
  if (shadow_.empty() || !fields_.Allocate(kCells)) {
    shadow_.clear();
    session_.QueryUser(kNoMemoryText, kLoadTitle, kErrorStyle);
    session_.KernelMessage(kKernelMsgNoMemory, 1, 0);
    return false;
  }
  // Set only now that the shadow cells and the field pool exist, because Reset, WriteText and
  // other entry points take it as leave to touch them.
  started_ = true;
  FullReset();
  SyncCursor();
  return true;
}

// The settings and the status field stay. With started_ down, a later Reset does nothing and a
// change of settings is stored without being applied.
void Term7561::Stop() {
  printer_.Close();
  printNesting_ = 0;
  tailField_ = nullptr;
  writtenRuns_.clear();
  writtenRuns_.shrink_to_fit();
  waitingDisplayFields_.clear();
  waitingDisplayFields_.shrink_to_fit();
  fields_.Free();
  shadow_.clear();
  shadow_.shrink_to_fit();
  current_ = nullptr;
  started_ = false;
}

void Term7561::Reset(uint64_t, uint64_t, uint64_t) {
  if (!started_) return;
  // Before any load these are the details read at the start.
  screen_.SetCursorDetails(cursorDetailsAtLoad_);
  FullReset();
  SyncCursor();
  printNesting_ = 0;
}

void Term7561::Notify(int32_t type) {
  if (type == kEmNotifyPrintJobClosed) printer_.Released();
}

void Term7561::SetDefaults(uint64_t, uint64_t, uint64_t) { Reset(0, 0, 0); }

void Term7561::AfterLoad(const char16_t* configFile, uint64_t) {
  // Read before SetDefaults, whose Reset puts these details back on a started terminal; in the
  // other order it would restore older ones.
  screen_.ReadCursorDetails(cursorDetailsAtLoad_);
  SetDefaults(0, 0, 0);
  configured_.Take();
  TPropertySet::LoadNotify(View(configFile), -1);
  // The sets are loaded by LanguageName, so the properties must be read first; ApplySettings
  // selects from the loaded sets, so it comes last.
  charSets_.Load(session_, LanguageName);
  if (started_) ApplySettings();
}

void Term7561::Save(const char16_t* configFile) { configured_.SaveNotify(View(configFile), -1); }

void Term7561::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

// ---- settings ------------------------------------------------------------------

void Term7561::GroupBeforeGet() {
  // The texts are encoded in place: until GroupAfterGet decodes them, the members hold the
  // notation and not the characters themselves.
  for (std::u16string* text : {&SingCharStartStr, &SingCharEndStr, &SendStartStr, &SendEndStr})
    *text = EncodeSettingText(*text);
}

void Term7561::GroupAfterGet() { DecodeTexts(); }

void Term7561::GroupBeforeSet() { configured_.BeforeSet(); }

void Term7561::GroupAfterSet() {
  // The texts arrive in the escape notation, so they are decoded before anything below works with
  // them.
  DecodeTexts();
  configured_.AfterSet();
  if (!LanguageName.empty()) session_.SetCharMapSet(LanguageName);
  if (started_) ApplySettings();
}

void Term7561::DecodeTexts() {
  for (std::u16string* text : {&SingCharStartStr, &SingCharEndStr, &SendStartStr, &SendEndStr})
    *text = DecodeSettingText(*text);
}

void Term7561::ApplySettings() {
  LockKeyboard(false);
  pending_ = TerminalState::kType;
  Publish(TerminalState::kType);
  // SetUp leaves the buffer empty, so keys still held are dropped when settings are applied.
  if (TypeAheadInUse()) typeAhead_.SetUp(TypeAheadBufferSize);
  // The range check guards the index: 4 takes the blanks, while -1 or 5 falls back to the glyph
  // pair.
  const bool ownMarkers = FieldMarkerType >= 0 && FieldMarkerType < static_cast<int32_t>(std::size(kDelimiters));
  const DelimiterPair& pair = ownMarkers ? kDelimiters[FieldMarkerType] : kGlyphDelimiters;
  startDelimiter_ = pair.start;
  endDelimiter_ = pair.end;
  // Both marker types show the marker attribute.
  somMarker_ = CellAttr{kCellMessageStart, 0, 15};
  session_.SelectCharMap(charSets_[kIclCharSet], 0, true);
  // The texts in force, as readers see them; a save writes what was
  // configured.
  if (!UseSessionSingCharStrs && SingCharStartStr.empty() && SingCharEndStr.empty()) {
    SingCharStartStr = std::u16string(1, kEsc);
    SingCharEndStr = std::u16string(1, kCr);
  }
  // Only the end text is filled in, and only when both are empty: a configured start text alone
  // gets no CR added.
  if (!UseSessionSendStrs && SendStartStr.empty() && SendEndStr.empty()) SendEndStr = std::u16string(1, kCr);
}

void Term7561::FullReset() {
  session_.SelectCharMap(charSets_[kIclCharSet], 0, true);
  ClearScreenAndFields();
  ResetModes();
  ClearNewLineColumns();
  for (Accumulator& accumulator : accumulators_) accumulator.Zero();
  LockKeyboard(false);
  pending_ = TerminalState::kType;
  Publish(TerminalState::kType);
  // The capacity is 0 until ApplySettings has set the buffer up, as at a first start, and there is
  // nothing to empty then.
  if (TypeAheadInUse() && typeAhead_.Capacity() > 0) typeAhead_.Empty();
}

// ---- the terminal's state ---------------------------------------------------------

void Term7561::Publish(TerminalState state) {
  // What watches the state may read the display's fields.
  SendWaitingDisplayFields();
  state_ = state;
  SetIntegerVariable(stateVariable_, static_cast<int32_t>(state));
  session_.KernelMessage(kKernelMsgStatusFieldText, static_cast<WPARAM>(statusField_),
                         reinterpret_cast<LPARAM>(kStateTexts[static_cast<size_t>(state)]));
}

void Term7561::SetIntegerVariable(SessionVarRecord& variable, int32_t value) {
  variable.integer = value;
  session_.KernelMessage(kKernelMsgSetIntVar, 0, reinterpret_cast<LPARAM>(&variable));
}

void Term7561::LockKeyboard(bool locked) {
  SendWaitingDisplayFields();
  const uint32_t old = locked_ ? 1 : 0;
  locked_ = locked;
  // The new state goes in the low word and the old one in the high word: locking an open keyboard
  // sends 0x00000001, opening a locked one 0x00010000. A call that changes nothing is sent too, as
  // 0x00010001 when already locked.
  session_.KernelMessage(kDispMsgKeyboardState, 0, static_cast<LPARAM>((locked ? 1u : 0u) | old << 16));
}

void Term7561::ApplyPendingState() {
  // A pending state lasts for one call. After ESC 4 with EnableKeyboardLock on, the next ETX
  // publishes SEND and locks the keyboard; pending_ is then back at kType, so a further ETX with
  // no new request publishes TYPE and unlocks it.
  const TerminalState state = pending_;
  Publish(state);
  LockKeyboard(state != TerminalState::kType);
  pending_ = TerminalState::kType;
}

}  // namespace ql::term7561
