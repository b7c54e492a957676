/*
 * Keeps the fonts a program adds from files, so that fontconfig and Pango find them. The list of
 * paths is the record from which the fonts are built again after a removal. Each change ends by
 * telling Pango's default font map, which would otherwise go on using what it has cached.
 */
#include "appfonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/errors.h"

namespace ql::gui {
namespace {

// Font files fontconfig reads as faces of their own.
bool IsAddableKind(const std::string& path) {
  // Searching for a slash as well keeps a dot in a directory name from counting: "fonts.d/face"
  // stops at the slash and is refused.
  const size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return false;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return extension == "ttf" || extension == "otf" || extension == "pcf";
}

bool IsFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

int FacesIn(const std::string& path) {
  int count = 0;
  FcFontSet* set = FcFontSetCreate();
  // Scans into a set of its own, so counting the faces leaves the current configuration untouched.
  if (FcFileScan(set, nullptr, nullptr, nullptr, reinterpret_cast<const FcChar8*>(path.c_str()), FcFalse))
    count = set->nfont;
  FcFontSetDestroy(set);
  return count;
}

}  // namespace

int AppFonts::Add(const std::string& path) {
  if (!IsAddableKind(path)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  if (!IsFile(path)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  const int faces = FacesIn(path);
  if (faces == 0 ||
      !FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  // Listed only once fontconfig has taken the file. A path added twice is listed twice, and
  // Remove() drops one entry at a time.
  paths_.push_back(path);
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
  return faces;
}

bool AppFonts::Remove(const std::string& path) {
  const auto found = std::find(paths_.begin(), paths_.end(), path);
  if (found == paths_.end()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  paths_.erase(found);
  Reload();
  return true;
}

void AppFonts::Reload() {
  FcConfig* config = FcConfigGetCurrent();
  // Fontconfig clears application fonts only all together, so the remaining paths are added again
  // afterwards.
  FcConfigAppFontClear(config);
  for (const std::string& path : paths_)
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
}

}  // namespace ql::gui
