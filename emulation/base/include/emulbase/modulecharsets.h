// The character sets of one session's emulation, made from the module's
// tables: the maps the base loads and saves under the module's word, loaded
// from the configuration's character-map file after a load, and the allowed
// values the configuration dialogs offer for the sets and the language.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "emulbase/charmap.h"
#include "framework/propertydef.h"

namespace ql {

class EmulSession;

class ModuleCharSets {
 public:
  // A map of each source, in the sources' order, holding its defaults.
  explicit ModuleCharSets(std::span<const CharSetSource> sources);
  ModuleCharSets(const ModuleCharSets&) = delete;
  ModuleCharSets& operator=(const ModuleCharSets&) = delete;

  // What EmulWrapperBase::CharMaps answers.
  std::span<TEmCharMap* const> CharMaps() const { return pointers_; }
  TEmCharMap& operator[](size_t set) const { return *pointers_[set]; }
  size_t Count() const { return pointers_.size(); }

  // After a load: the language's maps when a language is named, then the
  // maps from the session's character-map file when there is one (true).
  bool Load(EmulSession& session, const std::u16string& languageName) const;

  // The allowed values of the definition of the character-set list
  // ("Charmaps") or of the language ("LanguageName"), kept here for the
  // definition to point at; nothing for no definition.
  void SetValueList(TPropertyDef* definition, std::u16string_view values);

 private:
  std::vector<TEmCharMap> maps_;
  std::vector<TEmCharMap*> pointers_;
  std::u16string charMapList_;
  std::u16string languageList_;
};

}  // namespace ql
