// The host's questions and the setup groups: the cursor address, the
// status, the identification and the models, each reply ended by the
// turnaround character and sent at once; the reads of the seven groups and
// their writes, whose bytes run on the next-character hook while each one
// announces another.
#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

constexpr char16_t kEscape = 0x1B;
// The reply to ESC QM 6 takes at most this much of XTModelResponse.
constexpr size_t kExtendedModelLength = 7;

void TakeGroupByte(EmulSession& session, uint8_t byte) {
  if (auto* terminal = dynamic_cast<Term3151Ex*>(session.Emulation())) terminal->NextGroupByte(byte);
}

// The group number of the character after ESC: SP 0 to "&" 6.
int32_t GroupOf(char16_t c) { return c - u' '; }

char16_t Coordinate(int32_t value) { return static_cast<char16_t>(value + 32); }

}  // namespace

void Term3151Ex::Reply(std::u16string_view text) {
  AppendOutput(text);
  AppendTurnaround();
  FlushOutput(kToHost);
}

void Term3151Ex::OnReportCursor() {
  const char16_t reply[] = {kEscape, u'Y', Coordinate(cursor_.row), Coordinate(cursor_.column)};
  Reply({reply, std::size(reply)});
}

void Term3151Ex::OnReportStatus() {
  const char16_t reply[] = {kEscape, u'6', setupGroups_[kStatusBytes], setupGroups_[kStatusBytes + 1]};
  Reply({reply, std::size(reply)});
}

void Term3151Ex::OnReportStatusShort() {
  const char16_t reply[] = {kEscape, u' ', setupGroups_[kStatusBytes], setupGroups_[kStatusBytes + 1]};
  Reply({reply, std::size(reply)});
}

void Term3151Ex::OnReportTerminalId() { Reply(u"\x1b!6" + TerminalID + u"\x1b" u"6"); }

void Term3151Ex::OnReportShortModel() {
  const char16_t reply[] = {kEscape, u' ', u'6', ModelResponse.empty() ? u'\0' : ModelResponse.front()};
  Reply({reply, std::size(reply)});
}

void Term3151Ex::OnReportExtendedModel() {
  Reply(u"\x1b\"6" + XTModelResponse.substr(0, kExtendedModelLength));
}

void Term3151Ex::OnReadSetupGroup(const ControlParameters& parameters) {
  const std::u16string_view sequence = parameters.sequence;
  if (sequence.size() < 3) return;
  const int32_t group = GroupOf(sequence[1]);
  if (group < 0 || group >= kSetupGroupCount) return;
  std::u16string reply{kEscape, sequence[1], u'7'};
  // Group SP answers with its first byte only.
  const int32_t size = group == 0 ? 1 : kSetupGroupSize[static_cast<size_t>(group)];
  for (int32_t i = 0; i < size; ++i) reply += setupGroups_[static_cast<size_t>(kSetupGroupStart[group] + i)];
  Reply(reply);
}

// ---- group writes ---------------------------------------------------------------------------

void Term3151Ex::OnWriteSetupGroup(const ControlParameters& parameters) {
  const std::u16string_view sequence = parameters.sequence;
  if (sequence.size() < 4) return;
  groupWrite_ = {};
  groupWrite_.group = GroupOf(sequence[1]);
  NextGroupByte(static_cast<uint8_t>(parameters.Character(0)));
}

void Term3151Ex::NextGroupByte(uint8_t byte) {
  if (groupWrite_.group < 0) return;
  // Bytes beyond the group's own are taken and dropped, so that none lands
  // in the next group or shows as text.
  if (groupWrite_.count < static_cast<int32_t>(groupWrite_.bytes.size()))
    groupWrite_.bytes[static_cast<size_t>(groupWrite_.count++)] = byte;
  if (AnnouncesAnother(byte)) {
    session_.SetNextCharHook(&TakeGroupByte);
    return;
  }
  FinishGroupWrite();
}

void Term3151Ex::FinishGroupWrite() {
  const int32_t group = groupWrite_.group;
  groupWrite_.group = -1;
  if (group < 0 || group >= kSetupGroupCount) return;
  int32_t count = groupWrite_.count;
  int32_t operation = 0;
  if (IsOperation(groupWrite_.bytes[static_cast<size_t>(count - 1)])) {
    operation = groupWrite_.bytes[static_cast<size_t>(count - 1)] & 0x1F;
    --count;
  }
  const int32_t size = kSetupGroupSize[static_cast<size_t>(group)];
  uint8_t* bytes = setupGroups_.data() + kSetupGroupStart[static_cast<size_t>(group)];
  for (int32_t i = 0; i < std::min(count, size); ++i)
    bytes[i] = CombineBits(bytes[i], groupWrite_.bytes[static_cast<size_t>(i)], operation);
  ApplySetupGroup(group);
}

}  // namespace ql::term3151
