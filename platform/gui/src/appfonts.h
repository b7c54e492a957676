// Font files added to the faces of this process (AddFontResourceW): kept
// as fontconfig's application fonts, with Pango told when they change.
#pragma once

#include <string>
#include <vector>

namespace ql::gui {

class AppFonts {
 public:
  // The number of faces added: 0 for a missing file (ERROR_FILE_NOT_FOUND)
  // or a kind of file that cannot be added, .fon among them
  // (ERROR_NOT_SUPPORTED). A file added again counts again.
  int Add(const std::string& path);
  // False for a path not added.
  bool Remove(const std::string& path);

 private:
  // Hands fontconfig the files anew and drops Pango's resolved faces.
  void Reload();

  std::vector<std::string> paths_;
};

}  // namespace ql::gui
