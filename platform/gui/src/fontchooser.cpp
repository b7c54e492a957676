// The font chooser: a face from the list fontconfig gives (monospaced or
// outline faces only when the caller asks), its size in points, bold and
// italic.
#include <fontconfig/fontconfig.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "choosers.h"
#include "platform/errors.h"
#include "platform/gdi.h"
#include "text/utf16.h"
#include "wxdialogmanager.h"

namespace ql::gui {
namespace {

// Sizes are points at the screen's 96 pixels an inch.
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
constexpr int kDefaultPoints = 10;
constexpr int kLeastPoints = 4;
constexpr int kMostPoints = 96;

wxString ToWx(std::u16string_view text) { return wxString::FromUTF8(Utf16ToUtf8(text)); }

// The sign of lfHeight is dropped, so 16 and -16 both give 16 * 72 / 96 = 12 points. The result is
// held to the spin control's range: a height of -200 comes to 150 points and is cut to 96.
int PointsOf(const LOGFONTW& font) {
  if (font.lfHeight == 0) return kDefaultPoints;
  const int points =
      static_cast<int>(std::lround(std::abs(static_cast<double>(font.lfHeight)) * kPointsPerInch / kPixelsPerInch));
  return std::clamp(points, kLeastPoints, kMostPoints);
}

// The constructor fills the controls from a logical font, and after the modal loop ends with OK,
// Take reads them back into one.
class FontChooser : public wxDialog {
 public:
  FontChooser(wxWindow* owner, const std::vector<std::u16string>& faces, const LOGFONTW& font)
      : wxDialog(owner, wxID_ANY, "Font", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "&Font:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    faces_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(260, 220));
    for (const std::u16string& face : faces) faces_->Append(ToWx(face));
    const int current = faces_->FindString(ToWx(View(font.lfFaceName)));
    // A face that is not in the list, or an empty name, falls back to the first entry; an empty
    // list leaves nothing selected, which Take reports as false.
    faces_->SetSelection(current != wxNOT_FOUND ? current : (faces.empty() ? wxNOT_FOUND : 0));
    sizer->Add(faces_, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "&Size:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    size_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                           kLeastPoints, kMostPoints, PointsOf(font));
    row->Add(size_, 0, wxRIGHT, 12);
    bold_ = new wxCheckBox(this, wxID_ANY, "&Bold");
    // Only two weights survive the dialog: 600 shows as not bold and comes back from Take as
    // FW_NORMAL.
    bold_->SetValue(font.lfWeight >= FW_BOLD);
    row->Add(bold_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    italic_ = new wxCheckBox(this, wxID_ANY, "&Italic");
    italic_->SetValue(font.lfItalic != 0);
    row->Add(italic_, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
  }

  // The chosen face, size, weight and italic into the font; false without
  // a face.
  bool Take(LOGFONTW& font, INT& pointSize) const {
    // The selection is tested before anything is written, so a false return leaves both arguments
    // as they were. Fields not set below, such as underline and character set, keep the values the
    // font came with.
    const int selected = faces_->GetSelection();
    if (selected == wxNOT_FOUND) return false;
    const std::u16string face = Utf8ToUtf16(std::string(faces_->GetString(selected).utf8_str()));
    // lfFaceName holds LF_FACESIZE units with the terminator, so a longer name is cut to leave
    // room for it.
    const size_t units = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.begin(), units, font.lfFaceName);
    font.lfFaceName[units] = u'\0';
    const int points = size_->GetValue();
    // A negative lfHeight means character height rather than cell height. 12 points give -16; 10
    // points give 13.33, rounded to -13, which PointsOf turns back into 9.75 and so 10.
    font.lfHeight = -static_cast<LONG>(std::lround(static_cast<double>(points) * kPixelsPerInch / kPointsPerInch));
    // A width left from the earlier font would stretch or squeeze the new face; 0 asks for its
    // natural width.
    font.lfWidth = 0;
    font.lfWeight = bold_->GetValue() ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic_->GetValue() ? 1 : 0;
    // iPointSize counts tenths of a point, so 12 points are stored as 120.
    pointSize = points * 10;
    return true;
  }

 private:
  // The controls are child windows, which wx destroys together with the dialog, so these pointers
  // own nothing.
  wxListBox* faces_;
  wxSpinCtrl* size_;
  wxCheckBox* bold_;
  wxCheckBox* italic_;
};

}  // namespace

// The set merges families that fontconfig lists more than once and puts the names in order of
// their UTF-16 units, which is the order the list box shows. Without either flag the pattern stays
// empty and matches every font.
std::vector<std::u16string> ChooserFaces(bool fixedPitch, bool scalable) {
  std::set<std::u16string> faces;
  FcPattern* pattern = FcPatternCreate();
  if (fixedPitch) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  if (scalable) FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < set->nfont; ++i) {
      // The string belongs to the font's pattern and dies with the font set, so it is copied into
      // the set of names before FcFontSetDestroy.
      FcChar8* family = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
        faces.insert(Utf8ToUtf16(reinterpret_cast<const char*>(family)));
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return {faces.begin(), faces.end()};
}

BOOL ChooseFontDialog(CHOOSEFONTW& request) {
  if (!wxThread::IsMain() || !request.lpLogFont) {
    // A null lpLogFont is reported as the invalid parameter even when the thread is wrong too.
    SetLastError(request.lpLogFont ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  wxWindow* owner = ToolkitWindowOf(request.hwndOwner);
  if (owner) owner = wxGetTopLevelParent(owner);
  // Without CF_INITTOLOGFONTSTRUCT the caller's values are ignored and the dialog starts from
  // zeros: the first face, 10 points, neither bold nor italic.
  LOGFONTW font{};
  if (request.Flags & CF_INITTOLOGFONTSTRUCT) font = *request.lpLogFont;
  FontChooser dialog(owner,
                     ChooserFaces((request.Flags & CF_FIXEDPITCHONLY) != 0, (request.Flags & CF_SCALABLEONLY) != 0),
                     font);
  if (owner) dialog.CentreOnParent();
  // Take works on the local copy, so the caller's font changes only after OK with a face selected.
  // Cancelling returns FALSE without setting an error here.
  if (dialog.ShowModal() != wxID_OK || !dialog.Take(font, request.iPointSize)) return FALSE;
  *request.lpLogFont = font;
  return TRUE;
}

}  // namespace ql::gui
