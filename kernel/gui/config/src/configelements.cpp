/*
 * Supplies the fixed parts of the documents for the GUI configuration elements: their names, the
 * DTD and the Link to the host window. The element kind, a number from kKeyMapElement to
 * kMouseMapElement, selects both the names and one of the constant schema tables. The tables hold
 * nothing of a session, so the writers work from their arguments alone. A new kind needs its case
 * in ElementNames and in WriteElementSchema as well as a place inside the range check.
 */
#include "guiconfig/configelements.h"

#include <array>

#include "framework/configxml.h"
#include "text/utf16.h"

namespace ql::guiconfig {
namespace {

// A null defaultValue leaves the Default attribute out, while an empty string still writes one:
// Keyboard gets an empty Default, KeyMap gets none.
struct Definition {
  const char16_t* name;
  const char16_t* type;
  const char16_t* defaultValue;
};

constexpr Definition kKeyboardSchema[] = {
    {u"PhysicalKeys", u"keylist", nullptr},
    {u"EmulationKeys", u"keylist", nullptr},
    {u"KeyMap", u"keymaplist", nullptr},
    {u"KeyStrings", u"keystringlist", nullptr},
    {u"GlobalKeyStrings", u"keystringlist", nullptr},
    {u"numpadshift", u"bool", u"false"},
    {u"numpad", u"int", u"0"},
    {u"capslock", u"int", u"0"},
    {u"UseOldKeymap", u"bool", u"false"},
    {u"Keyboard", u"string", u""},
    {u"KdfPath", u"string", u""},
    {u"EmName", u"string", u""},
    {u"EmKbLang", u"int", u"0"},
    {u"PCKbLang", u"int", u"0"},
};

constexpr Definition kColoursSchema[] = {
    {u"ColourSchemeList", u"colourschemelist", nullptr},
    {u"CurrScheme", u"string", nullptr},
    {u"FeaturesUsed", u"integer", nullptr},
    {u"NormalColour", u"integer", nullptr},
    {u"DisplayMode", u"integer", nullptr},
    {u"AttrNames", u"attrnames", nullptr},
    {u"EnableBlink", u"boolean", nullptr},
    {u"EnableBlinkCfg", u"boolean", nullptr},
    {u"EnableInvis", u"boolean", nullptr},
    {u"EnableInvisCfg", u"boolean", nullptr},
    {u"MergeBoxes", u"boolean", nullptr},
    {u"BoxStyle", u"integer", nullptr},
};

constexpr Definition kPrinterSchema[] = {{u"Printer", u"printer", nullptr}};

constexpr Definition kHotspotsSchema[] = {
    {u"Hotspots", u"hotspots", nullptr},
    {u"PhysicalKeys", u"keylist", nullptr},
    {u"EmulationKeys", u"keylist", nullptr},
    {u"KeyMap", u"keymaplist", nullptr},
};

constexpr Definition kMouseMapSchema[] = {
    {u"MouseMap", u"mousemap", nullptr},
    {u"EmulationKeys", u"keylist", nullptr},
};

template <size_t N>
void WriteDefinitions(pugi::xml_node config, const Definition (&definitions)[N]) {
  pugi::xml_node dtd = config.append_child("DTD");
  for (const Definition& definition : definitions)
    XmlAddElementDef(dtd, definition.name, definition.type, definition.defaultValue);
}

}  // namespace

// Relies on the constants being consecutive, 100 to 104, so 99 and 105 are refused.
bool IsGuiConfigElement(int32_t kind) { return kind >= kKeyMapElement && kind <= kMouseMapElement; }

ConfigElementNames ElementNames(int32_t kind) {
  switch (kind) {
    case kKeyMapElement: return {u"keymap", u"KeyMap"};
    case kColoursElement: return {u"colours", u"ColourMap"};
    case kPrinterElement: return {u"printer", u"Printer"};
    case kHotspotsElement: return {u"hotspots", u"Hotspots"};
    case kMouseMapElement: return {u"mouse", u"MouseMap"};
    // Both names are null for an unknown kind, so test the kind or the result before using them as
    // strings.
    default: return {nullptr, nullptr};
  }
}

// Appends one DTD per call and leaves an existing one in place, so a document with a single schema
// calls this once; an unknown kind adds no DTD.
void WriteElementSchema(pugi::xml_node config, int32_t kind) {
  switch (kind) {
    case kKeyMapElement: WriteDefinitions(config, kKeyboardSchema); break;
    case kColoursElement: WriteDefinitions(config, kColoursSchema); break;
    case kPrinterElement: WriteDefinitions(config, kPrinterSchema); break;
    case kHotspotsElement: WriteDefinitions(config, kHotspotsSchema); break;
    case kMouseMapElement: WriteDefinitions(config, kMouseMapSchema); break;
    default: break;
  }
}

// Prepended so that Link comes first whatever config already holds. Only the low 32 bits of the
// handle are written, in hexadecimal: 0x7F12ABCDEF01 becomes abcdef01, and message 1081 becomes
// 439.
void WriteWindowLink(pugi::xml_node config, uint64_t windowHandle, uint32_t message) {
  pugi::xml_node link = config.prepend_child("Link");
  link.append_attribute("type").set_value("HWND");
  link.append_attribute("value").set_value(Utf16ToUtf8(ToHexString(windowHandle & 0xFFFFFFFFu)).c_str());
  link.append_attribute("msgid").set_value(Utf16ToUtf8(ToHexString(message)).c_str());
}

}  // namespace ql::guiconfig
