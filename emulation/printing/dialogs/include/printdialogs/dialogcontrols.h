// What the three printer configuration dialogs share: their texts from the
// translation keys, the conversion of texts to and from the toolkit, and
// drop-down lists filled from a model's entries.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/string.h>

#include <string>
#include <string_view>

#include "printing/configdialogmodel.h"
#include "platform/guiwindows.h"
#include "printing/configdialogtexts.h"

namespace ql::printing {

wxString WxText(std::u16string_view text);
std::u16string FromWxText(const wxString& text);

// The caption and every control's text of the template, translated.
void SetDialogTexts(wxDialog& dialog, PrinterModule module, DialogTemplate dialogTemplate,
                    const TranslateFn& translate);

// A drop-down list of the entries, showing the selection (none: no entry).
void FillList(wxChoice& list, const ListEntries& entries, Selection selected);
void ShowSelection(wxChoice& list, Selection selected);
// The list's selected entry, or none.
Selection SelectedEntry(const wxChoice& list);

// The templates' Help button, beside IDOK and IDCANCEL; it has nothing
// to show.
inline constexpr int kHelpButtonId = 9;

// Ends a dialog's button row with OK (the default), Cancel and Help, adds
// the row at the bottom of the outer sizer and makes it the dialog's
// sizer, Escape answering Cancel and Return OK.
void FinishButtonRow(wxDialog& dialog, wxBoxSizer* buttons, wxBoxSizer* outer, int gap);

}  // namespace ql::printing
