// The reader of a client's configuration document on arbitrary text, taken
// as UTF-16 units two bytes each. Whatever it reads, nothing is handed out
// for a text that is no "Config" document, a module change always names a
// module and a connect none, and the property strings are "name=value"
// entries each ended by a NUL, within the room the text's length gives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzfail.h"
#include "session/configxmlreader.h"

using ql::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * sizeof(char16_t));

  using ql::session::ConfigDirective;
  using ql::session::ConfigXmlReader;
  ConfigXmlReader reader;
  size_t handedOut = 0;
  const ConfigXmlReader::Outcome outcome = reader.Read(
      text,
      [&](ConfigDirective directive, const std::u16string& module) {
        ++handedOut;
        if ((directive == ConfigDirective::kCommConnect) != module.empty())
          Fail("a change without a module, or a connect with one");
      },
      [&](pugi::xml_node item) {
        ++handedOut;
        if (!item || item.type() != pugi::node_element) Fail("an item that is no element");
        return std::strlen(item.attribute("Element").value()) % 2 == 1;
      });

  const std::u16string& strings = reader.Strings();
  if (outcome != ConfigXmlReader::Outcome::kRead && (handedOut != 0 || !strings.empty()))
    Fail("something handed out of a text that is no Config document");
  if (strings.size() > text.size() + 32000) Fail("strings beyond their room");
  if (!strings.empty() && strings.back() != u'\0') Fail("an entry without its NUL");
  size_t start = 0;
  while (start < strings.size()) {
    const size_t end = strings.find(u'\0', start);
    if (strings.find(u'=', start) >= end) Fail("an entry without \"=\"");
    start = end + 1;
  }
  return 0;
}
