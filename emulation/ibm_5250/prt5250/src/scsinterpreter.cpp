// The SCS interpreter: one host byte a word, the base state's controls
// and graphic characters, and the parameter states of the control
// sequences. Errors in the data go to the host as SNA sense codes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "api/cellattr.h"
#include "prt5250/scsprinter.h"

namespace ql::ibm5250 {

namespace {

// A host position counted from 1 as a position counted from 0; the host's
// 0 is taken as the first position, so that no margin or maximum lies
// before the line or the page.
int32_t FromOne(uint16_t v) { return std::max<int32_t>(v, 1) - 1; }

// The interpreter's states; 17 and 22 to 30 are never entered.
enum State : uint8_t {
  kBase = 0,
  kCsp = 1,
  kShfCount = 2,
  kShfMpp = 3,
  kShfLm = 4,
  kShfRm = 5,
  kShfTab = 6,
  kTrnCount = 7,
  kTrnData = 8,
  kSvfCount = 9,
  kSvfMpl = 10,
  kSvfBm = 11,
  kSvfTm = 12,
  kSvfTab = 13,
  kSldCount = 14,
  kSldLpi = 15,
  kSaType = 16,
  kResetValue = 18,
  kHighlightValue = 19,
  kColourValue = 20,
  kCharSetValue = 21,
  kSkipChannel = 31,
  kSkipEscaped = 32,
  kCspCount = 33,
  kCsp1Parms = 34,
  kCsp2Parms = 35,
  kCsp3Parms = 36,
  kCsp4Parms = 37,
  kCspAlt = 38,
  kSil = 39,
  kSjm = 40,
  kSic = 41,
  kSpsu = 42,
  kAbsoluteHorizontal = 43,
  kAbsoluteVertical = 44,
  kRelativeHorizontal = 45,
  kRelativeVertical = 46,
  kBold = 47,
  kUnderscore = 48,
  kUnknownCount = 49,
  kUnknownData = 50,
  kStateCount = 51,
};

// The first two bytes of the sense codes; the last two are 00 00.
constexpr uint8_t kSenseState[] = {0x10, 0x01};        // bold or underline already so
constexpr uint8_t kSenseTooLong[] = {0x10, 0x02};      // CSP sequence too long
constexpr uint8_t kSenseUnsupported[] = {0x10, 0x03};  // function or value not supported
constexpr uint8_t kSenseUnderline[] = {0x10, 0x04};    // last underline parameter
constexpr uint8_t kSenseRange[] = {0x10, 0x05};        // parameter out of range
constexpr uint8_t kSenseInvalid[] = {0x08, 0x63};      // colour or character set not valid

constexpr uint16_t kSpace = 0x40;
constexpr uint16_t kSubstitute = 0x60;
constexpr int32_t kNotCarriedOut = 3;
constexpr int32_t kCharacterSet = 4;
constexpr int32_t kLastLine = 149;

}  // namespace

int SCSPrinter::ReportError(uint8_t b0, uint8_t b1) {
  if (!callbacks_.sendHostStatus) return 0;
  const uint8_t sense[4] = {b0, b1, 0, 0};
  callbacks_.sendHostStatus(const_cast<EmSessionServices*>(services_), sense);
  return 1;
}

void SCSPrinter::NotImplemented(int32_t n) {
  const std::string text = "not Imp: " + std::to_string(n);
  SetPrinterMessage(std::u16string(text.begin(), text.end()));
}

void SCSPrinter::SkipParameters(int32_t n) {
  NotImplemented(n);
  --cspCount_;
  skipCount_ = cspCount_;
  state_ = skipCount_ > 0 ? kUnknownData : kBase;
}

void SCSPrinter::LineFeed() {
  EndLine(false, true, false);
  SetPosition(line_ + 1, column_);
}

void SCSPrinter::RequiredNewLine() {
  DropIndent();
  EndLine(false, false, true);
  AttachFormat();
}

void SCSPrinter::DropIndent() {
  if (indent_ <= lm_) lm_ -= indent_;
  indent_ = 0;
}

void SCSPrinter::ShiftIndent(int32_t newIndent) {
  lm_ -= indent_;
  indent_ = newIndent;
  lm_ += indent_;
  if (!empty_) EndLine(false, false, false);
  AttachFormat();
}

int SCSPrinter::IndentTab() {
  const int32_t stop = HorizontalTab(true);
  if (stop < 0) {
    ReportError(kSenseRange[0], kSenseRange[1]);
    return 1;
  }
  ShiftIndent(stop - column_);
  return 1;
}

void SCSPrinter::RequiredFormFeed() {
  const int32_t n = mpl_ - line_ + tm_;
  for (int32_t i = 0; i < n; ++i) EndLine(false, true, false);
  RequiredNewLine();
}

int SCSPrinter::Interpret(uint16_t v) {
  if (state_ >= kStateCount) {
    state_ = kBase;
    return 1;
  }
  // A rejected parameter: the sense code, and the same state takes the
  // next word as that parameter again.
  const auto reject = [this](const uint8_t* sense) { return ReportError(sense[0], sense[1]); };
  const auto error = [this](const uint8_t* sense) { ReportError(sense[0], sense[1]); };
  const auto nextOr = [this](int32_t& count, uint8_t next) {
    if (count <= 0) {
      state_ = kBase;
    } else {
      --count;
      state_ = next;
    }
  };
  switch (state_) {
    case kBase:
      return BaseState(v);
    case kCsp:
      Trace("ST_CSP", v);
      return CspClass(v);
    case kShfCount:
      Trace("ST_SHF_COUNT", v);
      shfCount_ = v - 1;
      hStops_.fill(shfCount_ < 4);
      if (shfCount_ == 0) {
        state_ = kBase;
      } else {
        --shfCount_;
        state_ = kShfMpp;
      }
      return 1;
    case kShfMpp:
      Trace("ST_SHF_MPP", v);
      if (v > kLineCells) {
        error(kSenseRange);
        return 1;
      }
      mpp_ = FromOne(v);
      nextOr(shfCount_, kShfLm);
      return 1;
    case kShfLm:
      Trace("ST_SHF_LM", v);
      if (v > mpp_ + 1) {
        error(kSenseRange);
        return 1;
      }
      lm_ = FromOne(v) + indent_;
      nextOr(shfCount_, kShfRm);
      return 1;
    case kShfRm:
      Trace("ST_SHF_RM", v);
      if (v > kLineCells) {
        error(kSenseRange);
        return 1;
      }
      nextOr(shfCount_, kShfTab);
      return 1;
    case kShfTab:
      Trace("ST_SHF_TAB", v);
      // A stop before the first column is out of range too (the left
      // margin may be below it after indents).
      if (v < 1 || v - 1 < lm_ || v > kLineCells) {
        error(kSenseRange);
        return 1;
      }
      hStops_[v - 1] = true;
      if (shfCount_ > 0) --shfCount_;
      else state_ = kBase;
      return 1;
    case kTrnCount:
      Trace("ST_TRN_COUNT", v);
      transparentCount_ = v;
      if (v < 1) {
        transparentType_ = 0;
        state_ = kBase;
      } else {
        state_ = kTrnData;
      }
      return 1;
    case kTrnData:
      Trace("ST_TRN_DATA", v);
      PutChar(v, column_, attribute_);
      if (--transparentCount_ < 1) {
        transparentType_ = 0;
        state_ = kBase;
      }
      return 1;
    case kSvfCount:
      Trace("ST_SVF_COUNT", v);
      svfCount_ = v - 1;
      vStops_.fill(svfCount_ < 4);
      if (svfCount_ == 0) {
        mpl_ = kLastLine;
        state_ = kBase;
      } else {
        --svfCount_;
        state_ = kSvfMpl;
      }
      return 1;
    case kSvfMpl:
      Trace("ST_SVF_MPL", v);
      if (v > kVerticalStops) {
        mpl_ = kLastLine;
        return reject(kSenseRange);
      }
      mpl_ = FromOne(v);
      nextOr(svfCount_, kSvfTm);
      return 1;
    case kSvfTm:
      Trace("ST_SVF_TM", v);
      if (v > mpl_ + 1) return reject(kSenseRange);
      tm_ = FromOne(v);
      nextOr(svfCount_, kSvfBm);
      return 1;
    case kSvfBm:
      Trace("ST_SVF_BM", v);
      if (v > mpl_ + 1 || v < tm_ + 1) return reject(kSenseRange);
      mpl_ = FromOne(v);
      nextOr(svfCount_, kSvfTab);
      return 1;
    case kSvfTab:
      Trace("ST_SVF_TAB", v);
      if (v < 1 || v - 1 < tm_ || v - 1 >= mpl_) return reject(kSenseRange);
      vStops_[v - 1] = true;
      if (svfCount_ > 0) --svfCount_;
      else state_ = kBase;
      return 1;
    case kSldCount:
      Trace("ST_SLD_COUNT", v);
      shfCount_ = v - 1;
      if (v == 1) {
        linesPerInch_ = 6;
        state_ = kBase;
      } else if (v == 2) {
        state_ = kSldLpi;
      } else {
        return reject(kSenseRange);
      }
      return 1;
    case kSldLpi:
      Trace("ST_SLD_LPI", v);
      switch (v) {
        case 0:
        case 12: linesPerInch_ = 6; break;
        case 9: linesPerInch_ = 8; break;
        case 18: linesPerInch_ = 4; break;
        case 24: linesPerInch_ = 3; break;
        default: return reject(kSenseRange);
      }
      state_ = kBase;
      return 1;
    case kSaType:
      Trace("ST_SA_TYPE", v);
      switch (v) {
        case 0x00: state_ = kResetValue; break;
        case 0x41: state_ = kHighlightValue; break;
        case 0x42: state_ = kColourValue; break;
        case 0x43: state_ = kCharSetValue; break;
        default: state_ = kBase; break;
      }
      return 1;
    case kResetValue:
      Trace("ST_RESET_VALUE", v);
      if (v != 0) return reject(kSenseUnsupported);
      attribute_ = defaultAttribute_;
      state_ = kBase;
      return 1;
    case kHighlightValue:
      Trace("ST_HIGHLIGHT_VALUE", v);
      if (v == 0x00 || v == 0xF1 || v == 0xF2) attribute_.flags &= ~kCellUnderline;
      else if (v == 0xF4) attribute_.flags |= kCellUnderline;
      else return reject(kSenseUnsupported);
      state_ = kBase;
      return 1;
    case kColourValue:
      Trace("ST_COLOUR_VALUE", v);
      if (v != 0x00 && (v < 0xF1 || v > 0xF7)) return reject(kSenseInvalid);
      // Colour is not printed.
      attribute_.foreground = 15;
      attribute_.background = 0;
      state_ = kBase;
      return 1;
    case kCharSetValue:
      Trace("ST_CHAR_SET_VALUE", v);
      if (v == 0xFF) return reject(kSenseUnsupported);
      if (v != 0x00 && v < 0x40) return reject(kSenseInvalid);
      if (v >= 0x40) NotImplemented(kCharacterSet);
      state_ = kBase;
      return 1;
    case kSkipChannel:
    case kSkipEscaped:
      state_ = kBase;
      return 1;
    case kCspCount:
      Trace("ST_CSPn_COUNT", v);
      cspCount_ = v - 1;
      cspIndex_ = 0;
      if (cspCount_ == 0) {
        state_ = kBase;
        return 1;
      }
      switch (cspType_) {
        case 0xD1: state_ = kCsp1Parms; break;
        case 0xD2: state_ = kCsp2Parms; break;
        case 0xD3: state_ = kCsp3Parms; break;
        default: state_ = kCsp4Parms; break;
      }
      return 1;
    case kCsp1Parms:
    case kCsp4Parms: {
      const bool bold = state_ == kCsp1Parms;
      Trace(bold ? "ST_CSP1_PARMS" : "ST_CSP4_PARMS", v);
      const uint16_t on = bold ? 0x8A : 0x0A;
      const uint16_t off = bold ? 0x8E : 0x0E;
      if (v != on && v != off) {
        SkipParameters(kNotCarriedOut);
        return 1;
      }
      Trace(bold ? "ST_BOLD" : "ST_UNDERSCORE", v);
      if (cspCount_ > 2) error(kSenseTooLong);
      if (v == on && cspCount_ < 2) {
        error(kSenseUnsupported);
        state_ = kBase;
        return 1;
      }
      (bold ? boldRequest_ : underlineRequest_) = v == on ? 1 : -1;
      ++cspIndex_;
      state_ = bold ? kBold : kUnderscore;
      return 1;
    }
    case kCsp2Parms:
      Trace("ST_CSP2_PARMS", v);
      return CspD2Function(v);
    case kCsp3Parms:
      Trace("ST_CSP3_PARMS", v);
      SkipParameters(kNotCarriedOut);
      return 1;
    case kCspAlt:
      Trace("ST_CSP_ALT", v);
      switch (v) {
        case 0xC0: state_ = kAbsoluteHorizontal; break;
        case 0xC4: state_ = kAbsoluteVertical; break;
        case 0xC8: state_ = kRelativeHorizontal; break;
        case 0x4C: state_ = kRelativeVertical; break;
        default: state_ = kUnknownCount; break;
      }
      return 1;
    case kSil: {
      Trace("ST_SIL", v);
      // The n-th stop from column 0 up to MPP; the last one when there are
      // fewer, none (-1) without stops.
      int32_t stop = -1;
      int32_t found = 0;
      for (int32_t c = 0; c <= mpp_ && c < kLineCells && found < v; ++c) {
        if (hStops_[static_cast<size_t>(c)]) {
          stop = c;
          ++found;
        }
      }
      ShiftIndent(stop);
      state_ = kBase;
      return 1;
    }
    case kSjm:
      Trace("ST_SJM", v);
      if (--cspCount_ <= 0) state_ = kBase;
      return 1;
    case kSic:
      Trace("ST_SIC", v);
      attribute_ = defaultAttribute_;
      state_ = kBase;
      return 1;
    case kSpsu:
      Trace("ST_SPSU", v);
      if (++cspIndex_ == 2 && v > 3) error(kSenseRange);
      if (--cspCount_ <= 0) state_ = kBase;
      return 1;
    case kAbsoluteHorizontal: {
      Trace("PP AH Move cursor to col:", v);
      int32_t target = v - 1;
      if (target > mpp_ || target < 0) return reject(kSenseRange);
      if (target < column_) {
        EndLine(true, false, false);
        if (column_ != lm_) SetPosition(line_, lm_);
      } else {
        target -= column_;
      }
      PutSpaces(target);
      state_ = kBase;
      return 1;
    }
    case kAbsoluteVertical: {
      Trace("ST_AVPP_DATA", v);
      int32_t target = v - 1;
      if (target > mpl_ || target < 0) return reject(kSenseRange);
      if (target < line_) FormFeed();
      else target -= line_;
      for (int32_t i = 0; i < target; ++i) EndLine(false, true, false);
      state_ = kBase;
      return 1;
    }
    case kRelativeHorizontal: {
      Trace("ST_RHPP_DATA", v);
      const int32_t n = v - 1;
      if (column_ + n > mpp_) return reject(kSenseRange);
      PutSpaces(n);
      state_ = kBase;
      return 1;
    }
    case kRelativeVertical: {
      Trace("ST_RVPP_DATA", v);
      const int32_t n = v - 1;
      if (line_ + n > mpl_) return reject(kSenseRange);
      for (int32_t i = 0; i < n; ++i) EndLine(false, true, false);
      state_ = kBase;
      return 1;
    }
    case kBold:
      Trace("ST_BOLD", v);
      if (--cspCount_ > 0) return 1;
      if (boldRequest_ > 0) {
        if (attribute_.flags & kCellBold) error(kSenseState);
        attribute_.flags |= kCellBold;
        TraceText("                       Bold on");
      } else if (boldRequest_ < 0) {
        if (!(attribute_.flags & kCellBold)) error(kSenseState);
        attribute_.flags &= ~kCellBold;
        TraceText("                       Bold off");
      }
      state_ = kBase;
      return 1;
    case kUnderscore:
      Trace("ST_UNDERSCORE", v);
      if (cspIndex_ + 1 == 2 && v != 1) return reject(kSenseRange);
      ++cspIndex_;
      if (--cspCount_ > 0) return 1;
      if (underlineRequest_ > 0) {
        if (attribute_.flags & kCellUnderline) error(kSenseState);
        attribute_.flags |= kCellUnderline;
        TraceText("                 Underline on");
      } else if (underlineRequest_ < 0) {
        if (!(attribute_.flags & kCellUnderline)) error(kSenseState);
        attribute_.flags &= ~kCellUnderline;
        TraceText("                 Underline off");
      }
      if (v != 0x00 && v != 0x80) error(kSenseUnderline);
      state_ = kBase;
      return 1;
    case kUnknownCount:
      Trace("ST_UNK_COUNT", v);
      skipCount_ = v - 1;
      state_ = skipCount_ > 0 ? kUnknownData : kBase;
      return 1;
    case kUnknownData:
      Trace("ST_UNK_DATA", v);
      if (--skipCount_ <= 0) state_ = kBase;
      return 1;
    default:
      state_ = kBase;
      return 1;
  }
}

int SCSPrinter::CspClass(uint16_t v) {
  switch (v) {
    case 0xC1:
      Trace("SHF", v);
      lm_ = indent_;
      mpp_ = std::clamp(values_.PlatenWidth, 1, static_cast<int32_t>(kLineCells)) - 1;
      hostFormatPending_ = true;
      state_ = kShfCount;
      return 1;
    case 0xC2:
      Trace("SVF", v);
      tm_ = 0;
      hostFormatPending_ = true;
      state_ = kSvfCount;
      return 1;
    case 0xC6:
      Trace("SLD", v);
      linesPerInch_ = 6;
      hostFormatPending_ = true;
      state_ = kSldCount;
      return 1;
    case 0xC8:
    case 0xCA:
      Trace("SGEA", v);
      NotImplemented(kNotCarriedOut);
      state_ = kUnknownCount;
      return 1;
    case 0xD1:
    case 0xD2:
    case 0xD3:
    case 0xD4:
      cspType_ = v;
      state_ = kCspCount;
      return 1;
    default:
      NotImplemented(kNotCarriedOut);
      state_ = kBase;
      return 1;
  }
}

int SCSPrinter::CspD2Function(uint16_t v) {
  const auto expect = [this, v](const char* label, int32_t count, uint8_t next) {
    Trace(label, v);
    if (cspCount_ == count) {
      state_ = next;
    } else {
      const uint8_t* sense = cspCount_ > count ? kSenseTooLong : kSenseUnsupported;
      ReportError(sense[0], sense[1]);
      state_ = kBase;
    }
    --cspCount_;
    return 1;
  };
  switch (v) {
    case 0x07: return expect("ST_SIL", 2, kSil);
    case 0x0D: return expect("ST_SJM", 3, kSjm);
    case 0x45: return expect("ST_SIC", 2, kSic);
    case 0x4C:
      Trace("ST_SPSU", v);
      if (cspCount_ >= 3 && cspCount_ <= 64) {
        state_ = kSpsu;
      } else {
        ReportError(kSenseUnsupported[0], kSenseUnsupported[1]);
        state_ = kBase;
      }
      --cspCount_;
      return 1;
    default:
      SkipParameters(v);
      return 1;
  }
}

int SCSPrinter::BaseState(uint16_t v) {
  const auto control = [this, v](const char* label) { Trace(label, v); };
  switch (v) {
    case 0x03: control("TRN_ASCII"); transparentType_ = 3; state_ = kTrnCount; return 1;
    case 0x04: control("VCS"); LineFeed(); state_ = kSkipChannel; return 1;
    case 0x05: control("HT"); HorizontalTab(false); return 1;
    case 0x06: control("IRT / RNL"); RequiredNewLine(); return 1;
    case 0x08:
      control("GE");
      PutChar(kSubstitute, column_, attribute_);
      state_ = kSkipEscaped;
      return 1;
    case 0x09: control("SPS"); NotImplemented(kNotCarriedOut); return 1;
    case 0x0B: control("VT"); VerticalTab(); return 1;
    case 0x0C: control("FF"); FormFeed(); return 1;
    case 0x0D:
      control("CR");
      EndLine(true, false, false);
      if (column_ != lm_) SetPosition(line_, lm_);
      return 1;
    case 0x14: control("ENP"); return 1;
    case 0x15: control("NL"); NextLine(); return 1;
    case 0x16:
      control("BS");
      if (column_ > 0) SetPosition(line_, column_ - 1);
      return 1;
    case 0x1A: control("UBS"); NotImplemented(kNotCarriedOut); return 1;
    case 0x1E: control("IRS"); NextLine(); return 1;
    case 0x23: control("WUS"); NotImplemented(kNotCarriedOut); return 1;
    case 0x24: control("INP"); return 1;
    case 0x25: control("LF"); LineFeed(); return 1;
    case 0x28: control("SA"); state_ = kSaType; return 1;
    case 0x2B: control("CSP"); state_ = kCsp; return 1;
    case 0x2F:
      control("BEL");
      if (callbacks_.notify) callbacks_.notify(const_cast<EmSessionServices*>(services_));
      return 1;
    case 0x33: control("IRT / RNL"); RequiredNewLine(); return 1;
    case 0x34: control("CSP_ALT"); state_ = kCspAlt; return 1;
    case 0x35: control("TRN"); transparentType_ = 0x35; state_ = kTrnCount; return 1;
    case 0x36: control("NBS"); NotImplemented(kNotCarriedOut); return 1;
    case 0x38: control("SBS"); NotImplemented(kNotCarriedOut); return 1;
    case 0x39: Trace("", v); state_ = kBase; return IndentTab();
    case 0x3A: control("RFF"); RequiredFormFeed(); state_ = kBase; return 1;
    case 0x3F: control("SUB"); PutChar(kSubstitute, column_, attribute_); return 1;
    default:
      Trace("default SCS", v);
      PutChar(v, column_, attribute_);
      return 1;
  }
}

}  // namespace ql::ibm5250
