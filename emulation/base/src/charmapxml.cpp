// Message 8437: the configuration editors read ("get") and write ("put") one
// character map of a set, in XML.
#include <pugixml.hpp>
#include <sstream>

#include "api/emulationmessages.h"
#include "charmapsection.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr size_t kImagesPerBlock = 32;

std::string Narrow(std::u16string_view text) { return ql::Utf16ToUtf8(text); }
// Without a "0x" prefix, the form in which ReadBlocks takes its numbers.
std::string Hex(uint32_t value) { return ql::FormatA("%x", value); }

// A map's contents: start and length, and one block per run of codes whose
// image differs from the code (at most 32 images a block).
void WriteMap(pugi::xml_node parent, const char* name, uint32_t first, std::span<const uint16_t> table) {
  pugi::xml_node map = parent.append_child(name);
  map.append_attribute("start") = Hex(first).c_str();
  map.append_attribute("length") = Hex(static_cast<uint32_t>(table.size())).c_str();
  for (size_t i = 0; i < table.size();) {
    if (table[i] == first + i) {
      ++i;
      continue;
    }
    // Codes 0x41 and 0x42 with images 0x61 and 0x62 make one block with idx "41" and map "61 62 ".
    // A run of 40 makes two blocks, of 32 and 8 images. The image at i is known to differ here, so
    // n is at least 1 and the outer loop always advances.
    std::string images;
    size_t n = 0;
    for (; n < kImagesPerBlock && i + n < table.size() && table[i + n] != first + i + n; ++n)
      images += Hex(table[i + n]) + " ";
    pugi::xml_node block = map.append_child("block");
    block.append_attribute("idx") = Hex(static_cast<uint32_t>(first + i)).c_str();
    block.append_attribute("map") = images.c_str();
    i += n;
  }
}

// The images of a request's blocks, in document order, each handed to the
// setter with its code; a block's reading stops at its first item that is
// not hexadecimal.
template <typename Setter>
void ReadBlocks(pugi::xml_node map, Setter set) {
  for (pugi::xml_node block : map.children("block")) {
    const std::u16string idx = ql::Utf8ToUtf16(block.attribute("idx").value());
    // Wider than 16 bits, so that counting past 0xFFFF does not wrap to code 0: of two items after
    // idx "ffff" the second falls on 0x10000 and is skipped.
    uint64_t code = ql::ParseUInt32(idx, nullptr, 16);
    std::istringstream items(block.attribute("map").value());
    for (std::string item; items >> item; ++code) {
      size_t consumed = 0;
      const uint32_t image = ql::ParseUInt32A(item, &consumed, 16);
      // An item has to be hexadecimal to its last character: "12g" ends this block, and the next
      // block is still read.
      if (consumed != item.size()) break;
      if (code <= 0xFFFF) set(static_cast<uint16_t>(code), static_cast<uint16_t>(image));
    }
  }
}

}  // namespace

// A request that cannot be read gets an error code and no reply. One that can be read but not met
// gets a reply with an "error" attribute: 1 for another module's name, 2 for an unknown map, 3 for
// a put without a map element; the result is then TE_OK if the reply fits. A put changes the file
// alone; the session's maps follow at the next ReloadCharMaps.
int32_t EmulSession::CharMapXml(void* record) {
  auto* request = static_cast<EmCharMapXmlRecord*>(record);
  if (!request || !request->request) return TE_INVALID_PARAM;
  if (request->size != sizeof(EmCharMapXmlRecord)) return TE_WRONGSIZE;
  pugi::xml_document in;
  const std::string text = Narrow(ql::View(request->request));
  if (!in.load_string(text.c_str())) return TE_XMLERROR;
  const pugi::xml_node root = in.child("charmap");
  const std::string op = root.attribute("op").value();
  // A missing charmap element gives a null node, whose attributes read as empty text, so op could
  // be fetched before this test.
  if (!root || (op != "get" && op != "put")) return TE_XMLERROR;

  const std::u16string emname = ql::Utf8ToUtf16(root.attribute("emname").value());
  const std::u16string mapname = ql::Utf8ToUtf16(root.attribute("mapname").value());
  const std::u16string language = ql::Utf8ToUtf16(root.attribute("language").value());
  const std::u16string file = CharMapFilePath();
  // The request's language attribute stands where the set name does in the section name.
  const std::u16string section = ql::CharMapSection(ql::View(ModuleWord()), language, mapname);

  pugi::xml_document out;
  pugi::xml_node reply = out.append_child("charmap");
  reply.append_attribute("op") = "data";
  reply.append_attribute("emname") = root.attribute("emname").value();
  reply.append_attribute("mapname") = root.attribute("mapname").value();
  reply.append_attribute("language") = root.attribute("language").value();

  const TEmCharMap* moduleMap = nullptr;
  if (emulation_)
    for (const TEmCharMap* map : emulation_->CharMaps())
      if (map->Name() == mapname) {
        moduleMap = map;
        break;
      }
  const bool toHost = mapname == ql::kToHostMapName;

  if (emname != ql::View(ModuleWord())) {
    reply.append_attribute("error") = 1;
    if (op == "get") reply.append_attribute("flags") = 0;
  } else if (op == "get") {
    if (toHost) {
      // Read afresh from the file, so the answer shows the requested set even when the session
      // uses another.
      TWideCharMap map;
      map.Load(file.c_str(), section.c_str());
      WriteMap(reply, "map", map.First(), map.Table());
      reply.append_attribute("flags") = 1;
    } else if (moduleMap) {
      // A copy, because loading the requested set into the module's map would change the running
      // session.
      TEmCharMap copy(*moduleMap);
      copy.Load(file.c_str(), section.c_str());
      WriteMap(reply, "map", copy.First(), copy.Table());
      WriteMap(reply, "defmap", moduleMap->DefaultFirst(), moduleMap->Defaults());
      int flags = 0;
      if (ql::EqualsNoCase(mapname, u"ASCII to EBCDIC")) flags = 8;
      if (ql::EqualsNoCase(mapname, u"EBCDIC to ASCII")) flags = 4;
      reply.append_attribute("flags") = flags;
    } else {
      reply.append_attribute("error") = 2;
      reply.append_attribute("flags") = 0;
    }
  } else {
    const pugi::xml_node map = root.child("map");
    if (!map) {
      reply.append_attribute("error") = 3;
    } else if (toHost) {
      // Starts without entries, so the map saved holds just the images of the request.
      TWideCharMap put;
      ReadBlocks(map, [&put](uint16_t code, uint16_t image) { put.SetValue(code, image); });
      put.Save(file.c_str(), section.c_str());
    } else if (moduleMap) {
      TEmCharMap put(*moduleMap);
      // Codes the request does not mention are saved with their default image, not with the one
      // the session uses now.
      put.ResetToDefault();
      const uint32_t first = put.First();
      const uint32_t end = first + static_cast<uint32_t>(put.Size());
      ReadBlocks(map, [&put, first, end](uint16_t code, uint16_t image) {
        // The map's range is fixed, so codes outside it are passed over: with first code 0x20 and
        // 0xE0 entries, end is 0x100 and code 0x100 is ignored.
        if (code >= first && code < end) put.SetValue(code, image);
      });
      put.Save(file.c_str(), section.c_str());
    } else {
      reply.append_attribute("error") = 2;
    }
  }

  std::ostringstream serialised;
  out.save(serialised, "", pugi::format_raw | pugi::format_no_declaration);
  const std::u16string replyText = ql::Utf8ToUtf16(serialised.str());
  // Set before the size is tested, so that a caller whose buffer is too small learns the units it
  // needs, the closing NUL included. A reply of 20 units needs a capacity of 21. A put has already
  // saved its map by then, and repeating it writes the same again.
  request->replyLength = replyText.size() + 1;
  if (!request->reply || replyText.size() >= request->replyCapacity) return TE_BUFFTOOSMALL;
  std::copy(replyText.begin(), replyText.end(), request->reply);
  request->reply[replyText.size()] = 0;
  return TE_OK;
}

}  // namespace ql
