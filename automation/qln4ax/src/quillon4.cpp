// The control's construction, its interfaces, its final release and its
// destruction.
#include "qln4ax/quillon4.h"

#include <utility>

#include "api/monitor.h"
#include "framework/monitorclient.h"
#include "framework/tracegroups.h"
#include "platform/guiwindows.h"
#include "platform/loader.h"
#include "qln4ax/controlwindow.h"
#include "qln4ax/placeholder.h"
#include "text/utf16.h"

namespace ql::qln4ax {
namespace {

// The directory of the library holding this code, with a trailing "/";
// empty when the path is not known or longer than MAX_PATH.
std::u16string OwnDirectory() {
  char16_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(ModuleOfAddress(reinterpret_cast<const void*>(&OwnDirectory)), path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::u16string directory(path, length);
  for (char16_t& unit : directory)
    if (unit == u'\\') unit = u'/';
  return directory.substr(0, directory.find_last_of(u'/') + 1);
}

}  // namespace

CQuillon4::CQuillon4()
    : log_(TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort),
      dispatch_{{&kQuillon4Entries}, this},
      embed_{{&kQuillonEmbedEntries}, this},
      events_(*this, DIID__IQuillon4Events) {
  ControlWindowClass::Join();
  log_.SetModuleInstance(ModuleOfAddress(reinterpret_cast<const void*>(&OwnDirectory)));
  log_.DefineGroups(kFrameworkTraceGroups);
  log_.LoadDefaultSettings();
  log_.SetName(u"ax-glob");
  log_.ResetClock();
  controlDirectory_ = OwnDirectory();
  BindEventProcedures();
  // Without the GUI backend yet there is no picture: the first drawing
  // makes it.
  placeholder_ = MakePlaceholderBitmap();
}

CQuillon4::~CQuillon4() {
  client_.busy = false;
  try {
    if (kernel_) {
      if (client_.session != 0) {
        if (client_.entries.SessionShutdown) client_.entries.SessionShutdown(client_.session);
        if (client_.entries.SessionDestroy) client_.entries.SessionDestroy(client_.session);
        client_.session = 0;
      }
      if (client_.entries.QuillonFinalise) client_.entries.QuillonFinalise();
      ReleaseKernel();
    }
    if (placeholder_) DeleteObject(std::exchange(placeholder_, nullptr));
  } catch (...) {
    ShowFailure(u"exception caught in destructor CQuillon4::~CQuillon4()");
  }
  ControlWindowClass::Leave();
}

void* CQuillon4::InterfaceFor(const IID& iid) {
  using automation::SameId;
  if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IDispatch) || SameId(iid, IID_IQuillon4)) return &dispatch_.face;
  if (SameId(iid, IID_IConnectionPointContainer)) return events_.Container();
  if (SameId(iid, IID_IQuillonEmbed)) return &embed_.face;
  return nullptr;
}

void CQuillon4::FinalRelease() {
  // A wait running inside a member ends.
  client_.busy = false;
  // A host that lets the control go with its window still there: the
  // window goes first, and the session paints into it no more.
  if (window_) DestroyWindow(window_);
}

}  // namespace ql::qln4ax
