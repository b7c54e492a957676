// What the screen fonts and the font creator need of the GUI session that
// owns them: its trace log, its terminal window, its files and the window's
// font settings.
#pragma once

#include <cstdint>
#include <string>

#include "framework/fontspec.h"
#include "platform/win32types.h"

namespace ql {

class TCharFontMap;
class TConfigDirs;
class TDebugLog;

class TFontsOwner {
 public:
  virtual ~TFontsOwner() = default;

  // The session's trace log, or null.
  virtual TDebugLog* FontTraceLog() = 0;
  // The terminal window, or null while the host has lent none.
  virtual HWND FontWindow() = 0;
  // The global INI file and the configuration directories.
  virtual const TConfigDirs& FontConfigDirs() = 0;
  // The window's properties BaseFont, BaseFontFile and DBCSFont.
  virtual TFontSpec& BaseFontSpec() = 0;
  virtual std::u16string BaseFontFile() = 0;
  virtual TFontSpec& DbcsFontSpec() = 0;
  // The GUI's global property "windows": the default screen font's name.
  virtual std::u16string DefaultFontName() = 0;
  // The font index the window draws with a line along its top.
  virtual void SetOverlineFontIndex(int32_t index) = 0;
  virtual TCharFontMap& CharFontMap() = 0;
  // Clears the screen image to blanks and empties the scroll-back history.
  virtual void ClearScreenAndHistory() = 0;
};

}  // namespace ql
