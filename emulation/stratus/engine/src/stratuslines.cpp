// The lines the host loads around its screen: the user lines it shows at
// the top and the bottom, the function-key labels, and the loads that fill
// them (parser mode 7, or 2, 4 and 5 in another build of the family).
#include "stratus/stratuslines.h"

#include <algorithm>

#include "emulbase/emulsession.h"
#include "stratus/stratusmarkers.h"
#include "stratus/stratussequences.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// ESC G c takes the codes from "0" to 0x7F.
constexpr char16_t kFirstAttributeCode = u'0';
constexpr char16_t kAttributeCodesEnd = 0x80;
// HT c gives the column c - 32.
constexpr char16_t kColumnBase = u' ';

// A column character below the space is no column; one past the buffers
// stops at their last cell.
bool ColumnOf(char16_t c, int32_t& column) {
  if (c < kColumnBase) return false;
  column = std::min<int32_t>(c - kColumnBase, kLineCells - 1);
  return true;
}

bool AttributeCode(char16_t c) { return c >= kFirstAttributeCode && c < kAttributeCodesEnd; }

int32_t LabelNumber(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'E') return c - u'A';
  return c - u'a';
}

// A selection outside 0 to 3 shows nothing.
int32_t Selection(int32_t value) { return value >= kSelectBlank && value <= kSelectLineC ? value : kSelectBlank; }

}  // namespace

void KeyLabelLine::Clear() {
  text_.fill(u' ');
  for (int32_t label = 0; label < kLabels; ++label) text_[static_cast<size_t>(label * 5)] = kVerticalLine;
}

void KeyLabelLine::SetLabel(int32_t label, std::u16string_view text) {
  if (label < 0 || label >= kLabels) return;
  const size_t count = std::min(text.size(), static_cast<size_t>(kLabelWidth));
  std::copy_n(text.begin(), count, text_.begin() + label * 5 + 1);
}

// ---- the loads ----------------------------------------------------------------

void TviStratusEx::LoadUserLineFromHost() {
  if (profile_.behaviour.directUserLine) {
    StartUserLine();
    UpdateStatusLine(kRefreshNothing);
    return;
  }
  lines_.bottomSelection = kSelectLineB;
  StartLineLoad(kBufferB, true, kLoadLine);
}

void TviStratusEx::LoadStatusLine0(const ControlParameters& parameters) {
  if (profile_.behaviour.directUserLine) {
    DropCountedLine();
    return;
  }
  StartLineLoad(kBufferA, parameters.Character(0) == u'0', kLoadLine);
}
void TviStratusEx::LoadStatusLine1(const ControlParameters& parameters) {
  if (profile_.behaviour.directUserLine) {
    LoadDirectUserLine(parameters.Character(0));
    return;
  }
  StartLineLoad(kBufferB, parameters.Character(0) == u'0', kLoadLine);
}
void TviStratusEx::LoadStatusLine2(const ControlParameters& parameters) {
  StartLineLoad(kBufferC, parameters.Character(0) == u'0', kLoadLine);
}

void TviStratusEx::LoadKeyLabel(const ControlParameters& parameters) {
  lines_.label = LabelNumber(parameters.Character(0));
  StartLineLoad(kBufferLabel, false, kLoadLabel);
}

// Until the load ends only HT c, ESC G c and CR are sequences; text goes
// into the buffer in the text set.
void TviStratusEx::StartLineLoad(int32_t buffer, bool clear, int32_t loadState) {
  lines_.target = buffer;
  lines_.fill = 0;
  if (clear) lines_.Target().Clear();
  SelectParserMode(kParserLabelLoad);
  if (graphicsMode_) ComposeHostMap(HostMapMode::kText);
  CurrentPageRecord().mode.loadState = loadState;
}

// A line starts with a reverse space; text past the screen's width ends the
// load and is host text again.
void TviStratusEx::LoadLineText(const char16_t* text, int32_t count, int32_t& taken) {
  LineBuffer& line = lines_.Target();
  const EmulSession& session = Session();
  if (lines_.fill == 0) {
    line.characters[0] = u' ';
    line.attributes[0] = kLineAttribute;
    lines_.fill = 1;
  }
  while (taken < count && lines_.fill < columns_) line.characters[static_cast<size_t>(lines_.fill++)] = session.TranslateChar(text[taken++]);
  if (lines_.fill >= columns_) FinishLineLoad();
}

void TviStratusEx::LoadLabelText(const char16_t* text, int32_t count) {
  LineBuffer& line = lines_.Target();
  const EmulSession& session = Session();
  for (int32_t i = 0; i < count; ++i)
    if (lines_.fill < kLineCells - 1) line.characters[static_cast<size_t>(lines_.fill++)] = session.TranslateChar(text[i]);
}

void TviStratusEx::LabelAttribute(const ControlParameters& parameters) {
  const char16_t code = parameters.Character(0);
  if (!AttributeCode(code) || lines_.fill > kLineCells - 2) return;
  LineBuffer& line = lines_.Target();
  const size_t at = static_cast<size_t>(lines_.fill);
  const CellAttr before = line.attributes[at];
  const CellAttr attribute = AttributeOfCode(code & 0x0F);
  for (size_t cell = at; cell < line.attributes.size() && line.attributes[cell] == before; ++cell)
    line.attributes[cell] = attribute;
  line.characters[at] = u' ';
  ++lines_.fill;
}

void TviStratusEx::LabelColumn(const ControlParameters& parameters) { ColumnOf(parameters.Character(0), lines_.fill); }

void TviStratusEx::EndLabelLoad() {
  FinishLineLoad();
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::FinishLineLoad() {
  if (Page().mode.loadState == kLoadLabel) {
    const int32_t count = std::min(lines_.fill, KeyLabelLine::kLabelWidth);
    labels_.SetLabel(lines_.label, lines_.Buffer(kBufferLabel).Text(count));
    DrawStatusLine(kRefreshModes);
  } else {
    DrawUpperInfoLine();
    DrawBottomUserLine();
  }
  EndLoadMode();
}

void TviStratusEx::EndLoadMode() {
  SelectParserMode(kParserNormal);
  if (graphicsMode_) ComposeHostMap(HostMapMode::kGraphics);
  CurrentPageRecord().mode.loadState = kLoadNormal;
}

// ---- load mode 2 and the ends of modes 4 and 5 ------------------------------

void TviStratusEx::UserLineAttribute(const ControlParameters& parameters) {
  const char16_t code = parameters.Character(0);
  if (AttributeCode(code)) {
    const CellAttr attribute = AttributeOfCode(code & 0x0F);
    LineBuffer& line = lines_.buffers[kBufferB];
    std::fill(line.attributes.begin() + lines_.userLineColumn, line.attributes.end(), attribute);
    if (lines_.userLineColumn < columns_) {
      const int32_t row = DisplayRow(rows_);
      screen_.FillRegion({row, lines_.userLineColumn}, {row, columns_ - 1}, attribute);
    }
  }
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::UserLineColumn(const ControlParameters& parameters) {
  if (profile_.behaviour.directUserLine)
    DirectUserLineColumn(parameters.Character(0));
  else
    ColumnOf(parameters.Character(0), lines_.userLineColumn);
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::EndLineLoad() {
  EndLoadMode();
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::EndMonitorLine() {
  SelectParserMode(kParserNormal);
  CurrentPageRecord().mode.loadState = kLoadNormal;
  UpdateStatusLine(kRefreshNothing);
}

// ---- showing the lines ----------------------------------------------------------

void TviStratusEx::ShowUserLine() {
  if (profile_.behaviour.directUserLine) {
    ShowDirectUserLine();
    return;
  }
  lines_.bottomSelection = kSelectLineB;
  DrawBottomUserLine();
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::ShowStatusLine() {
  if (profile_.behaviour.directUserLine) {
    HideDirectUserLine();
    return;
  }
  lines_.bottomSelection = kSelectBlank;
  DrawBottomUserLine();
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::SendUserLine() {
  const LineBuffer& line = lines_.Buffer(kBufferB);
  Session().SendChars(line.characters.data(), static_cast<size_t>(lines_.userLineColumn), EmulSession::kSourceAnswer);
  UpdateStatusLine(kRefreshNothing);
}

// Only while it is display row 0; otherwise only its selection is kept.
void TviStratusEx::DrawUpperInfoLine() {
  if (infoLineOffset_ == 1) DrawUserLine(0, lines_.topSelection);
}

// Where the user line is shown as it loads, its row is that line's alone.
void TviStratusEx::DrawBottomUserLine() {
  if (!profile_.behaviour.directUserLine) DrawUserLine(DisplayRow(rows_), lines_.bottomSelection);
}

void TviStratusEx::DrawUserLine(int32_t displayRow, int32_t selection) {
  selection = Selection(selection);
  if (selection == kSelectBlank) {
    screen_.FillRegion({displayRow, 0}, {displayRow, columns_ - 1}, kBlankAttr);
    return;
  }
  const LineBuffer& line = lines_.Buffer(selection - 1);
  screen_.WriteCells({displayRow, 0}, {displayRow, columns_ - 1}, line.characters.data(), line.attributes.data());
}

}  // namespace ql::stratus
