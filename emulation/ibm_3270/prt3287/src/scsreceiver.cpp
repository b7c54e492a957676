// The SCS receiver: the control codes of SNA character strings, the
// parameters of the class-specific functions (horizontal and vertical
// format, line density), Set Attribute, Transparent data, and the function
// management header that brings structured fields. Parameter errors answer
// the host with a sense pair on the outbound queue.
#include <algorithm>

#include "prt3287/em3287.h"

namespace ql::ibm3270 {

namespace {

// The numbers matter. A count state plus 1 must be the first parameter state of its function, the
// five header states must be consecutive and be followed by kSfLengthHigh, and the horizontal
// states must not exceed kShfTab. The values also index kStateNames, so a state added or moved
// here needs the same change there. Vertical format does not arrive in numeric order: its top
// margin, 12, comes before its bottom margin, 11.
enum ScsStates : uint8_t {
  kReady = 0,
  kCsp = 1,
  kShfCount = 2,
  kShfMaxPosition = 3,
  kShfLeftMargin = 4,
  kShfRightMargin = 5,
  kShfTab = 6,
  kTrnCount = 7,
  kTrnData = 8,
  kSvfCount = 9,
  kSvfMaxLine = 10,
  kSvfBottomMargin = 11,
  kSvfTopMargin = 12,
  kSvfChannel = 13,
  kSldCount = 14,
  kSldSpacing = 15,
  kSaType = 16,
  kSaReset = 18,
  kSaHighlight = 19,
  kSaColour = 20,
  kSaCharSet = 21,
  kFmhType = 22,
  kFmhZero = 23,
  kFmhOutbound = 24,
  kFmhComp = 25,
  kFmhEnd = 26,
  kSfLengthHigh = 27,
  kSfLengthLow = 28,
  kSfId = 29,
  kSfInfo = 30,
  kSkip = 31,
  kSkipAfterEscape = 32,
};

// Indexed by parser state, with an empty name for a state that is not traced: ready, the two skip
// states and the unused number 17.
constexpr const char* kStateNames[] = {
    "",
    "ST_CSP",
    "ST_SHF_COUNT",
    "ST_SHF_MPP",
    "ST_SHF_LM",
    "ST_SHF_RM",
    "ST_SHF_TAB",
    "ST_TRN_COUNT",
    "ST_TRN_DATA",
    "ST_SVF_COUNT",
    "ST_SVF_MPL",
    "ST_SVF_BM",
    "ST_SVF_TM",
    "ST_SVF_TAB",
    "ST_SLD_COUNT",
    "ST_SLD_LPI",
    "ST_SA_TYPE",
    "",
    "ST_RESET_VALUE",
    "ST_HIGHLIGHT_VALUE",
    "ST_COLOUR_VALUE",
    "ST_CHAR_SET_VALUE",
    "ST_FMH_TYPE",
    "ST_FMH_ZERO",
    "ST_FMH_OUTBOUND",
    "ST_FMH_COMP",
    "ST_FMH_END",
    "ST_SF_LENGTH_HIGH",
    "ST_SF_LENGTH_LOW",
    "ST_SF_ID",
    "ST_SF_INFO",
    "",
    "",
};

// Sense pairs.
constexpr uint8_t kSenseParameter[] = {0x10, 0x05};
constexpr uint8_t kSenseUnsupported[] = {0x10, 0x03};
// Answers a function management header that differs from the one expected.
constexpr uint8_t kSenseHeader[] = {0x10, 0x08};
constexpr uint8_t kSenseValue[] = {0x08, 0x63};

// Structured fields of SCS data.
constexpr uint8_t kFieldReadPartition = 0x01;
constexpr uint8_t kFieldSix = 0x06;
constexpr uint8_t kFieldScsData = 0x41;
constexpr uint8_t kQuery = 0x02;

}  // namespace

// Queues the sense pair in order and returns the parser to plain data, shifted in. A caller that
// wants to go on in another state has to set it after this call, as the SCS data field does.
void Em3287::RejectWithSense(uint8_t first, uint8_t second) {
  outbound_.Push(first);
  outbound_.Push(second);
  parser_.state = kReady;
  format_.shift = 0;
}

// Takes one element of a record and lets the parser state decide what it means. True lets the
// record continue and false drops its rest. The count in remaining includes the current element,
// so 1 marks the last one. The element is passed by address because a structured field later
// refers back to the record.
bool Em3287::ScsReceive(const uint16_t* element, int32_t remaining) {
  // Only the low byte carries SCS data; the upper bits of the element are ignored.
  const uint16_t value = *element & 0xFF;
  // The bounds test has to come before the lookup in the name table.
  if (printer_.doDebug && parser_.state < std::size(kStateNames) && *kStateNames[parser_.state])
    Trace("\n%s %02X (%u)", kStateNames[parser_.state], value, value);
  const auto reject = [this](const uint8_t (&sense)[2]) { RejectWithSense(sense[0], sense[1]); };
  switch (parser_.state) {
    case kReady: ScsControl(value); return true;
    case kCsp: ScsCsp(value); return true;
    case kShfCount:
    case kShfMaxPosition:
    case kShfLeftMargin:
    case kShfRightMargin:
    case kShfTab:
    case kSvfCount:
    case kSvfMaxLine:
    case kSvfTopMargin:
    case kSvfBottomMargin:
    case kSvfChannel: return ScsParameter(value);
    case kTrnCount:
      parser_.transparent = value;
      // A count of 0 has no data and ends the function at once. With a count of 3 the next three
      // bytes go to PutChar uninterpreted, so a 0x0C among them does not feed a form; the third
      // brings the counter to 0 and ends the state.
      parser_.state = value > 0 ? kTrnData : kReady;
      return true;
    case kTrnData:
      PutChar(value, curColumn_, format_.attribute);
      if (--parser_.transparent <= 0) parser_.state = kReady;
      return true;
    case kSldCount:
      // A count of 1 is only the count itself and selects 6 lines per inch; a count of 2 announces
      // one spacing value.
      if (value == 1) {
        format_.linesPerInch = 6;
        parser_.state = kReady;
      } else if (value == 2) {
        parser_.state = kSldSpacing;
      } else {
        reject(kSenseParameter);
        return false;
      }
      return true;
    case kSldSpacing:
      parser_.state = kReady;
      // The lines per inch are 72 divided by the value: 9 gives 8, 12 gives 6, 18 gives 4 and 24
      // gives 3. 0 selects the default of 6, and other values are refused.
      switch (value) {
        case 0:
        case 12: format_.linesPerInch = 6; return true;
        case 9: format_.linesPerInch = 8; return true;
        case 18: format_.linesPerInch = 4; return true;
        case 24: format_.linesPerInch = 3; return true;
        default: reject(kSenseParameter); return false;
      }
    case kSaType:
      switch (value) {
        case 0x00: parser_.state = kSaReset; break;
        case 0x41: parser_.state = kSaHighlight; break;
        case 0x42: parser_.state = kSaColour; break;
        case 0x43: parser_.state = kSaCharSet; break;
        default: parser_.state = kReady; break;
      }
      return true;
    case kSaReset:
      parser_.state = kReady;
      if (value != 0) {
        reject(kSenseUnsupported);
        return false;
      }
      format_.attribute = printing::kDefaultPrintAttribute;
      return true;
    case kSaHighlight:
      parser_.state = kReady;
      // 0xF1 and 0xF2 are accepted without an effect of their own: like 0x00 they end underlining,
      // which 0xF4 starts.
      if (value == 0x00 || value == 0xF1 || value == 0xF2) {
        format_.attribute.flags &= ~kCellUnderline;
      } else if (value == 0xF4) {
        format_.attribute.flags |= kCellUnderline;
      } else {
        reject(kSenseUnsupported);
        return false;
      }
      return true;
    case kSaColour:
      parser_.state = kReady;
      // The valid colours are accepted so that the host gets no error, but all of them print in
      // the default colours.
      if (value == 0x00 || (value >= 0xF1 && value <= 0xF7)) {
        format_.attribute.colour1 = printing::kDefaultPrintAttribute.colour1;
        format_.attribute.colour2 = printing::kDefaultPrintAttribute.colour2;
        return true;
      }
      reject(kSenseValue);
      return false;
    case kSaCharSet:
      parser_.state = kReady;
      // 0x00 returns to the base set, 0x01 to 0x3F are refused as bad values, and 0x40 to 0xFE
      // switch to the alternate set. 0xFF needs its own test first, or it would count as an
      // alternate set.
      if (value == 0x00) {
        format_.alternateCharSet = false;
      } else if (value == 0xFF) {
        reject(kSenseUnsupported);
        return false;
      } else if (value < 0x40) {
        reject(kSenseValue);
        return false;
      } else {
        ShowNotImplemented(4);
        format_.alternateCharSet = true;
      }
      return true;
    case kFmhType:
    case kFmhZero:
    case kFmhOutbound:
    case kFmhComp:
    case kFmhEnd: {
      // The five bytes after the 0x06 must match exactly. The state's distance from kFmhType
      // selects the byte to compare, and the increment after the last match leads to
      // kSfLengthHigh, where structured fields begin.
      constexpr uint8_t kHeader[] = {0x01, 0x00, 0x0B, 0x60, 0x00};
      if (value != kHeader[parser_.state - kFmhType]) {
        reject(kSenseHeader);
        return false;
      }
      ++parser_.state;
      return true;
    }
    case kSfLengthHigh:
    case kSfLengthLow:
    case kSfId:
    case kSfInfo: return ScsStructuredField(element, remaining);
    // The skip states end here: they swallow one byte, the parameter of VCS or the character after
    // GE, and return to ready.
    default: parser_.state = kReady; return true;
  }
}

// Handles a byte outside any function. Codes that take parameters only set the next state, and
// ScsReceive routes the following bytes from there.
void Em3287::ScsControl(uint16_t code) {
  switch (code) {
    case 0x04:  // VCS
    case 0x25:  // LF
      CopyData(false, true, false, curColumn_);
      SetPrintPosition(curLine_ + 1, curColumn_);
      // VCS moves down one line just as LF does; its parameter byte is then skipped and does not
      // choose the distance.
      if (code == 0x04) parser_.state = kSkip;
      return;
    case 0x05: ScsHorizontalTab(); return;
    case 0x06: parser_.state = kFmhType; return;
    case 0x08:  // GE
      // The character GE selects is replaced by 0x60, the EBCDIC hyphen, so it still takes up one
      // column. The byte that names it is skipped.
      PutChar(0x60, curColumn_, format_.attribute);
      parser_.state = kSkipAfterEscape;
      return;
    case 0x0B: VerticalTab(); return;
    case 0x0C: FormFeed(); return;
    case 0x0D:
      CopyData(true, false, false, curColumn_);
      if (curColumn_ != format_.leftMargin) SetPrintPosition(curLine_, format_.leftMargin);
      return;
    case 0x0E: format_.shift = 1; return;
    case 0x0F: format_.shift = 0; return;
    case 0x14:  // ENP
    case 0x24:  // INP
      return;
    case 0x15:  // NL
    case 0x1E:  // IRS
      NewLine();
      return;
    case 0x16:
      // Backspace stops at column 0, even when the left margin lies further right.
      if (curColumn_ > 0) --curColumn_;
      return;
    case 0x28: parser_.state = kSaType; return;
    case 0x2B: parser_.state = kCsp; return;
    case 0x2F: SetAlarmCountdown(1); return;
    case 0x35: parser_.state = kTrnCount; return;
    // Codes not listed above go to PutChar, control values included.
    default: PutChar(code, curColumn_, format_.attribute); return;
  }
}

// Resets the function's settings before its parameters arrive, so a short record leaves defaults
// and not the margins of an earlier one. An unknown function returns before hostFormatReceived_ is
// set and so does not count as a host format.
void Em3287::ScsCsp(uint16_t function) {
  switch (function) {
    case 0xC1:
      format_.leftMargin = 0;
      // Positions are kept from 0: a platen of 132 columns has 131 as its last position.
      format_.maxPrintPosition = printer_.platenWidth - 1;
      parser_.state = kShfCount;
      break;
    case 0xC2:
      format_.topMargin = 0;
      parser_.state = kSvfCount;
      break;
    case 0xC6:
      format_.linesPerInch = 6;
      parser_.state = kSldCount;
      break;
    default:
      if (printer_.doDebug) Trace(" UNKOWN");
      ShowNotImplemented(3);
      parser_.state = kReady;
      return;
  }
  hostFormatReceived_ = true;
}

// The parameters of SHF and SVF: the count (which counts itself), then at
// most count - 1 values in their fixed order.
bool Em3287::ScsParameter(uint16_t value) {
  const auto reject = [this] { RejectWithSense(kSenseParameter[0], kSenseParameter[1]); };
  const uint8_t state = parser_.state;
  // A count below 5 leaves no room for tab stops, so every position becomes a stop; otherwise the
  // stops are cleared and filled from the record. Example for SHF: 5, 80, 10, 70, 21 sets four
  // parameters to come, last position 79, left margin 9 and one stop at 21. The counter reaches 0
  // with the stop and the parser is ready again.
  if (state == kShfCount || state == kSvfCount) {
    if (state == kShfCount) {
      if (value < 5) format_.horizontalTabs.SetAll(); else format_.horizontalTabs.ClearAll();
    } else {
      if (value < 5) format_.verticalTabs.SetAll(); else format_.verticalTabs.ClearAll();
      // With no parameters at all the page length returns to 66 lines, numbered 0 to 65. ScsCsp
      // resets only the top margin, so a longer record has to bring its own maximum line.
      if (value == 1) format_.maxPrintLine = 65;
    }
    parser_.parameters = value - 1;
    parser_.state = parser_.parameters > 0 ? static_cast<uint8_t>(state + 1) : static_cast<uint8_t>(kReady);
    return true;
  }
  // The next state while parameters remain; the tab and channel stops repeat.
  uint8_t next = state;
  // SHF errors let the record continue; SVF errors drop its rest.
  const bool horizontal = state <= kShfTab;
  bool error = false;
  switch (state) {
    case kShfMaxPosition:
      if (value > 256) {
        error = true;
      } else {
        format_.maxPrintPosition = std::max<int32_t>(value - 1, 0);
      }
      next = kShfLeftMargin;
      break;
    case kShfLeftMargin:
      // Depends on the maximum position from the parameter before it. Record values count from 1
      // and the stored ones from 0, hence the + 1 here and the - 1 below: 10 is stored as 9, while
      // 0 and 1 both give 0.
      if (value > format_.maxPrintPosition + 1) {
        error = true;
      } else {
        format_.leftMargin = std::max<int32_t>(value - 1, 0);
      }
      next = kShfRightMargin;
      break;
    case kShfRightMargin:
      // The right margin is read to keep the parameters in step, but no value is stored.
      error = value > 256;
      next = kShfTab;
      break;
    case kShfTab:
      // The comparison counts from 0 like the margin, but the stop is stored counted from 1, as
      // ScsHorizontalTab looks it up.
      if (static_cast<int32_t>(value) - 1 < format_.leftMargin) {
        error = true;
      } else {
        format_.horizontalTabs.Set(value);
      }
      break;
    case kSvfMaxLine:
      if (value > 150) {
        format_.maxPrintLine = 65;
        error = true;
      } else {
        format_.maxPrintLine = std::max<int32_t>(value - 1, 0);
      }
      next = kSvfTopMargin;
      break;
    case kSvfTopMargin:
      if (value > format_.maxPrintLine + 1) {
        error = true;
      } else {
        format_.topMargin = std::max<int32_t>(value - 1, 0);
      }
      next = kSvfBottomMargin;
      break;
    case kSvfBottomMargin:
      if (value > format_.maxPrintLine + 1 || value < format_.topMargin + 1) {
        error = true;
      } else {
        format_.maxPrintLine = std::max<int32_t>(value - 1, 0);
      }
      next = kSvfChannel;
      break;
    case kSvfChannel: {
      const int32_t line = static_cast<int32_t>(value) - 1;
      if (line < format_.topMargin || line >= format_.maxPrintLine) {
        error = true;
      } else {
        format_.verticalTabs.Set(value);
      }
      break;
    }
    default: break;
  }
  // Values taken from earlier parameters of the same function stay in force; nothing is rolled
  // back.
  if (error) {
    reject();
    return horizontal;
  }
  parser_.state = --parser_.parameters > 0 ? next : static_cast<uint8_t>(kReady);
  return true;
}

// Collects one structured field, a byte per call: two length bytes, the id and then the
// information bytes. ScsExecuteStructuredField runs when the last of them has arrived.
bool Em3287::ScsStructuredField(const uint16_t* element, int32_t remaining) {
  const int32_t value = *element & 0xFF;
  switch (parser_.state) {
    case kSfLengthHigh:
      parser_.lengthHigh = value;
      parser_.state = kSfLengthLow;
      return true;
    case kSfLengthLow:
      parser_.fieldLength = parser_.lengthHigh * 256 + value;
      if (parser_.fieldLength == 0) parser_.fieldLength = remaining;
      parser_.state = kSfId;
      return true;
    case kSfId:
      parser_.fieldId = static_cast<uint8_t>(value);
      // The length includes its own two bytes and the id: a length of 5 leaves 2 information
      // bytes, and 3 leaves none, so the field runs at once. Anything shorter is dropped without a
      // sense pair.
      parser_.infoLength = parser_.fieldLength - 3;
      parser_.infoSeen = 0;
      parser_.info = nullptr;
      if (parser_.infoLength < 0) {
        parser_.state = kSfLengthHigh;
        return false;
      }
      if (parser_.infoLength == 0) {
        ScsExecuteStructuredField(remaining);
        return true;
      }
      parser_.state = kSfInfo;
      return true;
    default:
      // Keeps only a pointer to the first information element, not a copy. The elements must
      // follow each other in one buffer that stays valid until the field has run.
      if (parser_.infoSeen++ == 0) parser_.info = element;
      // The end of the record also ends the field, even if it is incomplete, because the pointer
      // cannot reach into the next record.
      if (parser_.infoSeen >= parser_.infoLength || remaining <= 1) {
        ScsExecuteStructuredField(remaining);
        // A record that ends with its field expects the next field.
        if (remaining <= 1) {
          parser_.state = kSfLengthHigh;
          parser_.infoSeen = 0;
          parser_.info = nullptr;
        }
        return false;
      }
      return true;
  }
}

void Em3287::ScsExecuteStructuredField(int32_t) {
  const int32_t id = parser_.fieldId;
  if (printer_.doDebug) Trace("\n\n< Exec SF: Id = %x, Info = %d bytes >\n", id, parser_.infoLength);
  // Sized by the elements that arrived, not by the announced length, so a field cut short is not
  // read past its end. A field without information gives an empty span.
  const std::span<const uint16_t> info =
      parser_.info ? std::span<const uint16_t>(parser_.info, static_cast<size_t>(parser_.infoSeen))
                   : std::span<const uint16_t>();
  switch (id) {
    case kFieldReadPartition:
      parser_.state = kReady;
      // The first information byte must be 0xFF. Only then does the second decide between a query
      // and an unsupported request.
      if (info.empty() || (info[0] & 0xFF) != 0xFF) {
        RejectWithSense(kSenseParameter[0], kSenseParameter[1]);
      } else if (info.size() > 1 && (info[1] & 0xFF) == kQuery) {
        ShowNotImplemented(5);
      } else {
        RejectWithSense(kSenseUnsupported[0], kSenseUnsupported[1]);
      }
      break;
    case kFieldSix:
      ShowNotImplemented(6);
      parser_.state = kSfLengthHigh;
      break;
    case kFieldScsData:
      if (info.empty() || (info[0] & 0xFF) != 0x00) {
        RejectWithSense(kSenseParameter[0], kSenseParameter[1]);
      } else {
        // The field's data runs through the receiver as records of one.
        parser_.state = kReady;
        // The state has to be ready before this loop, or the bytes would be collected as field
        // information again. The leading 0x00 is skipped, and the results are ignored, so a
        // refused byte does not stop the ones after it.
        for (size_t i = 1; i < info.size(); ++i) ScsReceive(&info[i], 1);
      }
      // Set after the loop and after a rejection alike, since both can leave another state, and
      // the next field is expected here.
      parser_.state = kSfLengthHigh;
      break;
    default:
      // An unknown id leaves the parser ready for plain data, not waiting for another field.
      RejectWithSense(kSenseUnsupported[0], kSenseUnsupported[1]);
      parser_.info = nullptr;
      return;
  }
  // The pointer refers to the caller's record, so it must not outlive the field.
  parser_.info = nullptr;
  if (printer_.doDebug) Trace("\n\n< End SF >\n");
}

// Moves to the next stop right of the current column, so a stop at the column itself does not
// count. From column 4 with a stop at 21, columns 4 to 19 are filled with EBCDIC spaces and
// printing goes on at column 20.
void Em3287::ScsHorizontalTab() {
  // The stops are print positions counted from 1: column + 1.
  for (int32_t stop = curColumn_ + 1; stop <= format_.maxPrintPosition && stop < kLinePositions; ++stop) {
    if (!format_.horizontalTabs.IsStop(stop + 1)) continue;
    for (int32_t column = curColumn_; column < stop; ++column) PutChar(0x40, column, format_.attribute);
    SetPrintPosition(curLine_, stop);
    return;
  }
  // Without a stop ahead the tab advances one column and prints nothing; at the last position it
  // begins a new line.
  if (curColumn_ < format_.maxPrintPosition) {
    SetPrintPosition(curLine_, curColumn_ + 1);
  } else {
    NewLine();
  }
}

}  // namespace ql::ibm3270
