// The GUI session's share of the screen fonts for their tests: a global INI
// file and configuration directories in the temporary home, the window's
// font properties, a character font map, and the session's trace log whose
// "font" lines the test reads.
#pragma once

#include <string>
#include <vector>

#include "framework/configdirs.h"
#include "framework/debuglog.h"
#include "guifonts/charfontmap.h"
#include "guifonts/fontsowner.h"
#include "testing/gui/guitest.h"

namespace ql::gui::test {

class FontsTest : public ql::testing::GuiTest, public TFontsOwner {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Traces up to the level from now on; the lines traced so far are dropped.
  void TraceUpTo(int level);
  // The "font" lines traced since the last call, each with its indentation.
  std::vector<std::string> TakeLines();
  // Writes the global INI file (the default one when no text is given).
  void WriteGlobalIni(const std::string& text);
  void WriteDefaultGlobalIni();

  // ---- TFontsOwner ----
  TDebugLog* FontTraceLog() override { return log_.get(); }
  HWND FontWindow() override { return nullptr; }
  const TConfigDirs& FontConfigDirs() override { return dirs_; }
  TFontSpec& BaseFontSpec() override { return baseFont_; }
  std::u16string BaseFontFile() override { return baseFontFile_; }
  TFontSpec& DbcsFontSpec() override { return dbcsFont_; }
  std::u16string DefaultFontName() override { return defaultFontName_; }
  void SetOverlineFontIndex(int32_t index) override { overlineIndex_ = index; }
  TCharFontMap& CharFontMap() override { return charFontMap_; }
  void ClearScreenAndHistory() override { ++screenClears_; }

  TConfigDirs dirs_;
  std::unique_ptr<TDebugLog> log_;
  TFontSpec baseFont_{u""};
  std::u16string baseFontFile_ = u"qls1.fon";
  TFontSpec dbcsFont_{u""};
  std::u16string defaultFontName_ = u"qls1";
  int32_t overlineIndex_ = 80;
  TCharFontMap charFontMap_;
  int screenClears_ = 0;

 private:
  static void Record(DWORD, WORD, const char16_t*, const char16_t* group, const char16_t* text, void* context);
  std::vector<std::string> lines_;
};

}  // namespace ql::gui::test
