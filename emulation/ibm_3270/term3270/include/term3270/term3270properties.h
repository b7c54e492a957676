// The 3270 display's property set "Term3270Properties": the settings as
// named properties (ids 100 to 146) that the session configuration loads
// and saves, the configuration dialogs describe and host programs read and
// write by name, and the conversion of the colour settings to palette codes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/propertyset.h"
#include "term3270/term3270settings.h"

namespace ql::ibm3270 {

class TTerm3270Properties : public TPropertySet {
 public:
  // The configuration section of the set's single group.
  static constexpr const char16_t* kSection = u"TERM3270";

  TTerm3270Properties(void* owner, TPropertyEventSink* eventSink);

  Term3270Settings& Settings3270() { return settings3270_; }
  const Term3270Settings& Settings3270() const { return settings3270_; }

  // Every property takes its default; the group is not looked at.
  void SetDefaults(int32_t group) override;

  // The palette code of a 3270 colour value; -1 for a value outside the
  // colour list.
  static int32_t PaletteCode(int32_t colourValue);
  // The palette codes of the eight field colours (alpha, protected alpha,
  // numeric, protected numeric, then highlighted) and of the Fujitsu green,
  // red and white, refreshed by ConvertColours.
  const std::array<uint8_t, 8>& FieldPalette() const { return fieldPalette_; }
  const std::array<uint8_t, 3>& FujitsuPalette() const { return fujitsuPalette_; }
  // Values outside the colour list keep the code they had.
  void ConvertColours();

  // The allowed values of "Charmaps" and "LanguageName".
  void SetPropertyValueList(std::u16string_view property, std::u16string_view values);

  static std::span<const TPropertyDef> PropertyTable();
  static std::span<const TPropertyDialogGroup> DialogGroupTable();

 protected:
  Term3270Settings settings3270_;

 private:
  std::array<uint8_t, 8> fieldPalette_{10, 9, 10, 9, 4, 15, 4, 15};
  std::array<uint8_t, 3> fujitsuPalette_{10, 4, 15};
  std::u16string charMapList_;
  std::u16string languageList_;
};

}  // namespace ql::ibm3270
