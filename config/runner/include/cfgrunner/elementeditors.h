// The editor area of the default form: the controls that suit the selected
// element's type, filled with its value, and the edits that write the
// value back at once and repeat it in the element's node. Texts, paths,
// folders and numbers are edited in the edit field, switches with the
// check box, choices, character codes and key files in the combo box;
// colours, fonts, printers, files, macros, languages, character sets,
// colour maps, certificates and key files have choosers of their own.
#pragma once

#include <string>

#include "cfgrunner/configform.h"
#include "platform/dialogs.h"

namespace ql {
class TPrinterProperty;
}  // namespace ql

namespace ql::cfg {

// The property dialog's private messages: show the form's validation
// message; give the window in lParam the focus.
inline constexpr UINT kShowValidationMessage = WM_USER + 141;
inline constexpr UINT kFocusEditor = WM_USER + 142;

// TVN_SELCHANGED: the form keeps the new node, its record and element;
// the editor of the element's type shows, filled, and takes the focus
// unless the selection came from the keyboard.
void ShowElementEditor(HWND dialog, TConfigForm& form, const NMTREEVIEWW& change);
// The node's text after a change of the element's value.
void UpdateElementTreeText(HWND dialog, const TConfigElement& element, HTREEITEM node);
// The selected node's text after its element's value changed.
void UpdateSelectedElementText(HWND dialog, const TConfigForm& form);

// The commands of the editor controls; each works on the selected element
// and does nothing without one.
// EN_CHANGE of the edit field, BN_CLICKED of the check box, CBN_SELCHANGE
// of the combo box: the selected element's value becomes what they show.
void OnEditChanged(HWND dialog, TConfigForm& form);
void OnCheckClicked(HWND dialog, TConfigForm& form);
void OnComboChanged(HWND dialog, TConfigForm& form);
// The file chooser of a path, the macro assistant of a text.
void BrowseForFile(HWND dialog, TConfigForm& form);
void RunAssistForElement(HWND dialog, TConfigForm& form);
// The colour, font and printer choosers; the default printer.
void ChooseElementColour(HWND dialog, TConfigForm& form);
void ChooseElementFont(HWND dialog, TConfigForm& form);
void ChoosePrinter(HWND dialog, TConfigForm& form);
void UseDefaultPrinter(HWND dialog, TConfigForm& form);
// "Edit..." of a character set, a colour map or a certificate, by type.
void EditSpecialElement(HWND dialog, TConfigForm& form);
void EditCharacterSet(HWND dialog, TConfigForm& form);
void EditTandemColourMap(HWND dialog, TConfigForm& form);
void Edit5250ColourMap(HWND dialog, TConfigForm& form);
void EditSslCertificate(HWND dialog, TConfigForm& form);
// The character-map languages of "LanguageName".
void AddLanguage(HWND dialog, TConfigForm& form);
void DeleteLanguage(HWND dialog, TConfigForm& form);
// An SSH key file copied into the key folder and chosen.
void ImportSshKeyFile(HWND dialog, TConfigForm& form);

// The print set-up dialog on the property: true with the chosen printer
// and page settings in it, false when cancelled.
bool RunPrintSetup(HWND owner, TPrinterProperty& printer);
// The branch of a run for the module type "Printer": the print set-up
// dialog alone on the description's "Printer" value; 0 with the result
// document in the output, 2 cancelled, 160 it does not fit.
int32_t RunPrinterConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize);

}  // namespace ql::cfg
