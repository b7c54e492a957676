// The terminal object: construction, start and stop, the lifecycle
// operations the base calls, the settings, the host character filter and
// module message 8202.
#include "termdg/dgem.h"

#include <algorithm>
#include <string>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/moduleexports.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "text/utf16.h"

namespace ql::termdg {
namespace {

// Blink, underline, dim and reverse; no colour tables; flags 0 on colours 0
// and 7 by default.
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 0,
    .valueB = static_cast<int32_t>(kCellBlink | kCellUnderline | kCellDim | kCellReverse),
    .defaultAttribute = {0, 0, 7},
    .flag = 1};

constexpr const char16_t* kNoMemoryText = u"Memory Allocation Failure";
constexpr const char16_t* kNoMemoryTitle = u"Error";
constexpr uint32_t kNoMemoryStyle = 513;

// These are the personalities ValidateSettings accepts; a value such as 413 becomes 470.
// ApplyPersonality takes 410 to 470 as the 400 class by range, so an entry added here falls into a
// class by its number alone.
constexpr int32_t kPersonalities[] = {210, 211, 216, 217, 410, 411, 412, 460, 461, 462, 470};

// Attribute-table entry i: blink, underline, reverse and dim of the
// terminal's bits on the display's, colours 0 and 15.
constexpr CellAttr DefaultEntry(uint32_t i) {
  // Blink, underline and dim sit on the same bits in both sets, so they are only masked; reverse
  // sits two places lower on the terminal and is shifted up.
  return CellAttr{(i & kDgBlink) | (i & kDgUnderline) | ((i & kDgReverse) << 2) | (i & kDgDim), 0, 15};
}
static_assert(DefaultEntry(kDgReverse).flags == kCellReverse && DefaultEntry(kDgDim).flags == kCellDim);

}  // namespace

// The property base has already filled in its defaults when this body runs, so the live copies
// taken at the end start out equal to the settings.
DGEm::DGEm(EmulSession& session)
    : EmulWrapperBase(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kRows, kNarrow),
      keyStrings_{{{1, DgKeyStrings()}, {1, AnsiKeyStrings()}}},
      printer_(kernel_) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  for (uint32_t i = 0; i < attributeTable_.size(); ++i) attributeTable_[i] = DefaultEntry(i);
  // The four slots hold addresses, not copies. A changed slot reaches the session only when
  // ReloadTranslation selects it again.
  g_ = {&charSets_[kUsSet], &charSets_[kInternationalSet], &charSets_[kWordProcessingSet],
        &charSets_[kLineDrawingSet]};
  personality_ = DGpers;
  nullHandling_ = NullHandlingX;
  g0Set_ = G0Set;
  g1Set_ = G1Set;
  terminalMode_ = TerminaMode;
}

DGEm::~DGEm() = default;

void DGEm::Start() {
  screen_.SetDisplayProperties(kDisplayProperties);
  screen_.ReadCursorDetails(savedCursorDetails_);
  if (!image_.Allocate(static_cast<size_t>(kRows) * kImageColumns)) {
    // Without its image the module writes nothing: host text and keys are
    // dropped until the session ends.
    Session().QueryUser(kNoMemoryText, kNoMemoryTitle, kNoMemoryStyle);
    Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
    return;
  }
  // The new image's cells are no clean blanks yet.
  usedColumns_.fill(kImageColumns);
  // The flag must be set before the calls below: ApplyPersonality and RefreshFilterPasses test it,
  // and with it false the filter table would pass nothing.
  started_ = true;
  columns_ = kNarrow;
  screen_.SetTextMode(kRows, kNarrow);
  Session().SendScreenSize(kRows, kNarrow);
  // The session gets the address of the table, and RefreshFilterPasses later rewrites it in place.
  // Stop withdraws the address again.
  Session().SetFilterPassTable(&filterPasses_);
  SoftReset();
  ApplySettings();
}

void DGEm::Stop() {
  // The job is closed directly rather than through SetPrinting, so a session that ends sends no
  // ACK to the host.
  if (printing_) printer_.Close();
  printing_ = false;
  Session().SetFilterPassTable(nullptr);
  image_.Free();
  // SelectSet puts soft sets into g_[0] or g_[1], so both slots must be assigned again before they
  // are next used. SoftReset does this in Start through ApplyTerminalMode.
  for (std::unique_ptr<TEmCharMap>& set : softSets_) set.reset();
  started_ = false;
}

void DGEm::Reset(uint64_t, uint64_t, uint64_t) {
  if (!started_) return;
  screen_.SetCursorDetails(savedCursorDetails_);
  // The saved details have just brought back the cursor's visibility. With the flag still set, the
  // next PlaceCursor inside the window would write visibleBeforeWindow_ over it.
  cursorHiddenByWindow_ = false;
  FullReset();
}

void DGEm::ClearScreen(uint64_t, uint64_t, uint64_t) {
  // This does more than clear: FullReset also goes back to the narrow width, ends printing and
  // resets margins and modes.
  if (started_) FullReset();
}

void DGEm::Notify(int32_t type) {
  // The test of printing_ also drops the notice of a close made by SetPrinting, which clears the
  // flag before it closes the job.
  if ((type != kEmNotifyPrintJobClosed && type != kEmNotifyPrinterReleased) || !printing_) return;
  // The kernel ended the job itself.
  printer_.Released();
  SetPrinting(false);
}

void DGEm::SetDefaults(uint64_t, uint64_t, uint64_t) {
  if (started_) FullReset();
}

void DGEm::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursorDetails_);
  // This overload only resets a started terminal. The property defaults are set by the
  // one-argument SetDefaults of TDgProperties.
  SetDefaults(0, 0, 0);
  // The load lands on what a save writes; GroupAfterSet applies it.
  configured_.Take();
  TPropertySet::LoadNotify(View(configFile), -1);
  // The character sets come after the properties because LanguageName is read by the load above.
  charSets_.Load(Session(), LanguageName);
  configured_.Take();
  if (started_) ApplySettings();
}

void DGEm::Save(const char16_t* configFile) {
  // The configured values are written, not the live ones, which resets and host commands change:
  // FullReset, for example, sets AutoScroll whatever the user chose.
  configured_.Save(View(configFile), -1);
  screen_.ReadCursorDetails(savedCursorDetails_);
}

void DGEm::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

int32_t DGEm::Message(uint32_t id, WPARAM, void* record) {
  if (id != kEmMsgTerminalType) return TE_UNKNOWN_MSG;
  // The name carries the live personality, so 470 gives "dg470" and 217 gives "dg217".
  const std::u16string name = u"dg" + Utf8ToUtf16(std::to_string(personality_));
  return FillTerminalInfo(record, {name}, kRows, columns_);
}

// ---- settings -------------------------------------------------------------------

void DGEm::GroupBeforeGet() {
  // The live values are copied out so that a reader sees the terminal's present state.
  // DesignateByName, for one, changes g0Set_ and leaves G0Set alone.
  DGpers = personality_;
  NullHandlingX = nullHandling_;
  G0Set = g0Set_;
  G1Set = g1Set_;
  TerminaMode = terminalMode_;
}

void DGEm::GroupBeforeSet() {
  // The write lands on the settings a save writes; the live values it
  // leaves alone come back after it.
  configured_.BeforeSet();
}

void DGEm::GroupAfterSet() {
  // Values out of range are replaced before AfterSet and ApplySettings see them.
  ValidateSettings();
  configured_.AfterSet();
  // An empty name leaves the session's present character map set in place.
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  if (started_) ApplySettings();
}

void DGEm::ValidateSettings() {
  // Values a file may hold that the terminal does not have give the
  // defaults.
  if (std::find(std::begin(kPersonalities), std::end(kPersonalities), DGpers) == std::end(kPersonalities))
    DGpers = 470;
  if (AutoScroll < kRollStop || AutoScroll > kRollScroll) AutoScroll = kRollScroll;
  if (DataBits != kSevenBits && DataBits != kEightBits) DataBits = kEightBits;
  if (NullHandlingX < kNullsNone || NullHandlingX > kNullsDouble) NullHandlingX = kNullsNone;
  // The number is an index into charSets_, so it must lie from 0 to kCharSetCount - 1.
  if (G0Set < 0 || G0Set >= kCharSetCount) G0Set = kUsSet;
  if (G1Set < 0 || G1Set >= kCharSetCount) G1Set = kInternationalSet;
  if (TerminaMode != kAnsiTerminal && TerminaMode != kDgTerminal) TerminaMode = kDgTerminal;
}

void DGEm::ApplySettings() {
  // Validation comes first because ApplyTerminalMode reads G0Set, G1Set and DataBits straight from
  // the settings.
  ValidateSettings();
  ApplyTerminalMode(TerminaMode);
  ApplyPersonality(DGpers);
  personality_ = DGpers;
  nullHandling_ = NullHandlingX;
  g0Set_ = G0Set;
  g1Set_ = G1Set;
  terminalMode_ = TerminaMode;
  // The table depends on DataBits and nullHandling_, so it is rebuilt once both have their new
  // values.
  RefreshFilterPasses();
}

void DGEm::ApplyPersonality(int32_t personality) {
  const bool class400 = personality >= 410 && personality <= 470;
  personality_ = personality;
  // A change within a class, such as 460 to 470, alters only the number reported; cursor, margins
  // and window stay as they are.
  if (class400 == class400_) return;
  class400_ = class400;
  if (!class400_ && started_) {
    // The 200 class writes to the display alone, its window at column 0.
    ResetCursorAndMargins();
    PlaceCursor(row_, column_);
  }
}

void DGEm::SetDataBits(int32_t bits) {
  // Only the filter follows at once. The sets in g_ that depend on the data bits are chosen in
  // ApplyTerminalMode.
  DataBits = bits;
  RefreshFilterPasses();
}

// ---- host characters ------------------------------------------------------------

void DGEm::RefreshFilterPasses() {
  // The characters FilterChar passes unchanged, so that the parser takes
  // runs of them whole: none while a 0x80 waits for the next character.
  const bool sevenBits = DataBits == kSevenBits;
  // The table has to agree with FilterChar. With 7 bits 0xC1 is not passed, since the filter turns
  // it into 0x41; 0x80 is passed only with 8 bits and no null handling.
  for (size_t c = 0; c < filterPasses_.size(); ++c)
    filterPasses_[c] = started_ && !nullPrefixSeen_ && (!sevenBits || c < 0x80) &&
                       (nullHandling_ == kNullsNone || c != 0x80);
  if (started_) Session().FilterPassTableChanged();
}

void DGEm::NoteNullPrefix(bool seen) {
  // Flag and table change together; otherwise the parser could take the character after a held
  // 0x80 without asking FilterChar.
  nullPrefixSeen_ = seen;
  RefreshFilterPasses();
}

// The result is the character to parse, or -1 when there is nothing to parse yet. With double null
// handling the first 0x80 gives -1 and a second one right after it gives 0.
int32_t DGEm::FilterChar(char16_t character, int32_t) {
  if (!started_) return -1;
  int32_t result = character;
  if (nullHandling_ != kNullsNone && character == 0x80) {
    if (nullHandling_ == kNullsSingle) {
      result = 0;
    } else if (!nullPrefixSeen_) {
      NoteNullPrefix(true);
      return -1;
    } else {
      NoteNullPrefix(false);
      result = 0;
    }
  } else if (nullPrefixSeen_) {
    // A lone 0x80 stands for itself: it is parsed now, the character after
    // it next.
    NoteNullPrefix(false);
    // The null handling may have been switched off while a 0x80 was held. The held one is then
    // dropped and the present character goes on as itself.
    if (nullHandling_ != kNullsNone) {
      // For 0x80 followed by 'A', 0x80 is returned now and 'A' goes back to the input queue.
      Session().QueueInputChar(character);
      result = 0x80;
    }
  }
  // The mask comes last, so it also covers a lone 0x80, which becomes 0 with 7 bits.
  if (DataBits == kSevenBits) result &= 0x7F;
  return result;
}

void DGEm::WriteText(const char16_t* text, int32_t count) {
  if (!started_) return;
  if (printing_) {
    printer_.Write(text, static_cast<size_t>(count));
    return;
  }
  // The session's own run of printable ASCII, which the display map shows
  // as itself, needs no translation.
  const EmulSession& session = Session();
  const bool asItCame = session.DisplayMapKeepsAscii() && session.IsPrintableAsciiRun(text, count);
  for (int32_t i = 0; i < count;) {
    // A result of 0 means the next character needs PutChar, for instance after a single shift.
    // PutChar takes just one, then the fast path is tried again.
    const int32_t taken = WritePlainRun(text + i, count - i, asItCame);
    if (taken > 0) {
      i += taken;
    } else {
      PutChar(text[i++]);
    }
  }
  // The display's cursor is moved once, by SettleText, and not for each character.
  cursorPending_ = true;
}

// ---- keys ---------------------------------------------------------------------

bool DGEm::FilterKey(PcKeyEvent&, int32_t emulationKey) {
  // True ends the key's handling here, so keys are dropped while the terminal is not started;
  // false lets the key go on.
  if (!started_) return true;
  if (emulationKey == kKeyNc) {
    ToggleColumns();
    return true;
  }
  if (emulationKey == kKeyHome) {
    // The 200 class swallows the key without moving the cursor.
    if (class400_) Home();
    return true;
  }
  return false;
}

// ---- resets --------------------------------------------------------------------

void DGEm::ResetCursorAndMargins() {
  // Only members change here; the display's cursor moves with the next PlaceCursor. The right
  // margins come from columns_, so a new width must be set before this call.
  row_ = column_ = screenColumn_ = windowLeft_ = 0;
  top_ = left_ = 0;
  bottom_ = kRows - 1;
  right_ = altRight_ = columns_ - 1;
  altLeft_ = 0;
}

void DGEm::SoftReset() {
  ApplyTerminalMode(terminalMode_);
  ApplyPersonality(personality_);
  attribute_ = 0;
  colours_ = {};
  ResetCursorAndMargins();
  if (class400_) ClearImage();
  Session().SetSequenceMode(kSequenceModeDrop);
}

void DGEm::FullReset() {
  // The width comes first because the margins set next are derived from it.
  SetColumns(kNarrow);
  ResetCursorAndMargins();
  // Printing must end before ApplyTerminalMode below, which leaves the sequence table alone while
  // a job is open. This also sends the ACK to the host.
  if (printing_) SetPrinting(false);
  // Just entry 0 goes back to its default; the other entries keep what they hold.
  attributeTable_[0] = DefaultEntry(0);
  attribute_ = 0;
  textWritten_ = false;
  colours_ = {};
  hScroll_ = true;
  AutoScroll = kRollScroll;
  blinkSuppressed_ = protectEnabled_ = protectOn_ = graphicsNoted_ = false;
  ClearImage();
  // For the 200 class this is the whole clearing of the display, as RedrawWholeWindow returns at
  // once without an image in use.
  screen_.ClearRows(0, kRows - 1, BlankAttribute());
  RedrawWholeWindow();
  PlaceCursor(0, 0);
  ApplyTerminalMode(terminalMode_);
}

// ---- modes ---------------------------------------------------------------------

void DGEm::ApplyTerminalMode(int32_t mode) {
  const bool ansi = mode == kAnsiTerminal;
  keyStrings_[kDgKeys].enabled = ansi ? 0 : 1;
  keyStrings_[kAnsiKeys].enabled = ansi ? 1 : 0;
  // While printing the print table stays selected; SetPrinting picks the table for terminalMode_
  // when the job ends.
  if (!printing_) Session().SelectSequenceTable(ansi ? kAnsiTable : kDgTable);
  if (ansi) {
    // ANSI mode assigns all four slots. DG mode assigns the first two and leaves g_[2] and g_[3]
    // as they were; with 7 bits it ignores the G0 and G1 settings.
    g_ = {&SetForMode(G0Set), &SetForMode(G1Set), &charSets_[kWordProcessingSet], &charSets_[kLineDrawingSet]};
  } else if (DataBits == kEightBits) {
    g_[0] = &SetForMode(G0Set);
    g_[1] = &SetForMode(G1Set);
  } else {
    g_[0] = &charSets_[kKeyboardSet];
    g_[1] = &charSets_[kWordProcessingSet];
  }
  singleShift2_ = singleShift3_ = g1Invoked_ = false;
  // Codes below 128 start out in G0 and those from 128 in G1. ReloadTranslation reads the slots
  // and selectors, so it follows them.
  glSelector_ = 0;
  grSelector_ = 1;
  ReloadTranslation();
  TerminaMode = mode;
  terminalMode_ = mode;
}

const TEmCharMap& DGEm::SetForMode(int32_t number) const {
  // A number out of range gives the first or last set rather than an access outside the array: -1
  // gives set 0.
  return charSets_[static_cast<size_t>(std::clamp(number, 0, kCharSetCount - 1))];
}

void DGEm::SetPrinting(bool on) {
  if (on) {
    // A kernel that refuses the job leaves the host's text on the screen.
    if (!printing_ && !printer_.Open(PrinterJob::kTransparent)) return;
    Session().SetSequenceMode(kSequenceModeShowSequence);
    Session().SelectSequenceTable(kPrintTable);
    printing_ = true;
    return;
  }
  Session().SetSequenceMode(kSequenceModeDrop);
  const bool wasPrinting = printing_;
  // The flag falls before Close, so that a notice of the closed job finds nothing to do in Notify.
  printing_ = false;
  Session().SelectSequenceTable(terminalMode_ == kAnsiTerminal ? kAnsiTable : kDgTable);
  if (wasPrinting) printer_.Close();
  Session().SendChar(kAck, EmulSession::kSourceAnswer);
}

void DGEm::NoteGraphics() {
  // The flag is set before the message is shown, so graphics arriving meanwhile raise no second
  // one. FullReset clears it.
  if (graphicsNoted_) return;
  graphicsNoted_ = true;
  Session().QueryUser(
      u"Graphics commands have been received. However, this version of the Emulation performs only Text "
      u"commands.\nThis message appears only once.",
      u"Data General Emulation Warning", 1);
  Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
}

// ---- character sets ------------------------------------------------------------

char16_t DGEm::Shown(uint8_t code) const { return Session().TranslateChar(code); }

void DGEm::ReloadTranslation() {
  // The session's table is built in two halves: codes from 0 through the GL slot, codes from 128
  // through the GR slot. After ShiftOut both use g_[1], unless grSelector_ has moved.
  Session().SelectCharMap(*g_[static_cast<size_t>(glSelector_)], 0, true);
  Session().SelectCharMap(*g_[static_cast<size_t>(grSelector_)], 128, false);
}

void DGEm::Designate(int32_t g, const TEmCharMap& set) {
  // The address is kept, so the set must live as long as the slot uses it.
  g_[static_cast<size_t>(g)] = &set;
  ReloadTranslation();
}

void DGEm::ShiftOut() {
  glSelector_ = 1;
  g1Invoked_ = true;
  ReloadTranslation();
}

void DGEm::ShiftIn() {
  glSelector_ = 0;
  g1Invoked_ = false;
  ReloadTranslation();
}

void DGEm::SingleShift(int32_t g) {
  // The two flags exclude each other. PutChar applies the pending one to the next code below 0x80
  // and then clears it.
  singleShift2_ = g == 2;
  singleShift3_ = g == 3;
}

void DGEm::SelectSet(char16_t c1, char16_t c2) {
  const SetSelection selection = SelectedSet(c1, c2);
  const TEmCharMap* set = nullptr;
  if (selection.set >= 0) {
    set = &charSets_[static_cast<size_t>(selection.set)];
  } else if (selection.softSet >= 0) {
    std::unique_ptr<TEmCharMap>& soft = softSets_[static_cast<size_t>(selection.softSet)];
    // A soft set is built when first selected and kept until Stop, so later selections reuse it.
    if (!soft) soft = std::make_unique<TEmCharMap>(u"", SoftSetImages(selection.softSet), kSoftSetFirst);
    set = soft.get();
  }
  if (!set) return;
  // The set replaces the one in use for the low codes: G1 after ShiftOut, otherwise G0.
  const int32_t g = g1Invoked_ ? 1 : 0;
  g_[static_cast<size_t>(g)] = set;
  glSelector_ = g;
  ReloadTranslation();
}

void DGEm::DesignateByName(int32_t g, char16_t c) {
  const int32_t set = DesignatedSet(c);
  if (set < 0) return;
  // The choice is remembered so that GroupBeforeGet can report it; G2 and G3 have no setting.
  if (g == 0) g0Set_ = set;
  if (g == 1) g1Set_ = set;
  Designate(g, charSets_[static_cast<size_t>(set)]);
}

}  // namespace ql::termdg
