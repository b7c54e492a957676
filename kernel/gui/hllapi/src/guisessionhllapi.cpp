#include "hllapi/guisessionhllapi.h"

#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"

namespace ql {
namespace {

class GuiSessionLink final : public HllapiSessionLink {
 public:
  explicit GuiSessionLink(TGuiSession& session) : session_(session) {}

  char16_t ShortName() const override {
    const TSessionProperties& properties = session_.Properties();
    if (properties.autoAllocateHLLAPIShortName) return static_cast<char16_t>(u'A' + session_.SessionNumber - 1);
    return properties.HLLAPIShortName.empty() ? u' ' : properties.HLLAPIShortName.front();
  }
  bool AutoShortName() const override { return session_.Properties().autoAllocateHLLAPIShortName; }
  std::u16string LongName() const override { return session_.Properties().HLLAPILongName; }
  int32_t KeyboardState() override {
    int32_t state = 0;
    return session_.EmGetKeyboardState(state) == TE_OK ? state : 0;
  }
  void ReserveKeyboard(bool on) override { session_.AskEmulation(kEmMsgReserveKeyboard, on ? 1 : 0, nullptr); }
  void ClearKeyIntercept() override { session_.Keys().SetKeyIntercept(0, 0, nullptr); }
  HllapiNotices* Notices() override { return session_.Window() ? &session_.Window()->Hllapi() : nullptr; }
  HWND OwnerWindow() const override { return session_.GetWindowHandle(); }
  int32_t Rows() const override { return session_.Display().Image().Rows(); }
  int32_t Columns() const override { return session_.Display().Image().Cols(); }
  TDebugLog* Trace() override { return session_.TraceLog(); }
  int32_t RegisterEvent(int32_t id, uint64_t userData, EventHandlerProc procedure, int32_t* handle) override {
    return session_.Events().RegisterEventCallback(id, userData, procedure, handle);
  }
  void UnregisterEvent(int32_t id, int32_t handle) override { session_.Events().UnregisterEventCallback(id, handle); }

 private:
  TGuiSession& session_;
};

}  // namespace

bool WantsHllapiServer(TGuiSession& session) {
  const TSessionProperties& properties = session.Properties();
  return properties.autoAllocateHLLAPIShortName || !properties.HLLAPIShortName.empty();
}

std::unique_ptr<HllapiServer> MakeHllapiServer(TGuiSession& session) {
  return std::make_unique<HllapiServer>(std::make_unique<GuiSessionLink>(session));
}

}  // namespace ql
