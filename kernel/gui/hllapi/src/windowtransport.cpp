#include "hllapi/hllapitransport.h"

#include "platform/errors.h"

namespace ql {
namespace {

class PlatformWindowTransport final : public HllapiTransport {
 public:
  bool Publish(HWND serverWindow) override { return PublishWindow(serverWindow, PublishScope::PerWindow) != FALSE; }
  HWND ReplyWindow(uint64_t number) override { return SenderWindow(number); }
  bool SendCopyData(HWND client, HWND serverWindow, const COPYDATASTRUCT& record) override {
    SetLastError(0);
    SendMessageW(client, WM_COPYDATA, reinterpret_cast<WPARAM>(serverWindow), reinterpret_cast<LPARAM>(&record));
    return GetLastError() == 0;
  }
  bool PostCopyData(HWND client, HWND serverWindow, const COPYDATASTRUCT& record) override {
    return ql::PostCopyData(client, serverWindow, record) != FALSE;
  }
  void EndRequest(LRESULT result) override { ReplyMessage(result); }
  LRESULT Ask(HWND client, UINT message, WPARAM wParam, LPARAM lParam) override {
    return SendMessageW(client, message, wParam, lParam);
  }
};

}  // namespace

HllapiTransport& WindowTransport() {
  static PlatformWindowTransport transport;
  return transport;
}

}  // namespace ql
