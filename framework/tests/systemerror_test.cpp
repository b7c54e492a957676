#include "framework/systemerror.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace ql::framework::test {

namespace {

TEST(SystemErrorTest, KnownAndUnknownNumbers) {
  EXPECT_EQ(FormatSystemError(ERROR_FILE_NOT_FOUND), u"The system cannot find the file specified.");
  EXPECT_EQ(FormatSystemError(ERROR_BAD_EXE_FORMAT), u"The file is not a valid program or library for this system.");
  EXPECT_FALSE(FormatSystemError(WSAECONNREFUSED).empty());
  EXPECT_EQ(FormatSystemError(123456), u"");
}

}  // namespace

}  // namespace ql::framework::test
