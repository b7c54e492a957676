// The X server and wx of a GUI test program, set up once before its tests
// run: linked into every GUI test program (ql_gui_test).
#include <gtest/gtest.h>

#include <memory>

#include "testing/gui/wxtestapp.h"
#include "testing/gui/xvfbserver.h"

namespace ql::testing {
namespace {

class GuiEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    server_ = std::make_unique<XvfbServer>();
    ASSERT_TRUE(server_->Started()) << "Xvfb did not start";
    ASSERT_TRUE(WxTestApp::Start()) << "wx did not start on " << server_->Display();
  }
  void TearDown() override {
    WxTestApp::Stop();
    server_.reset();
  }

 private:
  std::unique_ptr<XvfbServer> server_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
}  // namespace ql::testing
