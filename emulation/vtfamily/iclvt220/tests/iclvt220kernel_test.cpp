// iclvt220 as the kernel's emulation: qln4core.so loads iclvt220.so from a
// configuration; host data reaches the screen, the answers and the keys
// reach the host, and the key list holds the build's 106 keys.
#include <gtest/gtest.h>

#include "vtkernelsession.h"

namespace ql::vt::iclvt220::test {
namespace {

using IclVt220Kernel = ql::vt::test::VtKernelSession;

TEST_F(IclVt220Kernel, ShowsHostDataAndAnswers) {
  ASSERT_TRUE(Start("iclvt220.dll"));
  sent.clear();
  Feed("\x1b[2;3H\x1b(Dqqq\x1b(B ok\x1b[>c");
  EXPECT_EQ(Line(1), "  \xe2\x94\x80\xe2\x94\x80\xe2\x94\x80 ok");
  EXPECT_EQ(sent, "\x1b[>61;12;0c");
  EXPECT_EQ(Key(11), "\x1b[16~");  // F5
  EXPECT_EQ(Key(127), "\x1bR\x1bOD");  // Ctrl Left arrow
}

TEST_F(IclVt220Kernel, ListsItsHundredAndSixKeys) {
  ASSERT_TRUE(Start("iclvt220.dll"));
  EXPECT_EQ(KeyCount(), 106);
}

}  // namespace
}  // namespace ql::vt::iclvt220::test
