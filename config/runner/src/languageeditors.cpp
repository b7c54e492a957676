// The value editors of the emulation's character maps: the languages of
// "LanguageName", added and deleted through the host, and the character
// sets of a language, fetched from the host and edited.
#include "cfgrunner/charmapexchange.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/editorcontrols.h"
#include "cfgrunner/elementdialogs.h"
#include "cfgrunner/elementeditors.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

// The commands for languages act on the element of this name, and EditCharacterSet takes the
// current language from its value.
constexpr char16_t kLanguageElement[] = u"LanguageName";

// Null when nothing is selected or when the selected element is another one, which makes the add
// and delete commands do nothing.
TConfigElement* SelectedLanguage(TConfigForm& form) {
  TConfigElement* element = form.SelectedElement;
  return element && element->Name == kLanguageElement ? element : nullptr;
}

void Warn(HWND dialog, const std::u16string& text, const std::u16string& caption, UINT icon) {
  MessageBoxW(dialog, text.c_str(), caption.c_str(), icon);
}

std::u16string ErrorCaption() { return Translate(u"run_cpp_2586", u"Error"); }

// Refills the combo box from the element's strings and selects a row, keeping the element's value
// in step. A negative position, such as CB_ERR, or an empty list clears the value.
void SelectLanguageAt(HWND dialog, TConfigForm& form, TConfigElement& element, LRESULT position) {
  FillComboItems(dialog, element.Strings);
  if (position < 0 || element.Strings.empty()) {
    element.Value.clear();
  } else {
    // After the last of three languages is deleted, position 2 is cut to 1, so the new last row is
    // selected.
    position = std::min<LRESULT>(position, static_cast<LRESULT>(element.Strings.size()) - 1);
    SendDlgItemMessageW(dialog, kIdValueCombo, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    element.Value = element.Strings[static_cast<size_t>(position)];
  }
  UpdateSelectedElementText(dialog, form);
}

bool AnyMapModified(const TConfigRunner& runner) {
  for (const CharMapRecord& record : runner.CharacterMaps)
    if (record.Modified) return true;
  return false;
}

}  // namespace

ElementDialogs& CurrentElementDialogs() {
  // Shared by the whole process. The editors below test an entry before they call it, as it may be
  // unset.
  static ElementDialogs dialogs;
  return dialogs;
}

// Asks first, then has the host delete the language, and changes the element's own lists only
// after the host has answered 0.
void DeleteLanguage(HWND dialog, TConfigForm& form) {
  TConfigElement* element = SelectedLanguage(form);
  if (!element || element->Value.empty()) return;
  // A copy, because SelectLanguageAt overwrites the element's value later on.
  const std::u16string language = element->Value;
  const std::u16string question = Translate(u"run_cpp_2785", u"Delete language ") + language + u"?";
  const std::u16string caption = Translate(u"run_cpp_2786", u"Confirm Delete language");
  // MB_DEFBUTTON2 makes Cancel the default, so Enter alone deletes nothing.
  if (MessageBoxW(dialog, question.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK)
    return;
  // The message takes a pointer to data that is not const, so it gets a copy of its own.
  std::u16string name = language;
  if (form.Runner->SendLinkMessage(LR_DELETE_LANGUAGE, 0, name.data()) != 0) return;
  // Read before the combo box is refilled, which drops its selection.
  const LRESULT position = SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETCURSEL, 0, 0);
  for (size_t i = 0; i < element->Strings.size(); ++i) {
    if (element->Strings[i] != language) continue;
    element->Strings.erase(element->Strings.begin() + static_cast<ptrdiff_t>(i));
    // Values runs parallel to Strings but may be shorter or empty, hence the separate check of the
    // index.
    if (i < element->Values.size()) element->Values.erase(element->Values.begin() + static_cast<ptrdiff_t>(i));
    break;
  }
  SelectLanguageAt(dialog, form, *element, position);
}

void AddLanguage(HWND dialog, TConfigForm& form) {
  TConfigElement* element = SelectedLanguage(form);
  TConfigRunner& runner = *form.Runner;
  if (!element || !CurrentElementDialogs().newLanguage) return;
  // Yes saves the modified maps, No goes on without saving, and Cancel gives up the new language.
  if (AnyMapModified(runner)) {
    const std::u16string question =
        Translate(u"run_cpp_2735",
                  u"Some character maps have been modified. These should be saved before creating a new language.\n") +
        Translate(u"run_cpp_2736", u"Save character maps now?");
    const int answer = MessageBoxW(dialog, question.c_str(), u"Quillon", MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) SaveModifiedCharMaps(runner);
  }
  NewLanguageState state;
  state.runner = &runner;
  // The dialog gets a copy of the names, so the element changes only once the host has added the
  // language.
  state.languages = element->Strings;
  state.baseLanguage = element->Value;
  if (CurrentElementDialogs().newLanguage(dialog, state) != IDOK) return;
  // The request points into the strings of state, which must stay alive and unchanged until the
  // message has been answered.
  AddLanguageRequest request;
  request.name = state.newLanguage.c_str();
  request.copyOf = state.baseLanguage.c_str();
  if (runner.SendLinkMessage(LR_ADD_LANGUAGE, 0, &request) != 0) {
    Warn(dialog, Translate(u"run_cpp_2761", u"Could not add language"), Translate(u"run_cpp_2762", u"Title"),
         MB_ICONERROR);
    return;
  }
  element->Strings.push_back(state.newLanguage);
  // An element without separate values stays without them; otherwise both lists grow together and
  // keep their indexes matched.
  if (!element->Values.empty()) element->Values.push_back(state.newLanguage);
  SelectLanguageAt(dialog, form, *element, static_cast<LRESULT>(element->Strings.size()) - 1);
}

// Needs a selected element of the character set type and a chosen language. The map is looked up
// by emulation, character set and language together.
void EditCharacterSet(HWND dialog, TConfigForm& form) {
  TConfigElement* element = form.SelectedElement;
  TConfigRunner& runner = *form.Runner;
  if (!element || element->Type != kElementCharset) return;
  const TConfigElement* language = runner.FindElement(kLanguageElement);
  if (!language || language->Value.empty()) {
    Warn(dialog, Translate(u"run_cpp_2921", u"Could not edit character set\nNo language selected"), ErrorCaption(),
         MB_ICONWARNING);
    return;
  }
  const std::u16string emulation = QueryEmulationName(runner);
  CharMapRecord* map = FindOrFetchCharMap(runner, emulation, element->Value, language->Value);
  if (!map) {
    Warn(dialog, Translate(u"run_cpp_2942", u"Could not get the character set from the Quillon kernel"),
         ErrorCaption(), MB_ICONWARNING);
    return;
  }
  // The dialog receives the record itself by reference, so its edits land in that record.
  if (CurrentElementDialogs().characterSet) CurrentElementDialogs().characterSet(dialog, runner, *map);
}

}  // namespace ql::cfg
