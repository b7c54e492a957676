/*
 * Builds the nine attribute codes and names and the seven field-kind names once per process and
 * hands out the same constant tables afterwards. The codes are fixed, while the names go through
 * the kernel's translation with the English text beside each key. Maps copy the strings from here
 * when they reset their own.
 */
#include "attrmapnames.h"

#include <string_view>

#include "colours/attrmap.h"
#include "runtime/kernellanguage.h"

namespace ql {
namespace {

struct Translated {
  std::u16string_view key;
  std::u16string_view english;
};

// The order is the index: slot 0, then bits 0 to 7 of the low byte. kAttrNames must keep the same
// order, since Build pairs them by position.
constexpr std::array<std::u16string_view, kBuiltInAttributes> kAttrCodes = {
    u"Nml", u"Bln", u"Und", u"Bld", u"Dim", u"Rev", u"Ovr", u"Stk", u"Inv"};

constexpr std::array<Translated, kBuiltInAttributes> kAttrNames = {{
    {u"attrmap_cpp_67", u"Normal"},
    {u"attrmap_cpp_68", u"Blink"},
    {u"attrmap_cpp_69", u"Underline"},
    {u"attrmap_cpp_70", u"Bold"},
    {u"attrmap_cpp_71", u"Dim"},
    {u"attrmap_cpp_72", u"Reverse"},
    {u"attrmap_cpp_73", u"Overline"},
    {u"attrmap_cpp_74", u"StrikeOut"},
    {u"attrmap_cpp_75", u"Invisible"},
}};

constexpr std::array<Translated, kNamedFieldKinds> kFieldKindNames = {{
    {u"attrmap_cpp_90", u"Edit field"},
    {u"attrmap_cpp_91", u"Edit field - numbers"},
    {u"attrmap_cpp_92", u"Edit field - alphabetic"},
    {u"attrmap_cpp_93", u"Edit field - numeric digits"},
    {u"attrmap_cpp_94", u"Cursor field"},
    {u"attrmap_cpp_95", u"Protected field"},
    {u"attrmap_cpp_96", u"Secure field"},
}};

BuiltInNames Build() {
  BuiltInNames names;
  for (size_t i = 0; i < kBuiltInAttributes; ++i) {
    names.attrCodes[i] = kAttrCodes[i];
    names.attrNames[i] = TranslateKernelText(kAttrNames[i].key, kAttrNames[i].english);
  }
  for (size_t i = 0; i < kNamedFieldKinds; ++i)
    names.fieldKindNames[i] = TranslateKernelText(kFieldKindNames[i].key, kFieldKindNames[i].english);
  return names;
}

}  // namespace

const BuiltInNames& GetBuiltInNames() {
  // The language keeps this initialisation to a single run, even when threads make the first call
  // together.
  static const BuiltInNames names = Build();
  return names;
}

void AttrMap::InitNames() { GetBuiltInNames(); }

}  // namespace ql
