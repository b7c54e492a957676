// The session panel's script commands: cancelling running scripts and
// saving a macro recording as a script of the list.
#include <vector>

#include "desktop/dialogs/cancelscriptsdialog.h"
#include "desktop/dialogs/editscriptitem.h"
#include "desktop/sessionpanel.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"

namespace ql::desktop {
namespace {

// Records the kernel fills at the first call, and those added to the count
// it reported when that was too few.
constexpr size_t kFirstScriptRecords = 200;
constexpr size_t kSpareScriptRecords = 10;

std::vector<ActiveScriptRecordW> ScriptRecords(size_t count) {
  std::vector<ActiveScriptRecordW> records(count);
  for (ActiveScriptRecordW& record : records) record.Size = sizeof record;
  return records;
}

}  // namespace

void TSessionPanel::CancelScripts() {
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  std::vector<ActiveScriptRecordW> records = ScriptRecords(kFirstScriptRecords);
  uint64_t count = 0;
  const auto list = [&]() -> int32_t {
    if (!kernel.GetActiveScriptsW) return kKernelFunctionUnbound;
    if (session == 0) return kNoSession;
    return kernel.GetActiveScriptsW(session, records.data(), records.size(), &count);
  };
  int32_t result = list();
  if (result == TE_BUFFTOOSMALL) {
    records = ScriptRecords(static_cast<size_t>(count) + kSpareScriptRecords);
    result = list();
  }
  if (result != 0 || count < 2) {
    if (kernel.CancelScript && session != 0) kernel.CancelScript(session, 0);
    return;
  }
  records.resize(static_cast<size_t>(count));
  TCancelScriptsDlg dialog(this, records);
  if (dialog.ShowModal() != kCancelScriptsButtonId) return;
  if (!kernel.CancelScript) return;
  for (const uint64_t handle : dialog.Selected) kernel.CancelScript(session, handle);
}

void TSessionPanel::EndMacroRecording(TScriptList& scripts) {
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  if (kernel.StopMacroRecording && session != 0) kernel.StopMacroRecording(session);
  states_.macroRecording = false;
  UpdateCaption();
  // The recorder writes the system's own commands unless the name asks
  // for the VBA engine's.
  TScriptItem item{u"", u".cvl", false, false};
  TEditScriptItem editor(this, &item, TEditScriptItem::kNewEntry, scripts);
  if (editor.ShowModal() != wxID_OK) return;
  item.FileName = AddDefaultExtension(item.FileName, u".cvl");
  const std::u16string path = scripts.GetFullPath(item.FileName, item.Public);
  if (!kernel.SaveMacroRecordingW || session == 0) return;
  if (kernel.SaveMacroRecordingW(session, path.c_str()) != 0) return;
  scripts.Add(item);
  scripts.Save(this);
}

}  // namespace ql::desktop
