// The printer chooser of the print set-up: a CUPS queue or a PDF file,
// with the orientation, paper and copies the print device reads of the
// device mode.
#include <cups/cups.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstring>

#include "choosers.h"
#include "platform/errors.h"
#include "text/utf16.h"
#include "wxdialogmanager.h"

namespace ql::gui {
namespace {

using namespace ql::print;

// The output that prints into a file.
constexpr char16_t kFilePrefix[] = u"FILE:";
constexpr int kMostCopies = 999;

struct Paper {
  SHORT code;
  const char* name;
};
// The order here is the order of the entries in the paper list: PrintChooser turns codes into
// indexes and back through this table, and entry 0 is the fallback.
constexpr Paper kPapers[] = {
    {DMPAPER_A4, "A4"}, {DMPAPER_LETTER, "Letter"}, {DMPAPER_LEGAL, "Legal"}, {DMPAPER_A3, "A3"}, {DMPAPER_A5, "A5"},
};

wxString ToWx(std::u16string_view text) { return wxString::FromUTF8(Utf16ToUtf8(text)); }
std::u16string FromWx(const wxString& text) { return Utf8ToUtf16(std::string(text.utf8_str())); }

// What the chooser starts from and gives: a destination, a file for a
// PDF, and the page settings.
struct PrinterSettings {
  std::u16string device;
  // Without the FILE: prefix, which ReadNames strips and WriteNames puts back.
  std::u16string file;
  SHORT orientation = DMORIENT_PORTRAIT;
  SHORT paper = DMPAPER_A4;
  SHORT copies = 1;
};

// The scheduler as the client settings name it now: CUPS_SERVER is read
// again at every listing.
int ListDests(cups_dest_t** dests) {
  cupsSetServer(nullptr);
  return cupsGetDests2(CUPS_HTTP_DEFAULT, dests);
}

// Empty when CUPS reports no default destination. The name is copied out before the list that owns
// it is freed.
std::u16string CupsDefault() {
  cups_dest_t* dests = nullptr;
  const int count = ListDests(&dests);
  std::u16string name;
  if (const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests)) name = Utf8ToUtf16(dest->name);
  cupsFreeDests(count, dests);
  return name;
}

// The dialog itself. It is filled from a PrinterSettings in the constructor and read with Chosen
// after it closes with OK; it never changes the settings it was given.
class PrintChooser : public wxDialog {
 public:
  PrintChooser(wxWindow* owner, const std::vector<std::u16string>& destinations, const PrinterSettings& settings)
      : wxDialog(owner, wxID_ANY, "Print Setup") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "&Printer:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    printers_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(280, 140));
    for (const std::u16string& name : destinations) printers_->Append(ToWx(name));
    // The match is case-sensitive. A device that is no longer listed falls back to the first
    // entry, which exists because PrintDestinations always adds the PDF destination.
    const int current = printers_->FindString(ToWx(settings.device), true);
    printers_->SetSelection(current != wxNOT_FOUND ? current : 0);
    sizer->Add(printers_, 1, wxEXPAND | wxALL, 8);
    sizer->Add(new wxStaticText(this, wxID_ANY, "PDF &file:"), 0, wxLEFT | wxRIGHT, 8);
    file_ = new wxTextCtrl(this, wxID_ANY, ToWx(settings.file));
    sizer->Add(file_, 0, wxEXPAND | wxALL, 8);
    const wxString orientations[] = {"Portrait", "Landscape"};
    orientation_ = new wxRadioBox(this, wxID_ANY, "Orientation", wxDefaultPosition, wxDefaultSize, 2, orientations);
    orientation_->SetSelection(settings.orientation == DMORIENT_LANDSCAPE ? 1 : 0);
    sizer->Add(orientation_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Pa&per:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    paper_ = new wxChoice(this, wxID_ANY);
    for (const Paper& paper : kPapers) paper_->Append(paper.name);
    // A paper code outside kPapers leaves this first entry selected, so confirming the dialog then
    // replaces that code with A4.
    paper_->SetSelection(0);
    for (size_t i = 0; i < std::size(kPapers); ++i)
      if (kPapers[i].code == settings.paper) paper_->SetSelection(static_cast<int>(i));
    row->Add(paper_, 0, wxRIGHT, 12);
    row->Add(new wxStaticText(this, wxID_ANY, "&Copies:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // The range of 1 to kMostCopies keeps the value within the SHORT that Chosen casts it to.
    copies_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                             kMostCopies, std::max<int>(settings.copies, 1));
    row->Add(copies_, 0);
    sizer->Add(row, 0, wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    printers_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { EnableFile(); });
    // Bound handlers run before wxDialog's own OK handling, so OnOk can hold the dialog open by
    // not skipping the event.
    Bind(wxEVT_BUTTON, &PrintChooser::OnOk, this, wxID_OK);
    // Setting the selection from code sends no wxEVT_LISTBOX, so the file field's first state has
    // to be set here.
    EnableFile();
  }

  PrinterSettings Chosen() const {
    PrinterSettings settings;
    settings.device = FromWx(printers_->GetStringSelection());
    settings.file = FromWx(file_->GetValue());
    settings.orientation = orientation_->GetSelection() == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // GetSelection gives -1 when nothing is selected; the lower bound turns that into entry 0
    // instead of an index before the table.
    settings.paper = kPapers[std::max(paper_->GetSelection(), 0)].code;
    settings.copies = static_cast<SHORT>(copies_->GetValue());
    return settings;
  }

 private:
  // Compares the selected text and not its position, so it does not depend on the PDF entry being
  // last.
  bool PdfChosen() const { return printers_->GetStringSelection() == ToWx(kPdfDestination); }
  void EnableFile() { file_->Enable(PdfChosen()); }
  // A PDF needs an absolute path to write.
  void OnOk(wxCommandEvent& event) {
    // Returning without Skip stops the event here and the dialog stays open.
    if (printers_->GetSelection() == wxNOT_FOUND) return;
    if (PdfChosen() && !file_->GetValue().StartsWith("/")) {
      file_->SetFocus();
      return;
    }
    // Passes the event on to wxDialog, which ends the modal loop with wxID_OK.
    event.Skip();
  }

  wxListBox* printers_;
  wxTextCtrl* file_;
  wxRadioBox* orientation_;
  wxChoice* paper_;
  wxSpinCtrl* copies_;
};

// The names of a DEVNAMES block within its size; the default flag.
PrinterSettings ReadNames(HGLOBAL block) {
  PrinterSettings settings;
  // A null handle cannot be locked, so a request without names gives the default settings.
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (!bytes) return settings;
  // Offsets in DEVNAMES count UTF-16 units, not bytes, so the block's size is turned into units to
  // check them.
  const size_t units = GlobalSize(block) / sizeof(char16_t);
  DEVNAMES names{};
  // Copied into a local, so the fields are read only when the block holds the whole structure.
  if (GlobalSize(block) >= sizeof names) std::memcpy(&names, bytes, sizeof names);
  const auto* text = reinterpret_cast<const char16_t*>(bytes);
  // Reads the string at an offset up to its terminator or the end of the block, whichever comes
  // first; an offset past the end gives an empty string.
  auto at = [&](size_t offset) {
    if (offset >= units) return std::u16string();
    return std::u16string(text + offset, std::find(text + offset, text + units, u'\0'));
  };
  // A block flagged as the default printer leaves the device empty, which makes PrintSetupDialog
  // ask CUPS for its default.
  if (!names.wDefault) settings.device = at(names.wDeviceOffset);
  const std::u16string output = at(names.wOutputOffset);
  // The array's size counts the terminator, hence the -1: five units are dropped and
  // "FILE:/tmp/a.pdf" gives "/tmp/a.pdf".
  if (output.starts_with(kFilePrefix)) settings.file = output.substr(std::size(kFilePrefix) - 1);
  GlobalUnlock(block);
  return settings;
}

// Takes over only the fields that dmFields marks as set. A missing block, or one shorter than
// DEVMODEW, leaves the settings as they were.
void ReadPage(HGLOBAL block, PrinterSettings& settings) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (!bytes) return;
  if (GlobalSize(block) >= sizeof(DEVMODEW)) {
    DEVMODEW mode;
    std::memcpy(&mode, bytes, sizeof mode);
    if (mode.dmFields & DM_ORIENTATION) settings.orientation = mode.dmOrientation;
    if (mode.dmFields & DM_PAPERSIZE) settings.paper = mode.dmPaperSize;
    if ((mode.dmFields & DM_COPIES) && mode.dmCopies > 0) settings.copies = mode.dmCopies;
  }
  GlobalUnlock(block);
}

// Builds a block that ReadNames can read back: header, empty driver name, device, output, each
// string with its terminator. The output is empty for a CUPS queue. Returns null when the
// allocation fails.
HGLOBAL WriteNames(const PrinterSettings& settings) {
  const std::u16string output = settings.device == kPdfDestination ? kFilePrefix + settings.file : std::u16string();
  constexpr size_t kHeaderUnits = 8;
  // GHND zeroes the memory, which supplies the empty driver name and the terminators that the
  // copies below leave out.
  HGLOBAL block = GlobalAlloc(GHND, (kHeaderUnits + 1 + settings.device.size() + 1 + output.size() + 1) * 2);
  auto* text = static_cast<char16_t*>(GlobalLock(block));
  if (!text) return block;
  DEVNAMES names{};
  names.wDriverOffset = kHeaderUnits;
  names.wDeviceOffset = kHeaderUnits + 1;
  // For a device name of 6 units the device starts at 9 and the output at 9 + 6 + 1 = 16.
  names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + settings.device.size() + 1);
  std::memcpy(text, &names, sizeof names);
  std::copy(settings.device.begin(), settings.device.end(), text + names.wDeviceOffset);
  std::copy(output.begin(), output.end(), text + names.wOutputOffset);
  GlobalUnlock(block);
  return block;
}

// The caller's device mode with the page settings in it, driver bytes
// kept; a new one when there was none.
HGLOBAL WriteMode(HGLOBAL previous, const PrinterSettings& settings) {
  // Starts as a zeroed DEVMODEW and is replaced by the whole old block, with any bytes after the
  // structure, when that block is large enough.
  std::vector<BYTE> bytes(sizeof(DEVMODEW), 0);
  if (const auto* old = static_cast<const BYTE*>(GlobalLock(previous))) {
    if (GlobalSize(previous) >= sizeof(DEVMODEW)) bytes.assign(old, old + GlobalSize(previous));
    GlobalUnlock(previous);
  }
  DEVMODEW mode;
  std::memcpy(&mode, bytes.data(), sizeof mode);
  mode.dmSize = sizeof(DEVMODEW);
  // One unit is kept back for the terminator; a longer name is cut in the device mode but stays
  // whole in the block from WriteNames.
  const size_t units = std::min<size_t>(settings.device.size(), CCHDEVICENAME - 1);
  std::fill(std::begin(mode.dmDeviceName), std::end(mode.dmDeviceName), u'\0');
  std::copy_n(settings.device.begin(), units, mode.dmDeviceName);
  // Added to the flags already there, so other fields the caller had set stay valid.
  mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
  mode.dmOrientation = settings.orientation;
  mode.dmPaperSize = settings.paper;
  mode.dmCopies = settings.copies;
  std::memcpy(bytes.data(), &mode, sizeof mode);
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  if (void* out = GlobalLock(block)) {
    std::memcpy(out, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace

// The queues in sorted order, then the PDF destination, which is added after the sort to stay
// last. Without any queue the list still has that one entry.
std::vector<std::u16string> PrintDestinations() {
  cups_dest_t* dests = nullptr;
  const int count = ListDests(&dests);
  std::vector<std::u16string> names;
  // Entries with an instance are saved option sets of a queue that has its own entry, so listing
  // them would repeat its name.
  for (int i = 0; i < count; ++i)
    if (!dests[i].instance) names.push_back(Utf8ToUtf16(dests[i].name));
  cupsFreeDests(count, dests);
  std::sort(names.begin(), names.end());
  names.push_back(kPdfDestination);
  return names;
}

// Runs the chooser on the request's two blocks and, on OK, replaces both with new ones that pass
// to the caller. Cancelling returns FALSE and leaves the request and its handles untouched.
BOOL PrintSetupDialog(PRINTDLGW& request) {
  if (!wxThread::IsMain()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  wxWindow* owner = ToolkitWindowOf(request.hwndOwner);
  if (owner) owner = wxGetTopLevelParent(owner);
  PrinterSettings settings = ReadNames(request.hDevNames);
  if (settings.device.empty()) settings.device = CupsDefault();
  ReadPage(request.hDevMode, settings);
  PrintChooser dialog(owner, PrintDestinations(), settings);
  if (owner) dialog.CentreOnParent();
  if (dialog.ShowModal() != wxID_OK) return FALSE;
  const PrinterSettings chosen = dialog.Chosen();
  // Has to come before the old blocks are freed, since WriteMode copies the old device mode.
  HGLOBAL mode = WriteMode(request.hDevMode, chosen);
  if (request.hDevNames) GlobalFree(request.hDevNames);
  if (request.hDevMode) GlobalFree(request.hDevMode);
  request.hDevNames = WriteNames(chosen);
  request.hDevMode = mode;
  return TRUE;
}

}  // namespace ql::gui
