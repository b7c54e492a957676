#include <algorithm>

#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

constexpr uint8_t kQuerySummary = 0x80;
constexpr uint8_t kQueryUsableArea = 0x81;
constexpr uint8_t kQueryCharacterSets = 0x85;
constexpr uint8_t kQueryColor = 0x86;
constexpr uint8_t kQueryHighlighting = 0x87;
constexpr uint8_t kQueryReplyModes = 0x88;
constexpr uint8_t kQueryFieldValidation = 0x8A;
constexpr uint8_t kQueryFieldOutlining = 0x8C;
constexpr uint8_t kQueryFormatPresentation = 0x90;
constexpr uint8_t kQueryDbcsAsia = 0x91;
constexpr uint8_t kQueryDataChaining = 0x98;
constexpr uint8_t kQueryImplicitPartition = 0xA6;
constexpr uint8_t kQueryNull = 0xFF;
constexpr uint8_t kQueryReply = 0x81;
constexpr uint8_t kLastQueryCode = 0xB6;

// The replies-sent bit of each reply.
uint32_t MaskOf(uint8_t code) {
  switch (code) {
    case kQuerySummary: return 0x200;
    case kQueryUsableArea: return 0x400;
    case kQueryCharacterSets: return 0x2;
    case kQueryColor: return 0x4;
    case kQueryHighlighting: return 0x40;
    case kQueryReplyModes: return 0x100;
    case kQueryFieldValidation: return 0x800;
    case kQueryFieldOutlining: return 0x10;
    case kQueryFormatPresentation: return 0x20;
    case kQueryDataChaining: return 0x8;
    case kQueryImplicitPartition: return 0x80;
    case kQueryDbcsAsia: return 0x1000;
    default: return 0;
  }
}

// Codes a Query List may not name.
bool IsForbiddenCode(uint8_t code) {
  return code == 0x89 || code == 0x8D || code == 0x93 || code == 0x9B || (code >= 0xA3 && code <= 0xA5) ||
         (code >= 0xAC && code <= 0xAF);
}

// Codes whose reply a Query List builds (DBCS-Asia only with every reply).
bool IsListedReply(uint8_t code) { return MaskOf(code) != 0 && code != kQueryDbcsAsia; }

uint16_t High(int32_t value) { return static_cast<uint16_t>((value >> 8) & 0xFF); }
uint16_t Low(int32_t value) { return static_cast<uint16_t>(value & 0xFF); }

}  // namespace

void Engine::AppendQueryReply(uint8_t code) {
  // The printer has no models: 0 for both.
  const int32_t width = ModelColumns();
  const int32_t height = ModelRows();
  const int32_t codePage = settings_.primaryCodePage;
  std::vector<uint16_t> body;
  switch (code) {
    case kQuerySummary:
      body = {0x80, 0x81, 0x86, 0x87, 0x88, 0x8A, 0x98, 0xA6, 0x85};
      if (DoubleByteActive()) body.push_back(kQueryDbcsAsia);
      body.push_back(kQueryFieldOutlining);
      break;
    case kQueryUsableArea: {
      const int32_t cells = width * height;
      const uint16_t cellHeight = settings_.modelNumber <= 1 ? 0x10 : 0x0C;
      body = {0x03, 0x00, High(width), Low(width), High(height), Low(height), 0x00, 0x00, 0x0A, 0x02, 0xE5, 0x00,
              0x02, 0x00, 0x6F, 0x09, cellHeight, High(cells), Low(cells)};
      break;
    }
    case kQueryCharacterSets:
      if (!DoubleByteActive()) {
        body = {0x82, 0x00, 0x09, 0x10, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, High(Gcsgid()), Low(Gcsgid()),
                High(codePage), Low(codePage), 0x01, 0x00, 0xF1, 0x03, 0xC3, 0x01, 0x36};
      } else {
        int32_t doubleByte = codePage;
        if (codePage == 930 || codePage == 932) doubleByte = 290;
        if (codePage == 939) doubleByte = 1027;
        body = {0x8E, 0x00, 0x0D, 0x18, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                High(Gcsgid()), Low(Gcsgid()), High(doubleByte), Low(doubleByte), 0x80, 0x20, 0xF8, 0x16, 0x16,
                0x41, 0x7F, 0x01, 0x72, 0x01, 0x2C, 0x01, 0x00, 0xF1, 0x00, 0x00, 0x00, 0x00, 0x03, 0xC3, 0x01, 0x36};
      }
      break;
    case kQueryColor: {
      const bool pairs = FujitsuMode() || settings_.modelNumber > 3 || settings_.extendedAttributes;
      body = {static_cast<uint16_t>(profile_.deviceClass == DeviceClass::kPrinter ? 0x40 : 0x00), 0x08, 0x00, 0xF4};
      for (uint16_t colour = 0xF1; colour <= 0xF7; ++colour) body.insert(body.end(), {colour, pairs ? colour : uint16_t{0}});
      break;
    }
    case kQueryHighlighting: body = {0x05, 0x00, 0xF0, 0xF1, 0xF1, 0xF2, 0xF2, 0xF4, 0xF4, 0xF8, 0xF8}; break;
    case kQueryReplyModes: body = {0x00, 0x01, 0x02}; break;
    case kQueryFieldValidation: body = {0x00}; break;
    case kQueryFieldOutlining: body = {0x00, 0x00, 0x01, 0x02, 0x00, 0x00}; break;
    case kQueryDbcsAsia: body = {0x00, 0x03, 0x01, 0x80, 0x03, 0x02, 0x01}; break;
    case kQueryDataChaining: body = {0x80, 0x00}; break;
    case kQueryImplicitPartition:
      body = {0x00, 0x00, 0x0B, 0x01, 0x00, 0x00, 0x50, 0x00, 0x18, High(width), Low(width), High(height), Low(height)};
      break;
    default: break;
  }
  const auto length = static_cast<int32_t>(body.size() + 4);
  outbound_.Append({High(length), Low(length), kQueryReply, code});
  outbound_.Append(body);
}

namespace {

// The replies of a Query, in the order sent; the first list is left out in
// Fujitsu mode, as is the last.
constexpr uint8_t kQueryAllLeading[] = {kQuerySummary, kQueryCharacterSets, kQueryDbcsAsia, kQueryFieldOutlining};
constexpr uint8_t kQueryAllCommon[] = {kQueryUsableArea, kQueryColor, kQueryHighlighting, kQueryReplyModes};
constexpr uint8_t kQueryAllTrailing[] = {kQueryFieldValidation, kQueryDataChaining, kQueryImplicitPartition};

}  // namespace

void Engine::AppendAllReplies() {
  const auto build = [&](std::span<const uint8_t> codes) {
    for (const uint8_t code : codes) {
      if (code == kQueryDbcsAsia && !DoubleByteActive()) continue;
      AppendQueryReply(code);
      repliesSent_ |= MaskOf(code);
    }
  };
  if (!FujitsuMode()) build(kQueryAllLeading);
  build(kQueryAllCommon);
  if (!FujitsuMode()) build(kQueryAllTrailing);
}

void Engine::QueryAll() {
  outbound_.Start(kAidStructuredField);
  AppendAllReplies();
  SendBlock();
}

bool Engine::AppendListedReplies(std::span<const uint16_t> codes) {
  for (const uint16_t unit : codes) {
    const auto code = static_cast<uint8_t>(unit);
    if (code < kQuerySummary || code > kLastQueryCode || IsForbiddenCode(code)) return false;
    if (!IsListedReply(code) || (repliesSent_ & MaskOf(code))) continue;
    AppendQueryReply(code);
    repliesSent_ |= MaskOf(code);
  }
  return true;
}

bool Engine::QueryList(std::span<const uint16_t> codes) {
  outbound_.Start(kAidStructuredField);
  const bool whole = AppendListedReplies(codes);
  if (repliesSent_ == 0) AppendQueryReply(kQueryNull);
  SendBlock();
  return whole;
}

bool Engine::QueryEquivalent(std::span<const uint16_t> codes) {
  outbound_.Start(kAidStructuredField);
  AppendAllReplies();
  const bool whole = AppendListedReplies(codes);
  SendBlock();
  return whole;
}

void Engine::QueryFixedSet() {
  outbound_.Start(kAidStructuredField);
  if (!FujitsuMode()) {
    for (const uint8_t code : {kQuerySummary, kQueryCharacterSets, kQueryDataChaining, kQueryFieldOutlining,
                               kQueryFieldValidation, kQueryImplicitPartition}) {
      AppendQueryReply(code);
    }
  }
  for (const uint8_t code : {kQueryColor, kQueryHighlighting, kQueryReplyModes, kQueryUsableArea}) {
    AppendQueryReply(code);
  }
  SendBlock();
}

}  // namespace ql::ibm3270
