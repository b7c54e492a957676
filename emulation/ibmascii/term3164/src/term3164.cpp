// The terminal object: construction, the lifecycle operations the base
// calls, the settings and the size they apply, the full reset, loads and
// saves, and the filter that lets host bytes pass straight to the parser.
#include "term3164/term3164.h"

#include <algorithm>
#include <new>

#include "emulbase/emulsession.h"
#include "framework/propertydef.h"
#include "kernelbinding/kernelinterface.h"
#include "term3164/term3164sequences.h"
#include "text/utf16.h"

namespace ql::term3164 {

Term3164::Term3164(EmulSession& session)
    : EmulWrapperBase(session),
      session_(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kStandardRows + 3, kStandardColumns + 1),
      statusLine_(StatusRow::Paints::kCells, defaultAttribute_) {
  if (!memory_.Allocate(kPageMemoryCells, u'\0')) throw std::bad_alloc();
  SetEventSink(this);
  session.PropertySets().Add(this);
  statusText_.fill(u' ');
  statusTextAttrs_.fill(defaultAttribute_);
}

Term3164::~Term3164() = default;

// ---- resets ----------------------------------------------------------------------

void Term3164::Reset(uint64_t, uint64_t, uint64_t) {
  screen_.SetCursorDetails(savedCursorDetails_);
  FullReset();
}

void Term3164::SetDefaults(uint64_t, uint64_t, uint64_t) {
  Reset(0, 0, 0);
  configured_.Take();
  changed_ = false;
}

void Term3164::ClearScreen(uint64_t, uint64_t, uint64_t) {
  Rebuild();
  PlaceDisplayCursor();
}

void Term3164::FullReset() {
  FlushRun();
  session_.AbortSequence();
  session_.SetNextCharHook(nullptr);
  DropTransmissions();
  ClearKeyboardState();
  mdtLockPending_ = false;
  deferredActions_ = 0;
  readAll_ = false;
  TTerm3164Properties::SetDefaults(-1);
  screenRows_ = kStandardRows;
  screenColumns_ = kStandardColumns;
  statusTextAttribute_ = defaultAttribute_;
  requestedTable_ = kMainTable;
  localExecTable_ = kMainTable;
  parameterCount_ = 0;
  transparentMode_ = false;
  verticalWrite_ = false;
  traceMode_ = false;
  localMode_ = false;
  nulAsSpace_ = false;
  readFieldAttributes_ = false;
  readCharAttributes_ = true;
  suppressDisplay_ = false;
  hostBusy_ = false;
  errorShown_ = false;
  keyboardLocked_ = false;
  mdtLockPending_ = false;
  printDepth_ = 0;
  rawNext_ = false;
  numericField_ = false;
  indicatorsShown_ = true;
  statusTextColumn_ = 0;
  runLength_ = 0;
  batching_ = false;
  // Every page's fields, row sizes, write attribute and cells are cleared
  // by the layout the settings define.
  operatorContext_ = false;
  ApplySettings();
}

// ---- load and save ------------------------------------------------------------------

void Term3164::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursorDetails_);
  SetDefaults(0, 0, 0);
  // GroupAfterSet applies the loaded settings and keeps them for saves.
  TPropertySet::LoadNotify(View(configFile), -1);
  configured_.Take();
  charSets_.Load(session_, LanguageName);
  displayMapSets_ = {-1, -1};
  ApplySettings();
  changed_ = false;
}

void Term3164::Save(const char16_t* configFile) {
  configured_.SaveNotify(View(configFile), -1);
  changed_ = false;
}

void Term3164::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

// ---- settings --------------------------------------------------------------------------

void Term3164::GroupBeforeSet() {
  // The write lands on the settings a save writes; the live values wait.
  configured_.BeforeSet();
}

void Term3164::GroupAfterSet() {
  if (NotificationMode() != kPropModeStore) {
    // The dialog's two boxes decide.
    Trace = TraceSend ? (TraceReceive ? kTraceBoth : kTraceSent) : (TraceReceive ? kTraceReceived : kTraceNone);
  } else {
    TraceSend = Trace == kTraceSent || Trace == kTraceBoth;
    TraceReceive = Trace == kTraceBoth || Trace == kTraceReceived;
  }
  // The sizes the terminal has, from the dialog or a file.
  if (SizeMode < kSize80x24 || SizeMode > kSizeCustom) SizeMode = kSize80x24;
  custom_cols = std::clamp(custom_cols, kMinCustomColumns, kMaxCustomColumns);
  custom_lines = std::clamp(custom_lines, kMinCustomLines, kMaxCustomLines);
  // What this write set is what a save writes from now on; the values a
  // host changed and the write left alone come back.
  configured_.AfterSet();
  if (started_) ApplySettings();
  changed_ = false;
}

void Term3164::ApplySettings() {
  int32_t rows = kStandardRows;
  int32_t columns = kStandardColumns;
  if (SizeMode == kSize132x24) {
    columns = kWideColumns;
  } else if (SizeMode == kSizeCustom) {
    rows = std::clamp(custom_lines, kMinCustomLines, kMaxCustomLines);
    columns = std::clamp(custom_cols, kMinCustomColumns, kMaxCustomColumns);
  }
  screenRows_ = rows;
  screenColumns_ = columns;
  if (lastSize_ != PagePosition{rows, columns}) {
    FlushRun();
    lastSize_ = {rows, columns};
    // The screen, the row a partition may end on, the separator and the
    // status row; the column beside the screen for partitions side by side.
    screen_.SetTextMode(rows + 3, columns + 1);
    session_.SendScreenSize(rows, columns);
    AllocateScratch();
  }
  indicator_.pending = false;  // the whole row is blanked
  statusLine_.Place(StatusRowNumber(), columns + 1);
  statusLine_.Blank(0, kRowCells - 1);
  statusLine_.SetAttribute(0, kRowCells - 1, defaultAttribute_);
  indicatorsShown_ = false;
  DefineLayout(1, {rows, columns, 0, 0, 0, 0});
  ShowIndicators();
  std::fill_n(statusText_.begin(), columns + 1, u' ');
  std::fill_n(statusTextAttrs_.begin(), columns + 1, defaultAttribute_);
  ShowModeIndicator();
  SetupKeyStrings();
  RefreshFilterPasses();
}

void Term3164::AllocateScratch() {
  const auto cells = static_cast<size_t>(screenRows_) * static_cast<size_t>(screenColumns_) * 4;
  try {
    scratchChars_.assign(cells, u' ');
    scratchAttrs_.assign(cells, CellAttr{});
  } catch (const std::bad_alloc&) {
    // Redraws wait for the next size that can be had.
    scratchChars_ = {};
    scratchAttrs_ = {};
  }
}

// ---- refusals -----------------------------------------------------------------------------

bool Term3164::RefusedForOperator() {
  if (!operatorContext_) return false;
  ShowOperatorMessage(kInvalidKey);
  return true;
}

// ---- the parser's filter -------------------------------------------------------------------

void Term3164::RefreshFilterPasses() {
  if (!started_) return;
  const bool tracing = traceMode_ && (Trace == kTraceBoth || Trace == kTraceReceived);
  const bool passes = !operatorContext_ && requestedTable_ == currentTable_ && !tracing;
  const bool nulPasses = passes && !(nulAsSpace_ && !transparentMode_);
  if (filterPasses_[1] == passes && filterPasses_[0] == nulPasses) return;
  filterPasses_.fill(passes ? 1 : 0);
  filterPasses_[0] = nulPasses ? 1 : 0;
  session_.FilterPassTableChanged();
}

}  // namespace ql::term3164
