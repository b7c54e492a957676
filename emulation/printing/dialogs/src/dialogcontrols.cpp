/*
 * Gives the three dialogs one way to move text and selections between wx controls and the models:
 * UTF-16 text passes through UTF-8, and a list selection becomes an optional index. The dialogs
 * create their controls with empty labels, so SetDialogTexts has to run after the controls exist.
 */
#include "printdialogs/dialogcontrols.h"

#include <wx/button.h>

#include "text/utf16.h"

namespace ql::printing {

wxString WxText(std::u16string_view text) { return wxString::FromUTF8(Utf16ToUtf8(text)); }

std::u16string FromWxText(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return Utf8ToUtf16(std::string_view(utf8.data(), utf8.length()));
}

void SetDialogTexts(wxDialog& dialog, PrinterModule module, DialogTemplate dialogTemplate,
                    const TranslateFn& translate) {
  dialog.SetTitle(WxText(Translated(module, CaptionText(module, dialogTemplate), translate)));
  for (const ControlText& text : ControlTexts(dialogTemplate)) {
    // An id for which the dialog has no control is skipped.
    if (wxWindow* control = dialog.FindWindow(text.id)) control->SetLabel(WxText(Translated(module, text, translate)));
  }
}

void FillList(wxChoice& list, const ListEntries& entries, Selection selected) {
  wxArrayString items;
  items.reserve(entries.size());
  for (const std::string& entry : entries) items.push_back(wxString::FromUTF8(entry));
  list.Set(items);
  ShowSelection(list, selected);
}

void ShowSelection(wxChoice& list, Selection selected) {
  // An index beyond the list, say 5 in a list of 3 entries, shows no selection instead of reaching
  // wx as an invalid position.
  list.SetSelection(selected && *selected < list.GetCount() ? static_cast<int>(*selected) : wxNOT_FOUND);
}

Selection SelectedEntry(const wxChoice& list) {
  const int selection = list.GetSelection();
  if (selection == wxNOT_FOUND) return std::nullopt;
  return static_cast<size_t>(selection);
}

void FinishButtonRow(wxDialog& dialog, wxBoxSizer* buttons, wxBoxSizer* outer, int gap) {
  auto* ok = new wxButton(&dialog, IDOK, wxString());
  ok->SetDefault();
  buttons->Add(ok, 0, wxLEFT, gap);
  buttons->Add(new wxButton(&dialog, IDCANCEL, wxString()), 0, wxLEFT, gap);
  buttons->Add(new wxButton(&dialog, kHelpButtonId, wxString()), 0, wxLEFT, gap);
  outer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
  dialog.SetSizer(outer);
  // IDOK and IDCANCEL are not wx's own wxID_OK and wxID_CANCEL, so wx has to be told which buttons
  // Return and Escape stand for.
  dialog.SetEscapeId(IDCANCEL);
  dialog.SetAffirmativeId(IDOK);
}

}  // namespace ql::printing
