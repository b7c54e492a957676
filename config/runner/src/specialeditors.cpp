// The value editors with dialogs of their own: the emulation colour maps,
// the client certificate, and the SSH key files of the host's key folder.
#include <filesystem>
#include <system_error>
#include <vector>

#include "cfgrunner/certificatedialog.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/editorcontrols.h"
#include "cfgrunner/elementdialogs.h"
#include "cfgrunner/elementeditors.h"
#include "cfgrunner/texts.h"
#include "framework/fileio.h"
#include "framework/paths.h"
#include "framework/propertyvaluecertificate.h"
#include "framework/textreader.h"
#include "platform/filedialogs.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// Counted in UTF-16 units, not bytes, as nMaxFile expects.
constexpr size_t kPathUnits = 4096;
// The names tried beside a key file of the same name: "id (2)" to
// "id (1000)".
constexpr int kFirstCopyNumber = 2;
constexpr int kLastCopyNumber = 1000;

// Together with ValueText this turns an element's text into a typed copy and back. The editors
// change the copy and store its text after OK, so Cancel leaves the element as it was.
template <typename Value>
Value ReadValue(const std::u16string& text) {
  Value value;
  TextReader in(text);
  value.ReadText(in);
  return value;
}

template <typename Value>
std::u16string ValueText(const Value& value) {
  std::u16string text;
  value.WriteText(text);
  return text;
}

// Each editor checks its element through this, so a call with nothing selected, or with an element
// of another type, does nothing.
TConfigElement* Selected(TConfigForm& form, int32_t type) {
  TConfigElement* element = form.SelectedElement;
  return element && element->Type == type ? element : nullptr;
}

// Needs a selected element, which the callers have already checked through Selected. The value is
// stored before the dialog's text for it is refreshed.
void SetValue(HWND dialog, TConfigForm& form, std::u16string value) {
  form.SelectedElement->Value = std::move(value);
  UpdateSelectedElementText(dialog, form);
}

// The key folder made for the user alone; a folder that is there keeps its
// mode.
bool MakeKeyFolder(const std::u16string& folder) {
  const std::filesystem::path path(Utf16ToUtf8(folder));
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  // Missing parent folders are made as well, but the mode set below goes to the last folder alone.
  if (!std::filesystem::create_directories(path, error)) return false;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
  return !error;
}

// A private key's copy, readable by the user alone: the SSH layer refuses
// a key that others can read.
bool CopyKeyFile(const std::u16string& from, const std::u16string& to) {
  if (CopyFileNoOverwrite(from.c_str(), to.c_str()) != 0) return false;
  std::error_code error;
  // The given permissions replace the whole mode, so the copy ends as 0600 whatever the source
  // file had.
  std::filesystem::permissions(std::filesystem::path(Utf16ToUtf8(to)),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
  return !error;
}

// The name the key takes in the folder: its own, or the first "name (n)"
// whose file is not there yet; its own when the chosen file is the one in
// the folder.
std::u16string FreeKeyName(const std::u16string& chosen, const std::u16string& folder, const std::u16string& name) {
  // The folder must end in a slash, since the name is simply appended. The number follows the
  // whole name, extension included: with "id.pem" and "id.pem (2)" there, the result is "id.pem
  // (3)".
  const std::u16string target = folder + name;
  if (chosen == target || !FileExistsW(target.c_str())) return name;
  for (int number = kFirstCopyNumber; number <= kLastCopyNumber; ++number) {
    std::u16string numbered = Format(u"%s (%d)", name, number);
    if (!FileExistsW((folder + numbered).c_str())) return numbered;
  }
  // With every number taken the plain name goes back, and the copy that does not overwrite then
  // fails, which the caller reports.
  return name;
}

}  // namespace

void EditSpecialElement(HWND dialog, TConfigForm& form) {
  struct SpecialEditor {
    int32_t type;
    void (*edit)(HWND dialog, TConfigForm& form);
  };
  // The element type picks the editor; a type that is not in this table opens nothing. SSH key
  // files are not in it and go through ImportSshKeyFile.
  static constexpr SpecialEditor kEditors[] = {
      {kElementCharset, &EditCharacterSet},
      {kElementTandemColours, &EditTandemColourMap},
      {kElement5250Colours, &Edit5250ColourMap},
      {kElementSslCertificate, &EditSslCertificate},
  };
  if (!form.SelectedElement) return;
  for (const SpecialEditor& editor : kEditors)
    if (editor.type == form.SelectedElement->Type) editor.edit(dialog, form);
}

void EditTandemColourMap(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementTandemColours);
  // The colour dialogs are reached through function pointers that may be unset, and then the
  // element cannot be edited.
  if (!element || !CurrentElementDialogs().tandemColours) return;
  TColourTable table = ReadValue<TColourTable>(element->Value);
  TConfigElement* disable = form.Runner->FindElement(u"ColourMappingDisable");
  // The disable flag lives in an element of its own. Without that element the dialog starts with
  // false and its answer is dropped.
  bool disableMapping = disable && ParseInt64(disable->Value) != 0;
  if (CurrentElementDialogs().tandemColours(dialog, *form.Runner, table, disableMapping) != IDOK) return;
  SetValue(dialog, form, ValueText(table));
  if (disable) disable->Value = disableMapping ? u"1" : u"0";
}

void Edit5250ColourMap(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElement5250Colours);
  if (!element || !CurrentElementDialogs().colours5250) return;
  T5250ColourMap map = ReadValue<T5250ColourMap>(element->Value);
  const TConfigElement* mode = form.Runner->FindElement(u"IBM 5250 Mode");
  // A configuration without the mode element gives the dialog model 0.
  const int32_t model = mode ? ParseInt32(mode->Value) : 0;
  if (CurrentElementDialogs().colours5250(dialog, *form.Runner, map, model) != IDOK) return;
  SetValue(dialog, form, ValueText(map));
}

void EditSslCertificate(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementSslCertificate);
  if (!element) return;
  TSslCertificateProperty certificate = ReadValue<TSslCertificateProperty>(element->Value);
  CertDialogState state(certificate, form.Runner);
  if (RunCertificateDialog(dialog, state) != IDOK) return;
  SetValue(dialog, form, ValueText(certificate));
}

void ImportSshKeyFile(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementSshAuthFile);
  if (!element) return;
  // The zero fill matters: the file dialog reads this buffer as the initial file name, so it has
  // to start as an empty string.
  std::vector<char16_t> path(kPathUnits, u'\0');
  const std::u16string title = Translate(u"run_cpp_2548", u"Select an SSH key file");
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = dialog;
  request.lpstrFile = path.data();
  request.nMaxFile = static_cast<DWORD>(path.size());
  request.lpstrTitle = title.c_str();
  request.Flags = OFN_FILEMUSTEXIST;
  if (!GetOpenFileNameW(&request)) return;
  const std::u16string chosen(path.data());
  TKeyFiles& keys = form.Runner->KeyFiles;
  const std::u16string folder = AddTrailingSlash(keys.Folder);
  const std::u16string name = FreeKeyName(chosen, folder, ExtractFileName(chosen));
  const std::u16string target = folder + name;
  // A file picked from the key folder itself is used where it is, with its mode untouched.
  // Otherwise the folder must exist before the copy, and a failure of either step returns before
  // the list or the element changes.
  if (chosen != target && !(MakeKeyFolder(folder) && CopyKeyFile(chosen, target))) {
    const std::u16string message = Translate(u"run_cpp_2548", u"Could not create \"") + target + u"\"";
    const std::u16string caption = Translate(u"run_cpp_2548", u"Error");
    MessageBoxW(dialog, message.c_str(), caption.c_str(), MB_ICONERROR);
    return;
  }
  // The folder is read again after the copy so that the new name is among the combo box items
  // before it is selected. The element stores the bare name, not the path.
  keys.Names = ListKeyFiles(keys.Folder);
  FillComboItems(dialog, keys.Names);
  SelectComboText(dialog, name);
  SetValue(dialog, form, name);
}

}  // namespace ql::cfg
