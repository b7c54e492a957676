#include "emulbase/modulecharsets.h"

#include "emulbase/emulsession.h"

namespace ql {

ModuleCharSets::ModuleCharSets(std::span<const CharSetSource> sources) {
  // Reserved whole, so that the pointers stay valid.
  maps_.reserve(sources.size());
  for (const CharSetSource& source : sources) {
    maps_.emplace_back(source.name, source.images, source.first);
    pointers_.push_back(&maps_.back());
  }
}

bool ModuleCharSets::Load(EmulSession& session, const std::u16string& languageName) const {
  if (!languageName.empty()) session.SetCharMapSet(languageName);
  const std::u16string file = session.CharMapFilePath();
  if (file.empty()) return false;
  session.LoadCharMaps(session.ModuleWord(), pointers_, file.c_str(), session.CharMapSet().c_str());
  return true;
}

void ModuleCharSets::SetValueList(TPropertyDef* definition, std::u16string_view values) {
  if (!definition) return;
  std::u16string& list = definition->kind == kPropCharSetList ? charMapList_ : languageList_;
  list = values;
  definition->strings = list.c_str();
}

}  // namespace ql
