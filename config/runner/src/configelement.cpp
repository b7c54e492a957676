#include "cfgrunner/configelement.h"

#include "cfgrunner/nametables.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

constexpr NamedCode kElementTypes[] = {
    {u"text", kElementText},
    {u"string", kElementText},
    {u"int", kElementInt},
    {u"integer", kElementInt},
    {u"bool", kElementBool},
    {u"boolean", kElementBool},
    {u"filepath", kElementFilePath},
    {u"directory", kElementDirectory},
    {u"set", kElementSet},
    {u"stringset", kElementStringSet},
    {u"rgb", kElementRgb},
    {u"font", kElementFont},
    {u"printer", kElementPrinter},
    {u"char8", kElementChar8},
    {u"charset", kElementCharset},
    {u"keymaplist", kElementKeyMapList},
    {u"keylist", kElementKeyList},
    {u"keystringlist", kElementKeyStringList},
    {u"colourschemelist", kElementColourSchemeList},
    {u"attrnames", kElementAttrNames},
    {u"hotspots", kElementHotspots},
    {u"mousemap", kElementMouseMap},
    {u"tandemcolrs", kElementTandemColours},
    {u"5250colrs", kElement5250Colours},
    {u"sshauthfile", kElementSshAuthFile},
    {u"sslcertificate", kElementSslCertificate},
    {u"Undefined", kElementUndefined},
};

}  // namespace

int32_t ElementTypeFromName(std::u16string_view name) {
  if (name.empty()) return kElementText;
  return CodeOfName(kElementTypes, name, kElementUndefined);
}

bool TConfigElement::SameName(std::u16string_view name) const { return EqualsAsciiNoCase(Name, name); }

}  // namespace ql::cfg
