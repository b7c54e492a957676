// qln4gui.so's sessions: GUI sessions, on the thread that runs wx.
#include "manager/kernelsession.h"

#include <wx/app.h>
#include <wx/thread.h>

#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "guifonts/defaultglobalini.h"
#include "platformgui/attach.h"
#include "runtime/tracegroups.h"

namespace ql {

std::unique_ptr<TSession> MakeKernelSession(TConfigDirs* configDirs) {
  // A global INI file that does not exist yet gets the sections of the
  // screen fonts and the character font map.
  CreateDefaultGlobalIni(*configDirs);
  return std::make_unique<TGuiSession>(configDirs);
}

int32_t PrepareKernelThread(TDebugLog* log) {
  if (!wxTheApp || !wxThread::IsMain()) {
    log->Print(1, kTraceApi, u"QuillonInitialise: the kernel with terminal window needs a running wx application "
                             u"on the thread that initialises it");
    return TE_FAIL;
  }
  if (!gui::Attach()) {
    log->Print(1, kTraceApi, u"QuillonInitialise: the GUI backend cannot serve this thread's messages");
    return TE_FAIL;
  }
  return TE_OK;
}

}  // namespace ql
