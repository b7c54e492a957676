/*
 * Fetches the clipboard through an xclip child process as PNG bytes and decodes them in memory,
 * giving nothing if a step fails.
 */
#include "xclippicture.h"

#include <sys/wait.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <string>

#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "testing/inetdspawner.h"

namespace ql::gsc::test {

std::optional<wxImage> XclipPicture() {
  // wxWidgets decodes PNG only with its handler registered; the check avoids adding a second one
  // on later calls.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  ql::testing::ChildProcess xclip(ql::testing::FindProgram("xclip"),
                                  {"-o", "-selection", "clipboard", "-t", "image/png"});
  std::optional<int> status;
  // Polls with a zero wait, because this process must keep serving the clipboard while xclip reads
  // from it.
  if (!ql::testing::RunUntil([&] { return (status = xclip.WaitForExit(0)).has_value(); })) return std::nullopt;
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  const std::string png = xclip.Unread();
  wxMemoryInputStream stream(png.data(), png.size());
  wxImage image(stream, wxBITMAP_TYPE_PNG);
  if (!image.IsOk()) return std::nullopt;
  return image;
}

uint32_t RgbOf(const wxImage& image, int x, int y) {
  return (uint32_t{image.GetRed(x, y)} << 16) | (uint32_t{image.GetGreen(x, y)} << 8) | image.GetBlue(x, y);
}

}  // namespace ql::gsc::test
