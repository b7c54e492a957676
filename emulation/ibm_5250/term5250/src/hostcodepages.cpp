#include "term5250/hostcodepages.h"

#include <algorithm>
#include <iterator>

#include "ibmcodepages/doublebyte.h"
#include "ibmcodepages/singlebyte.h"

namespace ql::ibm5250 {

namespace {

using Page = std::array<char16_t, 256>;

const Page& Published(int32_t codePage) { return *ibmcodepages::FindSingleByteTable(codePage)->toUnicode; }

// The rows of the half-width katakana that set the two Japanese layouts
// apart: 930 has them from 0x41 with the pound sign after them, 939 from
// 0x42 with the cent sign.
constexpr int kLayoutFirst = 0x41;
constexpr int kLayoutLast = 0x4A;

// A page with the layout rows of another; any other position that then
// shows one of those characters a second time is left unmapped, so that
// every mapped byte still comes back from its character.
Page WithLayoutOf(const Page& base, const Page& layout) {
  Page made = base;
  for (int code = kLayoutFirst; code <= kLayoutLast; ++code) made[code] = layout[code];
  for (int code = 0; code < 256; ++code) {
    if (code >= kLayoutFirst && code <= kLayoutLast) continue;
    const auto rows = std::span(made).subspan(kLayoutFirst, kLayoutLast - kLayoutFirst + 1);
    if (made[code] != 0 && std::find(rows.begin(), rows.end(), made[code]) != rows.end()) made[code] = 0;
  }
  return made;
}

const Page& Japanese930() { return Published(930); }
const Page& Japanese939() { return Published(939); }
const Page& Alternate930() {
  static const Page page = WithLayoutOf(Published(930), Published(939));
  return page;
}
const Page& Alternate939() {
  static const Page page = WithLayoutOf(Published(939), Published(930));
  return page;
}

const std::vector<HostCodePage>& List() {
  static const std::vector<HostCodePage> list = [] {
    const std::pair<int32_t, int32_t> published[] = {
        {37, 697},    {273, 697},   {277, 697},   {278, 697},   {280, 697},   {284, 697},   {285, 697},
        {297, 697},   {420, 1461},  {423, 218},   {424, 1356},  {500, 697},   {833, 1173},  {870, 959},
        {871, 697},   {875, 1514},  {880, 960},   {924, 1353},
    };
    const std::pair<int32_t, int32_t> later[] = {
        {1025, 1150}, {1026, 1152}, {1047, 697},  {1140, 695},  {1141, 695},  {1142, 695},  {1143, 695},
        {1144, 695},  {1145, 695},  {1146, 695},  {1147, 695},  {1148, 695},  {1149, 695},  {1155, 1378},
    };
    std::vector<HostCodePage> made;
    for (const auto& [codePage, characterSet] : published) made.push_back({codePage, &Published(codePage), characterSet});
    made.push_back({930, &Japanese930(), 1172});
    made.push_back({100930, &Alternate930(), 1172});
    made.push_back({932, &Japanese930(), 322});
    made.push_back({939, &Japanese939(), 1172});
    made.push_back({100939, &Alternate939(), 1172});
    for (const auto& [codePage, characterSet] : later) made.push_back({codePage, &Published(codePage), characterSet});
    return made;
  }();
  return list;
}

}  // namespace

std::span<const HostCodePage> HostCodePageList() { return List(); }

const HostCodePage* FindHostCodePage(int32_t codePage) {
  for (const HostCodePage& page : List()) {
    if (page.codePage == codePage) return &page;
  }
  return nullptr;
}

bool IsJapaneseCodePage(int32_t codePage) {
  return codePage == 930 || codePage == 932 || codePage == 939 || codePage == 100930 || codePage == 100939;
}

int32_t AlternateCodePageOf(int32_t primary) {
  if (primary == 930 || primary == 932) return 100930;
  if (primary == 939) return 100939;
  return 0;
}

void HostCodePageTables::Build(int32_t activeCodePage, int32_t primaryCodePage, bool doubleByteModel) {
  toUnicode_.assign(kCodes, 0);
  toHost_.assign(kCodes, 0);
  if (doubleByteModel && IsJapaneseCodePage(activeCodePage)) {
    for (const ibmcodepages::DoubleByteEntry& entry : ibmcodepages::JapaneseDoubleByteTable()) {
      if (entry.unicode == 0) continue;
      toUnicode_[entry.host] = entry.unicode;
      toHost_[entry.unicode] = entry.host;
    }
  }
  LoadSingleByte(activeCodePage, primaryCodePage);
}

void HostCodePageTables::LoadSingleByte(int32_t codePage, int32_t primaryCodePage) {
  active_ = false;
  const HostCodePage* page = FindHostCodePage(codePage);
  if (!page) return;
  active_ = true;
  if (codePage == primaryCodePage) characterSet_ = page->characterSet;
  for (size_t code = 0; code < 256; ++code) {
    if (toUnicode_[code] != 0) toHost_[toUnicode_[code]] = 0;
    toUnicode_[code] = 0;
  }
  for (size_t code = 0; code < 256; ++code) {
    const char16_t character = (*page->toUnicode)[code];
    toUnicode_[code] = character;
    if (character != 0) toHost_[character] = static_cast<uint16_t>(code);
  }
}

}  // namespace ql::ibm5250
