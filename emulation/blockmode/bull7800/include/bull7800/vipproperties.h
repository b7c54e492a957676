// The settings of a BULL7800 session: the values the configuration dialogs
// edit and the configuration file keeps (section "BULL7800"). Each member
// is named after its property and they stand in the table's order. A
// session holds two sets: the configuration (loaded and saved) and the set
// the running terminal obeys, which the host's commands change.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::bull {

class TVIPProperties : public TPropertySet {
 public:
  // OperationalMode values, and the form mode only the host or a key enters.
  static constexpr int32_t kCharacterMode = 1;
  static constexpr int32_t kTextMode = 2;
  static constexpr int32_t kFormMode = 3;
  // ETXTerminator values.
  static constexpr int32_t kEtx = 3;
  static constexpr int32_t kEot = 4;
  // The page's rows: the usual screen, and the bounds a file is held to
  // (the tallest page is the 72-row scroll memory).
  static constexpr int32_t kDefaultPageHeight = 24;
  static constexpr int32_t kLowestPageHeight = 1;
  static constexpr int32_t kHighestPageHeight = 72;
  static constexpr int32_t kScrollMemoryRows = 72;
  static constexpr size_t kEnquiryIdLength = 4;

  TVIPProperties();

  // The values of the table (every group).
  void SetDefaults(int32_t group) override;
  // Every value taken from the other set.
  void CopyValuesFrom(const TVIPProperties& other);
  // CustomPageHeight held to 1-72, StatusLine to the display (0 to the page
  // height, else the page height), EnquiryID to 4 characters.
  void HoldToBounds();
  // DefaultLines as the dialog shows it: Custom when the height is not 24.
  void ComputeDefaultLines() { DefaultLines = CustomPageHeight != kDefaultPageHeight ? 1 : 0; }
  // The definition of a property, for its allowed values; null for none.
  TPropertyDef* Definition(std::u16string_view name) { return FindDefinition(name); }

  int32_t OperationalMode;
  bool InsertMode;
  bool RollMode;
  bool Echoplex;
  bool TransmitOnReturn;
  bool SeventyTwoLineScroll;
  bool EnableBell;
  bool AutoLF;
  bool SpaceSuppress;
  bool CRLFDelimiter;
  int32_t ImmediateTab;
  int32_t ETXTerminator;
  std::u16string EnquiryID;
  // Not kept: 0 Default (24 rows), 1 Custom.
  int32_t DefaultLines;
  int32_t CustomPageHeight;
  int32_t StatusLine;
  bool DoDebug;
  // Kept as the user set it; no log file is written.
  std::u16string LogFileName;
  bool Display8Bit;
  bool Strip8thBit;
  // Kept and saved; nothing reads them.
  int32_t StartPrintCC;
  int32_t EndPrintCC;
  bool PENQMode;
  int32_t PrintMode;
  std::u16string LanguageName;
};

// The configuration and the active set are both of this class.
class TVIPConfigParams : public TVIPProperties {};

}  // namespace ql::bull
