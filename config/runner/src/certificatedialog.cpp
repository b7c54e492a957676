#include "cfgrunner/certificatedialog.h"

#include <algorithm>
#include <array>

#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"
#include "platform/filedialogs.h"
#include "platform/files.h"
#include "platform/net/certstore.h"

namespace ql::cfg {
namespace {

using namespace certificatedlg;

constexpr char16_t kHelpTopic[] = u"ssl_certificate";
// The rows of the store-type list, whose index is the store type.
constexpr std::u16string_view kStoreTypes[] = {u"(none)", u"Certificate store", u"PEM", u"DER", u"PKCS12"};
// Filter texts this long or longer are not used.
constexpr size_t kFilterUnits = 400;
constexpr size_t kFileUnits = 260;

int32_t SelectedStoreType(HWND dialog) {
  return static_cast<int32_t>(SendDlgItemMessageW(dialog, kStoreType, CB_GETCURSEL, 0, 0));
}

void AddComboText(HWND dialog, int id, std::u16string_view text) {
  const std::u16string item(text);
  SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

bool Modified(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, EM_GETMODIFY, 0, 0) != 0; }
void ClearModified(HWND dialog, int id) { SendDlgItemMessageW(dialog, id, EM_SETMODIFY, FALSE, 0); }

void UpdateStoreTypeControls(CertDialogState& state, HWND dialog) {
  const int32_t type = state.property->storeType;
  const bool system = type == kCertStoreSystem;
  for (const int id : {kStoreLabel, kStore}) ShowDlgItem(dialog, id, system);
  for (const int id : {kFileLabel, kFile, kBrowse}) ShowDlgItem(dialog, id, !system);
  for (const int id : {kFile, kPassword, kCertificate, kBrowse}) EnableDlgItem(dialog, id, type != kCertStoreNone);
}

// Types 0 and 1 list the user's stores (for type 0 the list stays hidden);
// files have no store list. The store kept is selected by a prefix match
// from the second row round to the first, else the first store is; the
// store selected is the one whose certificates are listed.
void ListCertificateStores(CertDialogState& state, HWND dialog) {
  const int32_t type = state.property->storeType;
  if (type != kCertStoreNone && type != kCertStoreSystem) return;
  state.certificates.ListStores();
  const std::vector<std::u16string>& stores = state.certificates.Stores();
  SendDlgItemMessageW(dialog, kStore, CB_RESETCONTENT, 0, 0);
  for (const std::u16string& store : stores) AddComboText(dialog, kStore, store);
  LRESULT row = SendDlgItemMessageW(dialog, kStore, CB_SELECTSTRING, 0,
                                    reinterpret_cast<LPARAM>(state.systemStoreName.c_str()));
  if (row == CB_ERR) row = SendDlgItemMessageW(dialog, kStore, CB_SETCURSEL, 0, 0);
  if (row >= 0 && static_cast<size_t>(row) < stores.size()) state.systemStoreName = stores[static_cast<size_t>(row)];
}

// The certificates of the store or file; the property's subject selects
// its entry (the later of equal ones), else the first entry becomes the
// subject. An empty listing leaves the subject as it was.
void ListCertificates(CertDialogState& state, HWND dialog) {
  TSslCertificateProperty& property = *state.property;
  const std::u16string& store = property.storeType == kCertStoreSystem ? state.systemStoreName : state.fileName;
  state.certificates.ListCertificates(property.storeType, store, property.storePassword);
  state.listed.clear();
  for (const std::u16string& subject : state.certificates.Subjects())
    state.listed.push_back({subject, CertCommonName(subject)});
  SendDlgItemMessageW(dialog, kCertificate, CB_RESETCONTENT, 0, 0);
  LRESULT selected = CB_ERR;
  for (size_t row = 0; row < state.listed.size(); ++row) {
    AddComboText(dialog, kCertificate, state.listed[row].commonName);
    if (state.listed[row].subject == property.subject) selected = static_cast<LRESULT>(row);
  }
  if (selected == CB_ERR && !state.listed.empty()) {
    property.subject = state.listed.front().subject;
    selected = 0;
  }
  SendDlgItemMessageW(dialog, kCertificate, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void InitCertificateDialog(CertDialogState& state, HWND dialog) {
  SendDlgItemMessageW(dialog, kStoreType, CB_RESETCONTENT, 0, 0);
  for (const std::u16string_view type : kStoreTypes) AddComboText(dialog, kStoreType, type);
  SendDlgItemMessageW(dialog, kStoreType, CB_SETCURSEL, static_cast<WPARAM>(state.property->storeType), 0);
  UpdateStoreTypeControls(state, dialog);
  ListCertificateStores(state, dialog);
  ListCertificates(state, dialog);
  SetDlgItemString(dialog, kFile, state.fileName);
  SetDlgItemString(dialog, kPassword, state.property->storePassword);
}

void OnStoreTypeChange(CertDialogState& state, HWND dialog) {
  state.property->storeType = SelectedStoreType(dialog);
  UpdateStoreTypeControls(state, dialog);
  ListCertificateStores(state, dialog);
  ListCertificates(state, dialog);
}

void OnStoreChange(CertDialogState& state, HWND dialog) {
  state.systemStoreName = GetDlgItemString(dialog, kStore);
  ListCertificates(state, dialog);
}

void OnCertFileChange(CertDialogState& state, HWND dialog) {
  if (!Modified(dialog, kFile)) return;
  state.fileName = GetDlgItemString(dialog, kFile);
  ClearModified(dialog, kFile);
  ListCertificates(state, dialog);
}

void OnCertPasswordChange(CertDialogState& state, HWND dialog) {
  if (!Modified(dialog, kPassword)) return;
  ClearModified(dialog, kPassword);
  state.property->storePassword = GetDlgItemString(dialog, kPassword);
  if (state.property->storeType != kCertStoreSystem) ListCertificates(state, dialog);
}

void OnCertificateChange(CertDialogState& state, HWND dialog) {
  const LRESULT row = SendDlgItemMessageW(dialog, kCertificate, CB_GETCURSEL, 0, 0);
  const bool listed = row >= 0 && static_cast<size_t>(row) < state.listed.size();
  state.property->subject = listed ? state.listed[static_cast<size_t>(row)].subject : std::u16string();
}

std::u16string FileFilter() {
  std::u16string filter = Translate(u"run_cpp_2486", u"All files  (*.*)|*.*||");
  if (filter.size() >= kFilterUnits) return {};
  std::replace(filter.begin(), filter.end(), u'|', u'\0');
  return filter;
}

void BrowseCertificateFile(CertDialogState& state, HWND dialog) {
  const std::u16string filter = FileFilter();
  const std::u16string title = Translate(u"sslcertdlg_cpp_203", u"Select a certificate file");
  std::array<char16_t, kFileUnits> file{};
  std::copy_n(state.fileName.begin(), std::min(state.fileName.size(), kFileUnits - 1), file.begin());
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = dialog;
  request.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  request.nFilterIndex = 1;
  request.lpstrFile = file.data();
  request.nMaxFile = kFileUnits;
  request.lpstrTitle = title.c_str();
  request.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!GetOpenFileNameW(&request)) return;
  state.fileName = file.data();
  SetDlgItemString(dialog, kFile, state.fileName);
  ClearModified(dialog, kFile);
  ListCertificates(state, dialog);
}

void ValidateCertificateDialog(CertDialogState& state, HWND dialog) {
  TSslCertificateProperty& property = *state.property;
  property.storeType = SelectedStoreType(dialog);
  property.store = GetDlgItemString(dialog, property.storeType == kCertStoreSystem ? kStore : kFile);
  property.storePassword = GetDlgItemString(dialog, kPassword);
  if (property.subject.empty() && property.storeType != kCertStoreNone &&
      MessageBoxW(dialog, u"No certificate has been selected. Are you sure?", u"Quillon4",
                  MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  EndDialog(dialog, IDOK);
}

constexpr DialogTextKey kTexts[] = {
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
    {kStoreTypeLabel, u"IDC_STATIC_98"},
    {kStoreLabel, u"IDC_SSL_STORE_PROMPT"},
    {kBrowse, u"IDC_BROWSE"},
    {kFileLabel, u"IDC_SSL_FILE_PROMPT"},
    {kPasswordLabel, u"IDC_STATIC_99"},
    {kCertificateLabel, u"IDC_STATIC_100"},
};

using Command = DialogCommand<CertDialogState>;
constexpr Command kCommands[] = {
    {kStoreType, CBN_SELCHANGE, &OnStoreTypeChange},
    {kStore, CBN_SELCHANGE, &OnStoreChange},
    {kFile, EN_KILLFOCUS, &OnCertFileChange},
    {kPassword, EN_KILLFOCUS, &OnCertPasswordChange},
    {kCertificate, CBN_SELCHANGE, &OnCertificateChange},
    {kBrowse, BN_CLICKED, &BrowseCertificateFile},
    {IDHELP, BN_CLICKED, [](CertDialogState& state, HWND) { ShowHelpTopic(*state.runner, kHelpTopic); }},
    {IDOK, kAnyNotification, &ValidateCertificateDialog},
    {IDCANCEL, kAnyNotification, [](CertDialogState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
};

INT_PTR CertificateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    CertDialogState& state = KeepDialogState<CertDialogState>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_SSL_CERTIFICATE", kTexts);
    InitCertificateDialog(state, dialog);
    return TRUE;
  }
  CertDialogState* state = DialogStateOf<CertDialogState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  RunDialogCommand<CertDialogState>(kCommands, *state, dialog, wParam);
  return 0;
}

}  // namespace

std::u16string CertCommonName(std::u16string_view subject) {
  const size_t start = subject.find(u"CN=");
  if (start == std::u16string_view::npos) return std::u16string(subject);
  const std::u16string_view name = subject.substr(start + 3);
  return std::u16string(name.substr(0, name.find(u',')));
}

void MyCertMgr::ListStores() {
  stores_.clear();
  std::vector<std::u16string> stores;
  net::ListCertificateStores(stores);
  for (const std::u16string& store : stores) OnStoreListed(store);
}

void MyCertMgr::ListCertificates(int32_t storeType, std::u16string_view store, std::u16string_view password) {
  subjects_.clear();
  std::vector<net::CertificateInfo> certificates;
  if (storeType == kCertStoreSystem) {
    net::ListCertificates(store, certificates, password);
  } else if (storeType >= kCertStorePem && storeType <= kCertStoreP12) {
    const std::u16string path(store);
    net::ReadCertificates(FileSystemPath(path.c_str()), certificates, password);
  }
  for (const net::CertificateInfo& certificate : certificates) OnCertificateListed(certificate.subject);
}

int MyCertMgr::OnCertificateListed(const std::u16string& subject) {
  subjects_.push_back(subject);
  return 0;
}

int MyCertMgr::OnStoreListed(const std::u16string& store) {
  stores_.push_back(store);
  return 0;
}

CertDialogState::CertDialogState(TSslCertificateProperty& edited, TConfigRunner* configRunner)
    : property(&edited), runner(configRunner) {
  (edited.storeType == kCertStoreSystem ? systemStoreName : fileName) = edited.store;
}

INT_PTR RunCertificateDialog(HWND parent, CertDialogState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kCertificateDialogId), parent, &CertificateDlgProc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
