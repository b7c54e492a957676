// The 5250 display's emulation object: the settings with the model they
// select, the character maps and the module's lifecycle slots.
//
// Term5250Em carries the emulation; Term5250EmEx adds the module's
// character maps and the slots the emulation base reaches through the
// module's descriptor (Start, Stop).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "api/screenrecords.h"
#include "emulbase/charmap.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/screenoperations.h"
#include "framework/propertyeventsink.h"
#include "term5250/hostcodepages.h"
#include "term5250/recordbuffers.h"
#include "term5250/term5250models.h"
#include "term5250/term5250properties.h"

namespace ql::ibm5250 {

class Term5250Em : public EmulWrapperBase, public TTerm5250Properties, public TPropertyEventSink {
 public:
  // The record buffers are 1 to 32 kilobytes.
  static constexpr int32_t kMinPacketSize = 1;
  static constexpr int32_t kMaxPacketSize = 32;
  static constexpr const char16_t* kMemoryErrorTitle = u"TERM5250 Memory Error";
  static constexpr const char16_t* kMemoryErrorText =
      u"There is not enough memory to run the TERM5250 emulation. Please exit one or more other applications or "
      u"choose another emulation.";

  explicit Term5250Em(EmulSession& session);
  ~Term5250Em() override;

  // ---- settings (term5250settings.cpp) -----------------------------------------------
  // The settings take effect: the code page, the kernel's Japanese font
  // mapping, the model when it changed, the record buffer size.
  void ApplySettings();
  // The model's screen and session kind.
  void ApplyModel();
  // Every change of the properties through the framework ends here.
  void GroupAfterSet() override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- EmulWrapperBase ---------------------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }

  const Term5250Model& Model() const { return *model_; }
  bool Monochrome() const { return model_->monochrome; }
  bool DisplayMode() const { return model_->displayMode; }
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  // The double-byte input type of the keyboard language: 1 traditional
  // Chinese, 2 Japanese, 3 Korean, 4 simplified Chinese, 0 none.
  int32_t KeyboardLanguage() const { return keyboardLanguage_; }
  const RecordBuffers& Buffers() const { return buffers_; }
  ScreenOperations& Screen() { return screen_; }
  // The attribute of a cleared screen.
  static constexpr CellAttr kClearAttribute{0, 0, 2};

  // The memory-error box, then the kernel told that memory ran out.
  void ReportMemoryError(const char16_t* text, const char16_t* title);

  // ---- host code pages (codepages.cpp) ------------------------------------------------
  // The translation tables of the active code page; the alternate of the
  // primary page found again.
  void BuildCodePageTables();
  // The host code to the display character; a code page outside the list
  // leaves it to the "EBCDIC to ASCII" map.
  uint16_t TranslateHostChar(uint16_t code) const;
  // The display character to its host code (one or two bytes); a code page
  // outside the list leaves it to the "ASCII to EBCDIC" map.
  uint16_t TranslateDisplayChar(uint16_t character) const;
  // Whether the character takes two bytes on the host (double-byte models
  // with a Japanese code page).
  bool IsDoubleByteChar(uint16_t character) const;
  // The Alternate Codepage key: between the primary and the alternate code
  // page; false when there is no alternate.
  bool AlternateCodepage();
  const HostCodePageTables& CodePageTables() const { return codePages_; }

 protected:
  // The record buffers made for the packet-size setting; false, with the
  // memory error shown, when they cannot be made.
  bool AllocateRecordBuffers();
  void FreeRecordBuffers() { buffers_.Free(); }

  // The module's maps for a code page outside the list.
  virtual const TEmCharMap& HostToDisplayMap() const = 0;
  virtual const TEmCharMap& DisplayToHostMap() const = 0;

 private:
  // The kernel's cursor as it was at the last load, given back when a
  // model is applied and at a reset.
  void RestoreCursorDetails();

  ScreenOperations screen_;
  RecordBuffers buffers_;
  std::optional<CursorDetailsRecord> cursorDetails_;
  HostCodePageTables codePages_;
  const Term5250Model* model_;
  int32_t rows_ = 24;
  int32_t columns_ = 80;
  int32_t appliedModel_ = -1;
  int32_t keyboardLanguage_ = 0;
  bool changed_ = false;
};

class Term5250EmEx final : public Term5250Em {
 public:
  explicit Term5250EmEx(EmulSession& session);
  ~Term5250EmEx() override;

  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }
  void Start() override;
  void Stop() override;
  // The keys the module acts on itself: Character Map Test (with the
  // character test enabled) and Alternate Codepage.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // The screen cleared and the next character-map table drawn: the
  // display side first, then the host side, in turn.
  void CharacterMapTest();

  const TEmCharMap& StandardMap() const { return standard_; }
  const TEmCharMap& AsciiToEbcdicMap() const { return asciiToEbcdic_; }
  const TEmCharMap& EbcdicToAsciiMap() const { return ebcdicToAscii_; }

 protected:
  const TEmCharMap& HostToDisplayMap() const override { return ebcdicToAscii_; }
  const TEmCharMap& DisplayToHostMap() const override { return asciiToEbcdic_; }

 private:
  TEmCharMap standard_;
  TEmCharMap asciiToEbcdic_;
  TEmCharMap ebcdicToAscii_;
  std::array<TEmCharMap*, 3> mapPointers_;
  bool charMapTestHostSide_ = false;
};

}  // namespace ql::ibm5250
