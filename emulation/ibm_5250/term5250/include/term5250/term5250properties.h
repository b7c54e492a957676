// The 5250 display's property set "Term5250Properties": the settings as
// named properties (ids 100 to 121) that the session configuration loads
// and saves, the configuration dialogs describe and host programs read and
// write by name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/propertyset.h"
#include "framework/propertyvalue5250.h"
#include "term5250/term5250settings.h"

namespace ql::ibm5250 {

class TTerm5250Properties : public TPropertySet {
 public:
  // The configuration section of the set's single group.
  static constexpr const char16_t* kSection = u"TERM5250";

  TTerm5250Properties(void* owner, TPropertyEventSink* eventSink);

  Term5250Settings& Settings5250() { return settings5250_; }
  const Term5250Settings& Settings5250() const { return settings5250_; }
  // The display attributes of the 5250 screen attributes 0x20 to 0x3F.
  T5250ColourMap& ColourMap() { return colourMap_; }
  const T5250ColourMap& ColourMap() const { return colourMap_; }

  // Every property but the colour map takes its default; the group is not
  // looked at.
  void SetDefaults(int32_t group) override;

  // The allowed values of "Charmaps" and "LanguageName".
  void SetPropertyValueList(std::u16string_view property, std::u16string_view values);

  static std::span<const TPropertyDef> PropertyTable();
  static std::span<const TPropertyDialogGroup> DialogGroupTable();

 protected:
  Term5250Settings settings5250_;
  T5250ColourMap colourMap_;

 private:
  std::u16string charMapList_;
  std::u16string languageList_;
};

}  // namespace ql::ibm5250
