// The client a script task owns: the forwarding operations of the kernel
// client, and the requests that build a kernel record or a kernel message
// from script-level arguments (session variables by name, the status text
// and title, the host application's window requests and status labels,
// capture, the cursor style, a virtual key, the bell and chaining). Every
// request answers 20000 without a session and 10 when its export is not
// bound, as the forwarding operations do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "basicengine/quillonbase.h"

namespace ql::basic {

class TKernelFunctions : public TQuillonCore {
 public:
  using TQuillonCore::TQuillonCore;

  // The session's named variables; the names are converted to UTF-16 from
  // the script's Latin-1 text.
  int32_t CreateVarByName(std::string_view name, int32_t type);
  int32_t DestroyVarByName(std::string_view name);
  int32_t QueryVarByName(std::string_view name, int32_t& type);
  int32_t GetIntVarByName(std::string_view name, int32_t& value);
  int32_t SetIntVarByName(std::string_view name, int32_t value);
  // buffer may be null to ask for the length; size is the buffer's
  // capacity in, the value's length out.
  int32_t GetStringVarByName(std::string_view name, char* buffer, int32_t& size);
  int32_t SetStringVarByName(std::string_view name, std::string_view text);

  // The status-bar text and the title, kept as kernel properties. The gets
  // copy at most size - 1 characters and a terminator.
  int64_t SetStatusText(const std::string& text);
  int64_t SetTitleText(const std::string& text);
  int64_t GetStatusText(char* buffer, size_t size);
  int64_t GetTitleText(char* buffer, size_t size);

  // A message to the host application, raised as NEV_APPMSG with the code
  // and the parameter; length bytes of data at the parameter travel with
  // it (0: the parameter is a plain value).
  int64_t SendHostAppMessage(uint32_t code, uint64_t parameter, uint64_t length);
  int32_t ExitApplication();
  int32_t SetWindowStyle(int32_t style);
  int32_t ShowModuleLabels(bool on);
  int32_t ShowStatusBar(bool on);
  int32_t ShowButtonBar(bool on);
  int32_t ShowMenuBar(bool on);
  int64_t CreateStatusLabel(std::string_view text, int32_t width);
  int64_t DestroyStatusLabel(int32_t id);
  int64_t SetStatusLabelText(int32_t id, std::string_view text);
  int64_t SetStatusLabelWidth(int32_t id, int32_t width);
  int32_t HideToolbarButton(std::string_view name);
  int32_t ShowToolbarButton(std::string_view name, int32_t value);

  int64_t SoundBell();
  // Script capture flags: 0x01 to the clipboard, 0x02 append, 0x04 text,
  // 0x08 compressed, 0x10 raw; other bits are dropped.
  static uint32_t KernelCaptureFlags(int32_t scriptFlags);
  int64_t StartCapture(const std::string& file, int32_t scriptFlags);
  int64_t StopCapture();
  // The kernel starts the file in the calling script's place: 0 when it
  // runs, 40 when the caller is not among the active scripts, 10 when it
  // did not start.
  int64_t ChainScript(uintptr_t handle, const std::string& file);
  // The session's clients are told to show the help topic (message 2094).
  int64_t ShowHelpTopic(const std::string& topic);
  int32_t SendKeyMacro(std::string_view text);
  // The key macro of a script the host started, under the rules of macro
  // text from the host (kernel message 2103).
  int64_t SendHostKeyMacro(std::string_view text);

  int32_t GetImageSize(int32_t& rows, int32_t& columns);
  // Script cursor styles: the shape in the low four bits, 0x40 hidden,
  // 0x80 not blinking.
  int32_t GetCursorStyle(int32_t& style);
  int32_t SetCursorStyle(int32_t style);
  // One press of the emulation key.
  int32_t VirtualKey(int32_t key);

  // There is no DDE server and no menu mode here: these answer 0.
  int32_t SetDDEServerName(std::string_view) { return 0; }
  int32_t StartDDEServer() { return 0; }
  int32_t StopDDEServer() { return 0; }
  int32_t CreateDDEItem(std::string_view, std::string_view) { return 0; }
  int32_t DestroyDDEItem(std::string_view, std::string_view) { return 0; }
  int32_t SetDDEItem(std::string_view, std::string_view, std::string_view) { return 0; }
  int32_t GetDDEItem(std::string_view, std::string_view, std::string& value) {
    value.clear();
    return 0;
  }
  int32_t IsDDEItemDefined(std::string_view, std::string_view) { return 0; }
  int32_t SetMenuMode(int32_t, int32_t) { return 0; }

 private:
  int64_t CopyTextProperty(const char* name, char* buffer, size_t size);
  int64_t SendStatusLabel(uint32_t code, int32_t id, int32_t width, std::string_view label, std::string_view text);
  int32_t SendToolbarButton(std::u16string request);
};

}  // namespace ql::basic
