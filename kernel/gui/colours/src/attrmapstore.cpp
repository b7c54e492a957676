// The attribute map's store and its typed access to the keys of the colour
// file's current section.
#include "colours/attrmap.h"
#include "runtime/preinitialise.h"

namespace ql {

// Picks the store kind from the process-wide host flags and forgets the file and section, so a
// null section means the empty name until a section is set.
void AttrMap::InitColourStore() {
  // A host that keeps its configurations to itself has them as registry
  // profiles.
  const bool profiles = (GetPreInitialiseRecord().HostFlags & kHostFlagHosted) != 0;
  store_->SetKind(profiles ? kProfileStoreRegistry : kProfileStoreIni);
  colourFilePath_.clear();
  currentSection_.clear();
}

// Null stands for the current section; an empty string does not and goes through as it is. The
// pointer returned for null belongs to currentSection_ and lasts only until that string changes.
const char16_t* AttrMap::SectionOr(const char16_t* section) const {
  return section ? section : currentSection_.c_str();
}

// The flag travels as a number: a stored 5 reads as true, and a missing key leaves the value,
// which serves as its own default.
int32_t AttrMap::ReadBool(bool& value, const char16_t* key, const char16_t* section) {
  int32_t number = value ? 1 : 0;
  store_->ReadInt(SectionOr(section), key, number, number);
  value = number != 0;
  return 0;
}

int32_t AttrMap::ReadInt(int32_t& value, const char16_t* key, const char16_t* section) {
  store_->ReadInt(SectionOr(section), key, value, value);
  return 0;
}

int32_t AttrMap::ReadIntValue(int32_t defaultValue, const char16_t* key, const char16_t* section) {
  int32_t value = defaultValue;
  store_->ReadInt(SectionOr(section), key, defaultValue, value);
  return value;
}

int32_t AttrMap::ReadString(std::u16string& value, const char16_t* key, const char16_t* section) {
  // The copy holds the default, because value is also the output and may be overwritten while the
  // default is still in use.
  const std::u16string current = value;
  store_->ReadText(SectionOr(section), key, current.c_str(), value);
  return 0;
}

int32_t AttrMap::WriteBool(bool value, const char16_t* key, const char16_t* section) {
  store_->WriteInt(SectionOr(section), key, value ? 1 : 0);
  return 0;
}

int32_t AttrMap::WriteInt(int32_t value, const char16_t* key, const char16_t* section) {
  store_->WriteInt(SectionOr(section), key, value);
  return 0;
}

int32_t AttrMap::WriteString(const std::u16string& value, const char16_t* key, const char16_t* section) {
  store_->WriteString(SectionOr(section), key, value.c_str());
  return 0;
}

}  // namespace ql
