#include "desktop/menuconfig.h"

#include <algorithm>

#include "text/utf16.h"

namespace ql::desktop {

std::u16string TMenuItem::GetPlainLabel() const {
  std::u16string plain;
  for (size_t i = 0; i < Label1.size(); ++i)
    if (Label1[i] != u'&' || (i > 0 && Label1[i - 1] == u'&')) plain += Label1[i];
  return plain;
}

TMenuDefinition* TMenuConfig::FindDefinition(std::u16string_view name) {
  for (TMenuDefinition& definition : definitions_)
    if (definition.DefnName == name) return &definition;
  return nullptr;
}

const TMenuDefinition* TMenuConfig::FindDefinition(std::u16string_view name) const {
  return const_cast<TMenuConfig*>(this)->FindDefinition(name);
}

void TMenuConfig::MoveToFront(std::u16string_view name) {
  const auto found = std::find_if(definitions_.begin(), definitions_.end(),
                                  [&](const TMenuDefinition& definition) { return definition.DefnName == name; });
  if (found != definitions_.end()) std::rotate(definitions_.begin(), found, found + 1);
}

std::u16string TMenuConfig::MakeNewToolbarName() const {
  const std::u16string base = u"New toolbar";
  std::u16string candidate = base;
  for (int32_t counter = 2; FindDefinition(candidate); ++counter)
    candidate = base + u" (" + Utf8ToUtf16(std::to_string(counter)) + u")";
  return candidate;
}

}  // namespace ql::desktop
