// The mouse requests: gscSetMousePos moves the X pointer and is the
// position gscGetMousePos answers.
#include <gtest/gtest.h>

#include <string>

#include "drawingwindow.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::gsc::test {
namespace {

class MouseTest : public DrawingWindowTest {
 protected:
  void SetUp() override {
    DrawingWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Resize(800, 480);
  }
#define GSC(name) QL_GSC(Library(), name)
};

TEST_F(MouseTest, SetMousePosMovesThePointerAndIsThePosition) {
  Resize(400, 240);
  ASSERT_EQ(GSC(gscSetMousePos)(200, 100), 0);
  int x = 0, y = 0;
  ASSERT_EQ(GSC(gscGetMousePos)(&x, &y), 0);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  // The X pointer is at the client point (100, 50).
  POINT origin{0, 0};
  ASSERT_TRUE(ClientToScreen(Handle(), &origin));
  std::string location;
  ASSERT_TRUE(ql::testing::RunUntil([&] {
    return ql::testing::XDoTool::Output({"getmouselocation", "--shell"}, location) &&
           location.find("X=" + std::to_string(origin.x + 100) + "\n") != std::string::npos &&
           location.find("Y=" + std::to_string(origin.y + 50) + "\n") != std::string::npos;
  })) << location;
  EXPECT_EQ(GSC(gscDisplayMouse)(0), 0);
  EXPECT_EQ(GSC(gscDisplayMouse)(1), 0);
  EXPECT_EQ(GSC(gscStopMouse)(), 0);
}

}  // namespace
}  // namespace ql::gsc::test
