// Reads the configuration document a client hands back: its root "Config",
// whose "Directives" (change a module, connect) are handed out as they come
// and whose "Data" items are either taken by the session itself or
// collected as "name=value" property strings. Element names are compared
// without regard to case; every other child is passed over. The text comes
// from outside the kernel: it is only parsed, never used to reach anything.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace ql::session {

enum class ConfigDirective { kChangeEmul, kChangeComms, kChangeFXfer, kCommConnect };

class ConfigXmlReader {
 public:
  // A directive in document order; the module name of a change is never
  // empty, and is empty for a connect.
  using DirectiveHandler = std::function<void(ConfigDirective directive, const std::u16string& moduleName)>;
  // An item of "Data": true when the session took it, else it becomes a
  // property string.
  using ItemHandler = std::function<bool(pugi::xml_node item)>;

  enum class Outcome {
    kNotXml,     // the text does not parse
    kNotConfig,  // the root is not "Config": nothing was handed out
    kRead,
  };

  // The property strings have room for the text's length and 32000
  // characters more, far more than a document's items can fill.
  Outcome Read(std::u16string_view text, const DirectiveHandler& onDirective, const ItemHandler& onItem);

  // The items' property strings, each "Element=Value" and a NUL.
  const std::u16string& Strings() const { return strings_; }
  // An item's string did not fit: the rest of that "Data" was passed over.
  bool Overflowed() const { return overflowed_; }

 private:
  void ReadDirectives(pugi::xml_node directives, const DirectiveHandler& onDirective);
  void ReadData(pugi::xml_node data, const ItemHandler& onItem);

  std::u16string strings_;
  size_t capacity_ = 0;
  bool overflowed_ = false;
};

}  // namespace ql::session
