// The Linux console's control sequences and character-set designations: the
// engine's, without the status line, user-defined keys, the supplemental-set
// report and DA answers, and with the column address and the palette reset.
#include <algorithm>
#include <vector>

#include "vtengine/vtcharsets.h"
#include "vtengine/vtex.h"
#include "vtengine/vtsequences.h"
#include "vtlinux/linuxprofile.h"

namespace ql::vt::linux_console {
namespace {

bool Dropped(uint16_t handler) {
  switch (handler) {
    case kSupplementalSetReport:
    case kSelectActiveStatus:
    case kSelectStatusType:
    case kUserKeysFirstEmpty:
    case kUserKeys:
      return true;
    default:
      return false;
  }
}

// The palette reset comes first so that it is not taken for the start of an
// operating-system command.
std::vector<SequencePattern> MakeAnsiPatterns() {
  std::vector<SequencePattern> patterns = {{"ESC ] R", kIgnored}, {"CSI ?* Pm G", kCursorColumn}};
  for (const SequencePattern& pattern : StandardSequenceTables()[kAnsiTable].patterns)
    if (!Dropped(pattern.handler)) patterns.push_back(pattern);
  return patterns;
}

std::vector<SequenceTableSource> MakeTables() {
  static const std::vector<SequencePattern> ansiPatterns = MakeAnsiPatterns();
  std::vector<SequenceTableSource> tables(StandardSequenceTables().begin(), StandardSequenceTables().end());
  tables[kAnsiTable].patterns = ansiPatterns;
  return tables;
}

// A primary DA request gets no answer.
std::vector<DispatchEntry> MakeDispatch() {
  std::vector<DispatchEntry> dispatch(StandardDispatch().begin(), StandardDispatch().end());
  for (DispatchEntry& entry : dispatch)
    if (entry.handler == kPrimaryAttributes) entry.function = IgnoreSequence;
  dispatch.push_back({kCursorColumn, Control<&VTEx::OnCursorColumn>});
  return dispatch;
}

using enum DesignationKind;
constexpr DesignationRule kOwnDesignations[] = {
    {u'B', kMap, kAscii8Bit},
    {u'1', kMap, kAscii8Bit},
    {u'2', kMapInVt100, kDecSpecialGraphics},
    {u'0', kMap, kDecSpecialGraphics},
    {u'3', kMap, kDecSpecialGraphics},
    {u'<', kMapOutsideVt100, kDecSupplemental},
    {u'A', kBritish, u"English (UK)"},
    {u'5', kNationalOutsideVt100, u"Finnish"},
};
constexpr auto kDesignations = JoinedDesignations(kOwnDesignations, kNationalDesignations);

}  // namespace

// Made on first use: the profile that holds them may be made first.
std::span<const SequenceTableSource> SequenceTables() {
  static const std::vector<SequenceTableSource> tables = MakeTables();
  return tables;
}

std::span<const DispatchEntry> Dispatch() {
  static const std::vector<DispatchEntry> dispatch = MakeDispatch();
  return dispatch;
}
std::span<const DesignationRule> Designations() { return kDesignations; }

}  // namespace ql::vt::linux_console
