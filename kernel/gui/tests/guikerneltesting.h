// qln4gui.so in a test program with wx running: the library loaded and its
// exports bound by name, as a host binds them, and a fixture whose session
// (termvt.dll, no comms module) paints into a host window the test lends
// it, as the desktop's terminal control does.
#pragma once

#include <wx/frame.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "api/exports.h"
#include "testing/gui/guitest.h"

namespace ql::gui::test {

#define QL_GUI_KERNEL_EXPORTS(X)                                                                            \
  X(QuillonInitialiseW) X(QuillonFinalise) X(SessionCreate) X(SessionDestroy) X(SessionStartW)             \
  X(SessionShutdown) X(SessionGetState) X(SessionGetCount) X(CustomMessage) X(InsertCommsInput)            \
  X(DispReadDataW) X(RegisterFilter) X(DispSelect) X(SetRemoteWindow) X(ProcessWindowsMessage)             \
  X(ClipboardCopy) X(ClipboardCut) X(ClipboardPaste) X(CancelClipboardPaste) X(DispGetDisplayInfo)         \
  X(SetWindowOffset) X(QuillonPreInitialise) X(PropGetValueW) X(PropSetValueW) X(PropGetInfoW) X(ConfigLoadW) \
  X(ConfigSave) X(ConfigSaveAsW) X(RegisterEvent) X(UnregisterEvent) X(PropWriteDirectW) X(ConfigGetXMLW)     \
  X(ConfigSetXMLW)

struct GuiKernel {
#define QL_GUI_KERNEL_MEMBER(name) decltype(&::name) name = nullptr;
  QL_GUI_KERNEL_EXPORTS(QL_GUI_KERNEL_MEMBER)
#undef QL_GUI_KERNEL_MEMBER
};

// The kernel, loaded once per test program from $QL_BIN_DIR (or from
// QL_GUI_KERNEL_DIR where the program names one); null members when it
// cannot be loaded.
const GuiKernel& Kernel();

// The directory the fixtures load the kernel from, and the kernel its
// modules.
std::string GuiKernelDirectory();
// An export of a library the kernel has loaded (qln4gui.so, fakeemul.so …)
// by name; null while it is not loaded or lacks the name.
void* LoadedExport(const char* library, const char* name);
template <typename Function>
Function LoadedExport(const char* library, const char* name) {
  return reinterpret_cast<Function>(LoadedExport(library, name));
}
// How often the fake emulation (fakeemul.so) received the module message
// since the last call; -1 while the kernel has not loaded it.
int64_t FakeEmulationMessageCount(uint32_t id);

// ---- keyboard ----
// A message the host window's procedure forwarded to the kernel.
struct HostMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// The messages forwarded since the last clear, in order.
const std::vector<HostMessage>& ForwardedMessages();
void ClearForwardedMessages();

class GuiKernelTest : public ql::testing::GuiTest {
 protected:
  // The kernel initialised, a session started on the host window.
  void SetUp() override;
  // The session shut down and destroyed, the kernel finalised.
  void TearDown() override;

  // What the global INI file holds beside the emulation list.
  virtual std::string ExtraGlobalIni() const { return {}; }
  // The session's configuration file: termvt without comms, in cells of 20
  // by 10 pixels.
  virtual std::string SessionFile() const;
  // The same without display settings: the window's defaults hold.
  static std::string DefaultDisplaySessionFile();
  // What the session is to find when it starts (keyboard files in the home,
  // a host), before its configuration file is written: nothing here.
  virtual void BeforeSessionStart() {}
  // ---- scroll bars ----
  // The host window's wx style: without scroll bars of its own.
  virtual long HostWindowStyle() const;

  uint64_t Session() const { return session_; }
  HWND Handle() const { return handle_; }
  wxWindow* Window() const { return window_; }
  wxFrame* Frame() const { return frame_; }
  // The text of a screen row as the display model holds it.
  std::u16string ReadRow(int32_t row, int32_t count = 80) const;
  // Gives the frame the X server's keyboard focus and the host window wx's.
  bool Focus() const;
  // Host data, as the comms module would hand it to the emulation.
  void HostSends(const std::string& bytes) const;

 private:
  uint64_t session_ = 0;
  wxFrame* frame_ = nullptr;
  wxWindow* window_ = nullptr;
  HWND handle_ = nullptr;
};

}  // namespace ql::gui::test
