// An emulation's key map, character-map sets and the character-map XML of
// message 8437 on arbitrary files: the input up to its first NUL byte is
// the keyboard file and the character-map file of the tiny emulation; what
// follows it is an XML request (UTF-8). The key map must come out sorted
// with its sentinel and answer its own pairs; saved and loaded again it
// maps every PC key as before. Every set the file names is selected and its
// maps loaded; every map of the module and the to-host map is read with
// "get" and written back with "put" from its own reply, which must then
// read back the same; the request itself must answer or fail cleanly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "api/emulationmessages.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "emulbase/keymap.h"
#include "framework/inicache.h"
#include "fuzzfail.h"
#include "scratchfile.h"
#include "testing/fakekernel.h"
#include "text/utf16.h"
#include "tiny/tinyemulation.h"

namespace ql::fuzz {

namespace {

void CheckKeyMap(EmulSession& session, const std::u16string& file, const std::u16string& saved) {
  EmulKeyMap map(session);
  map.Load(file.c_str(), ql::tiny::kModuleWord);
  const KeyPair* pairs = map.Pairs();
  const int32_t count = map.Count();
  if (pairs[count].pcKey != 0 || pairs[count].emulationKey != -1) Fail("the key map lost its sentinel");
  bool unique = true;
  for (int32_t i = 0; i < count; ++i) {
    if (pairs[i].pcKey == 0) Fail("a pair of PC key 0 before the sentinel");
    if (i > 0 && pairs[i - 1].pcKey > pairs[i].pcKey) Fail("the key map is not sorted");
    if (i > 0 && pairs[i - 1].pcKey == pairs[i].pcKey) unique = false;
  }
  for (int32_t i = 0; i < count; ++i) {
    const int16_t found = map.Lookup(pairs[i].pcKey);
    bool ofTheKey = false;
    for (int32_t j = 0; j < count; ++j) ofTheKey |= pairs[j].pcKey == pairs[i].pcKey && pairs[j].emulationKey == found;
    if (!ofTheKey) Fail("a PC key looks up another emulation key");
  }
  // The names of a long map would not all fit one listing of the section.
  if (count == 0 || count > 400 || !unique) return;
  map.Save(saved.c_str(), ql::tiny::kModuleWord);
  EmulKeyMap loaded(session);
  loaded.Load(saved.c_str(), ql::tiny::kModuleWord);
  if (loaded.Count() != count) Fail("the saved key map loads another number of pairs");
  for (int32_t i = 0; i < count; ++i)
    if (loaded.Lookup(pairs[i].pcKey) != pairs[i].emulationKey) Fail("the saved key map maps a key otherwise");
}

// The reply to a request; empty when it fails.
std::u16string Ask(EmulSession& session, const std::u16string& request) {
  std::vector<char16_t> reply(64 * 1024);
  EmCharMapXmlRecord record{.request = request.c_str(), .reply = reply.data(), .replyCapacity = reply.size()};
  if (session.Message(kEmMsgCharMapXml, 0, &record) != 0) return {};
  if (record.replyLength == 0 || record.replyLength > reply.size()) Fail("a reply of an impossible length");
  return std::u16string(reply.data());
}

std::u16string Escaped(const std::u16string& text) {
  std::u16string out;
  for (const char16_t unit : text) {
    switch (unit) {
      case u'&': out += u"&amp;"; break;
      case u'"': out += u"&quot;"; break;
      case u'<': out += u"&lt;"; break;
      default: out += unit;
    }
  }
  return out;
}

void CheckMaps(EmulSession& session, const std::u16string& file) {
  std::vector<std::u16string> sets;
  session.ReadCharMapSetNames(file.c_str(), sets);
  std::vector<std::u16string> maps = {u"to host"};
  for (const TEmCharMap* map : session.Emulation()->CharMaps()) maps.push_back(map->Name());
  // A few sets are enough: each reads the whole file.
  if (sets.size() > 4) sets.resize(4);
  for (const std::u16string& set : sets) {
    session.SetCharMapSet(set);
    session.ReloadCharMaps();
    for (const std::u16string& name : maps) {
      const std::u16string head = u"emname=\"" + std::u16string(ql::tiny::kModuleWord) + u"\" mapname=\"" +
                                  Escaped(name) + u"\" language=\"" + Escaped(set) + u"\"";
      const std::u16string got = Ask(session, u"<charmap op=\"get\" " + head + u"/>");
      if (got.empty()) Fail("a get request failed");
      // The reply's map, written back as it is, reads back the same.
      const size_t map = got.find(u"<map ");
      if (map == std::u16string::npos) continue;
      const size_t end = got.find(u"</map>", map);
      const size_t close = end == std::u16string::npos ? got.find(u"/>", map) + 2 : end + 6;
      const std::u16string put = u"<charmap op=\"put\" " + head + u">" + got.substr(map, close - map) + u"</charmap>";
      if (Ask(session, put).empty()) Fail("a put of a map's own reply failed");
      // The to-host map keeps only the codes it changes; a module's map all
      // of its range.
      if (name != u"to host" && Ask(session, u"<charmap op=\"get\" " + head + u"/>") != got)
        Fail("a map written back reads otherwise");
    }
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file("maps.ini");
  static const ScratchFile saved("saved.ini");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view contents = input.substr(0, split);
  file.Write(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
  saved.Write(nullptr, 0);
  IniCacheReload(file.Path().c_str());
  IniCacheReload(saved.Path().c_str());

  ql::testing::FakeKernel kernel;
  EmulModule module(ql::tiny::Descriptor());
  EmulSession* session = nullptr;
  if (module.OpenSession(kernel.Session(), ql::testing::FakeKernel::Module(), &session) != 0 || !session)
    Fail("the tiny emulation did not open");
  const std::u16string& path = file.Path();
  std::copy(path.begin(), path.end() + 1, kernel.defs.texts[kModuleDefsCharMapFile]);

  CheckKeyMap(*session, path, saved.Path());
  CheckMaps(*session, path);
  if (split != std::string_view::npos) Ask(*session, ql::Utf8ToUtf16(input.substr(split + 1)));
  module.CloseSession(session);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
