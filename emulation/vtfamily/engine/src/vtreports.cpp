// Answers to the host: device attributes, status reports, the supplemental
// set report, the answerback and the terminal-type names.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/controlchars.h"
#include "framework/textutil.h"
#include "text/utf16.h"
#include "vtengine/vt.h"

namespace {


struct TerminalNames {
  const char16_t* shortName;
  const char16_t* longName;
};

// Indexed by TermID, in the same order as the DA answers in TVTProperties, so a new terminal needs
// a row at the same position in both.
constexpr TerminalNames kTerminalNames[] = {
    {u"vt100", u"DEC-VT100"},       {u"vt101", u"DEC-VT101"}, {u"vt102", u"DEC-VT102"}, {u"vt220", u"DEC-VT220"},
    {u"vt240", u"DEC-VT240"},       {u"vt320", u"DEC-VT320"}, {u"vt340", u"DEC-VT340"}, {u"vt420", u"DEC-VT420"},
    {u"wang2110", u"WANG-2110"},    {u"wang2110", u"WANG-2110A"}, {u"97801", u""},
};

char16_t Escape(char16_t c) {
  switch (c) {
    case u'b':
      return 8;
    case u'f':
      return 12;
    case u'n':
      return 10;
    case u'r':
      return 13;
    case u't':
      return 9;
    default:
      return c;
  }
}

// A character that is not a hex digit counts as 0.
int32_t HexValue(char16_t c) { return ql::IsHexDigit(c) ? ::HexDigitValue(c) : 0; }

}  // namespace

void VT::SendCsiAnswer(std::u16string_view body) {
  std::u16string answer = ControlBits == 8 ? std::u16string(1, kCsi) : std::u16string{kEsc, u'['};
  answer += body;
  // The text goes out without a length, so it ends at the first zero unit; a body must not contain
  // one.
  Session().SendString(answer.c_str(), EmulSession::kSourceAnswer);
}

void VT::SendDcsAnswer(std::u16string_view body) {
  const bool eightBit = ControlBits == 8;
  std::u16string answer = eightBit ? std::u16string(1, kDcs) : std::u16string{kEsc, u'P'};
  answer += body;
  answer += eightBit ? std::u16string(1, kSt) : std::u16string{kEsc, u'\\'};
  Session().SendString(answer.c_str(), EmulSession::kSourceAnswer);
}

// "\b", "\f", "\n", "\r", "\t" and "\x" with two hex digits are controls;
// a backslash before any other character gives that character.
void VT::ProcessAnswerback() {
  answerback_.clear();
  const std::u16string& source = answerbackSource_;
  // Each pass adds exactly one unit, so testing the size beforehand keeps the result within
  // kAnswerbackUnits.
  for (size_t i = 0; i < source.size() && answerback_.size() < kAnswerbackUnits; ++i) {
    // A backslash that ends the source has nothing to escape and is kept as it is.
    if (source[i] != u'\\' || i + 1 >= source.size()) {
      answerback_ += source[i];
      continue;
    }
    const char16_t next = source[++i];
    if (next == u'x') {
      int32_t code = 0;
      // Takes up to two characters, whether or not they are hex digits: "\x41" gives 65, "\x4g"
      // gives 64 with the g used up, and "\x" at the end gives 0.
      for (int digit = 0; digit < 2 && i + 1 < source.size(); ++digit) code = code * 16 + HexValue(source[++i]);
      answerback_ += static_cast<char16_t>(code);
    } else {
      answerback_ += Escape(next);
    }
  }
}

void VT::SendAnswerback() {
  // Sent with its length because an escape such as "\x00" can put a zero unit into the text.
  if (!answerback_.empty()) Session().SendChars(answerback_.data(), answerback_.size(), EmulSession::kSourceAnswer);
}

int32_t VT::AnswerTerminalType(void* record) const {
  TerminalNames names{u"", u""};
  // A name fixed by the profile comes first, then VT52 mode, then TermID. VT52 has to be tested
  // before TermID, which still names the configured terminal in that mode. An id outside the table
  // leaves both names empty.
  if (profile_.fixedTerminalType) {
    names = {profile_.fixedTerminalType, profile_.fixedTerminalTypeLong};
  } else if (OperatingMode == kVt52) {
    names = {u"vt52", u"DEC-VT52"};
  } else if (TermID >= 0 && TermID < static_cast<int32_t>(std::size(kTerminalNames))) {
    names = kTerminalNames[TermID];
  }
  return ql::FillTerminalInfo(record, {ql::View(names.shortName), ql::View(names.longName)}, rows_, columns_,
                              ql::TerminalSizeFill::kEachWhenZero);
}
