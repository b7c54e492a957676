// The control functions of modes and sets: ESC ESC, the character sets,
// trace, the DLE sequences of transparent mode and pass-through printing,
// the host's status text, the full reset and the keyboard's refusals.
#include <algorithm>

#include "api/kernelmessages.h"
#include "emulbase/apmservice.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

constexpr char16_t kEscape = 0x1B;
constexpr char16_t kDle = 0x10;
constexpr char16_t kStx = 0x02;
constexpr char16_t kEtx = 0x03;
constexpr char16_t kDc2 = 0x12;
constexpr char16_t kDc4 = 0x14;

// The G-set index of the last character of ESC < m and ESC > m.
int32_t GIndexOf(char16_t m) { return m == u'@' ? TTerm3151Properties::kGAscii : m - u'A' + 1; }

}  // namespace

void Term3151Ex::OnEscapeEscape() { session_.QueueInputChar(kEscape); }

void Term3151Ex::OnTraceOn() { SetTrace(true); }

void Term3151Ex::OnTraceOff() { SetTrace(false); }

// ---- character sets and the bell ----------------------------------------------------

void Term3151Ex::OnSelectCharSet(const ControlParameters& parameters) {
  const std::u16string_view sequence = parameters.sequence;
  if (sequence.size() < 2) return;
  // The character before the final one picks the set, '<' for G0 and otherwise G1. ESC < B gives 0
  // and GIndexOf('B') = 'B' - 'A' + 1 = 2. The size test above keeps this index from running
  // before the start of the sequence.
  SelectHostGSet(sequence[sequence.size() - 2] == u'<' ? 0 : 1, GIndexOf(parameters.Final()));
}

void Term3151Ex::OnBell() { session_.Beep(); }

// ---- transparent mode and pass-through ----------------------------------------------

bool Term3151Ex::TransparentOn() {
  // A second DLE STX while transparent, or one with the setting off, changes nothing and repaints
  // nothing.
  if (!EnableTransparent || transparent_) return false;
  if (OperatingMode != kBlockMode) localSet_ = kTransparentSet;
  // A status write or a pass-through in progress keeps its own set. When it ends, OnEndStatusWrite
  // or EndPassThrough asks NormalSet() for the set to go on with.
  if (wantedSet_ != kStatusWriteSet && passThroughDepth_ == 0) wantedSet_ = kTransparentSet;
  transparent_ = true;
  transparentDisplayChar_ = 7;
  WriteStatus(kStatusTransparent, u"TRANSP");
  RepaintEveryPartition();
  RefreshFilterPasses();
  return true;
}

bool Term3151Ex::TransparentOff() {
  if (!transparent_) return false;
  if (OperatingMode != kBlockMode) localSet_ = kLocalExecutionSet;
  if (wantedSet_ != kStatusWriteSet && passThroughDepth_ == 0) wantedSet_ = kHostSet;
  transparent_ = false;
  transparentDisplayChar_ = 0;
  ClearStatusField(kStatusTransparent);
  RepaintEveryPartition();
  RefreshFilterPasses();
  return true;
}

// More than a question: it opens the printer job or puts up the status text. Call it last, when
// nothing else can stop the pass-through from starting, as OnTransparentDle does after its depth
// test.
bool Term3151Ex::PassThroughOpens() {
  // A QUILLON printer that refuses the job starts no pass-through: the
  // host's text stays on the screen.
  if (effectivePassOut_ == kPassOutPrinter && !printer_.Open(PrinterJob::kTransparent)) return false;
  if (effectivePassOut_ == kPassOutAuxPrinter)
    session_.KernelMessage(kKernelMsgStatusFieldText, 0, reinterpret_cast<LPARAM>(u"Printing to aux"));
  return true;
}

void Term3151Ex::StartPassThrough() {
  if (!PassThroughOpens()) return;
  ++passThroughDepth_;
  // FilterChar looks at localExecution_ first and would otherwise switch back to localSet_ at the
  // next character.
  localExecution_ = false;
  wantedSet_ = kPassThroughSet;
  SwitchSet(kPassThroughSet);
  RefreshFilterPasses();
}

void Term3151Ex::EndPassThrough() {
  passThroughDepth_ = 0;
  wantedSet_ = NormalSet();
  SwitchSet(wantedSet_);
  RefreshFilterPasses();
  // What FilterChar has collected since the last LF is still buffered. It has to go out before the
  // job is closed.
  FlushOutput(kToPrinter);
  ClosePassThroughJob();
  if (effectivePassOut_ == kPassOutAuxPrinter || auxInputActive_) {
    // The port's thread finishes once what it holds is written.
    session_.AuxiliaryPrinter().Stop(false);
    session_.KernelMessage(kKernelMsgStatusFieldText, 0, reinterpret_cast<LPARAM>(u""));
  }
}

// The parameter is the character after the DLE; any other than STX and DC2 is ignored here.
void Term3151Ex::OnDataLinkEscape(const ControlParameters& parameters) {
  const char16_t c = parameters.Character(0);
  if (c == kStx)
    TransparentOn();
  else if (c == kDc2)
    StartPassThrough();
}

void Term3151Ex::OnTransparentDle(const ControlParameters& parameters) {
  const char16_t c = parameters.Character(0);
  if (c == kEtx) {
    TransparentOff();
  } else if (c == kDc2 && passThroughDepth_ == 0 && PassThroughOpens()) {
    // The depth is 1 outright, as the condition has just found it 0. No SwitchSet here: FilterChar
    // sees that wantedSet_ differs from currentSet_ and switches before the next host character.
    passThroughDepth_ = 1;
    wantedSet_ = kPassThroughSet;
    RefreshFilterPasses();
  }
}

void Term3151Ex::OnPassThroughDle(const ControlParameters& parameters) {
  const char16_t c = parameters.Character(0);
  if (c == kDc4) {
    // Only the outermost DLE DC4 ends the pass-through; an inner one is data for the printer. With
    // DLE DC2 twice the depth is 2, so the first DLE DC4 leaves 1 and is printed, and the second
    // reaches 0.
    if (--passThroughDepth_ > 0) {
      PrintData(u"\x10\x14");
      return;
    }
    EndPassThrough();
    return;
  }
  if (c == kDc2) ++passThroughDepth_;
  // FilterChar lets a DLE and its follower through to the parser instead of buffering them, so a
  // pair that isn't the end must be printed from here or the printer would miss it.
  const char16_t pair[] = {kDle, c};
  PrintData({pair, 2});
}

// ---- LOCAL ------------------------------------------------------------------------------

void Term3151Ex::OnLocalPassThroughNest() {
  // The outermost start is a command and isn't printed; from the second level on, the pair belongs
  // to the data.
  if (++passThroughDepth_ > 1) PrintData(u"\x10\x12");
  RefreshFilterPasses();
}

void Term3151Ex::OnLocalPassThroughEnd() {
  // An end without a start must not take the depth below zero, since other code tests it against
  // 0.
  if (passThroughDepth_ == 0) return;
  if (--passThroughDepth_ == 0) {
    wantedSet_ = NormalSet();
    FlushOutput(kToPrinter);
    ClosePassThroughJob();
  } else {
    PrintData(u"\x10\x14");
  }
  RefreshFilterPasses();
}

// ---- the host's status text ----------------------------------------------------------

void Term3151Ex::OnBeginStatusWrite() {
  statusG_ = {kAsciiSet, kSpecialGraphicsSet};
  statusWrite_ = {true, 0, 0};
  // WriteText raises this count as it stores text, so setting it to 0 makes OnShowHostStatus
  // forget the previous text.
  hostStatusCount_ = 0;
  // FilterChar makes the switch at the next host character; from then on WriteText sends text to
  // the status row instead of the partition.
  wantedSet_ = kStatusWriteSet;
  RefreshFilterPasses();
  HideModuleStatusLine();
}

void Term3151Ex::OnEndStatusWrite() {
  statusWrite_.on = false;
  wantedSet_ = NormalSet();
  RefreshFilterPasses();
}

void Term3151Ex::OnEraseStatus() {
  // WriteText leaves the column at screenColumns_ once the row is full. With 80 columns the region
  // would then run from 80 back to 79.
  if (statusWrite_.column >= screenColumns_) return;
  screen_.FillRegion({StatusRowNumber(), statusWrite_.column}, {StatusRowNumber(), screenColumns_ - 1}, AttributeOf(0));
}

void Term3151Ex::OnStatusCharSet(const ControlParameters& parameters) {
  const std::u16string_view sequence = parameters.sequence;
  if (sequence.size() < 2) return;
  // These sets serve the status text alone; the sets chosen by OnSelectCharSet stay as they are.
  statusG_[sequence[sequence.size() - 2] == u'<' ? 0 : 1] = SetOfGIndex(GIndexOf(parameters.Final()));
}

void Term3151Ex::OnShowHostStatus() {
  HideModuleStatusLine();
  // The end column is inclusive: a count of 12 writes columns 0 to 11, and a count of 0 would give
  // -1.
  if (hostStatusCount_ > 0)
    screen_.WriteCells({StatusRowNumber(), 0}, {StatusRowNumber(), hostStatusCount_ - 1}, hostStatusText_.data(),
                       hostStatusAttrs_.data());
}

void Term3151Ex::OnShowModuleStatus() { ShowModuleStatusLine(); }

// ---- resets and refusals --------------------------------------------------------------

void Term3151Ex::OnFullReset() { FullReset(); }

void Term3151Ex::OnInvalidKey() { ShowErrorMessage(u"INVALID KEY"); }

}  // namespace ql::term3151
