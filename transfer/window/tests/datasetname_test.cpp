/*
 * Checks composing a data set name from level, data set and member, and splitting names apart
 * again, both quoted or plain remote names and a picked data set. Most cases sit in tables that
 * are walked in a loop, with the name printed on failure.
 */
#include <gtest/gtest.h>

#include "ftwindow/datasetname.h"
#include "text/utf16.h"

namespace ql::xfer {

// GoogleTest finds this through the argument's namespace, so it has to stay beside DataSetParts in
// ql::xfer and not move into the unnamed namespace.
inline void PrintTo(const DataSetParts& parts, std::ostream* out) {
  *out << "{" << ql::Utf16ToUtf8(parts.level) << " | " << ql::Utf16ToUtf8(parts.dataSet) << " | "
       << ql::Utf16ToUtf8(parts.member) << "}";
}

namespace {

// A level is what brings the quotes: USER1, JCL and JOB1 give 'USER1.JCL(JOB1)', while the same
// without the level gives JCL(JOB1).
TEST(DataSetName, ComposesFromTheEntries) {
  struct Case {
    DataSetParts parts;
    std::u16string name;
  };
  const Case cases[] = {
      {{u"USER1", u"JCL", u"JOB1"}, u"'USER1.JCL(JOB1)'"},
      {{u"", u"JCL", u""}, u"JCL"},
      {{u"A", u"B", u""}, u"'A.B'"},
      {{u"", u"JCL", u"JOB1"}, u"JCL(JOB1)"},
      {{u"A", u"", u"M"}, u""},  // no data set: nothing, whatever the level says
      {{u"", u"", u""}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeDataSetName(c.parts), c.name) << ql::Utf16ToUtf8(c.name);
}

// Without quotes the dot is not a separator: A.B stays one data set, while 'USER1.A.B.C' splits at
// its first dot.
TEST(DataSetName, SplitsARemoteName) {
  struct Case {
    std::u16string name;
    DataSetParts parts;
  };
  const Case cases[] = {
      {u"'USER1.JCL(JOB1)'", {u"USER1", u"JCL", u"JOB1"}},
      {u"'USER1.JCL'", {u"USER1", u"JCL", u""}},
      {u"'USER1.A.B.C'", {u"USER1", u"A.B.C", u""}},
      {u"JCL", {u"", u"JCL", u""}},
      {u"JCL(JOB1)", {u"", u"JCL", u"JOB1"}},
      {u"A.B", {u"", u"A.B", u""}},
      // A quoted name without "." has no level: the text is the data set.
      {u"'JCL'", {u"", u"JCL", u""}},
      {u"'JCL(M)'", {u"", u"JCL", u"M"}},
      // An unclosed member is cut off without a member.
      {u"'A.B(M'", {u"A", u"B", u""}},
      {u"'", {u"", u"", u""}},
      {u"", {u"", u"", u""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitDataSetName(c.name), c.parts) << ql::Utf16ToUtf8(c.name);
}

// 'JCL' is not among the names, as it splits without a level and so comes back unquoted.
TEST(DataSetName, SplitThenComposeGivesTheQuotedNameBack) {
  for (std::u16string name : {u"'USER1.JCL(JOB1)'", u"'A.B'", u"JCL", u"JCL(M)"})
    EXPECT_EQ(ComposeDataSetName(SplitDataSetName(name)), name) << ql::Utf16ToUtf8(name);
}

TEST(DataSetName, SplitsAPickedDataSetAtItsFirstDot) {
  EXPECT_EQ(SplitPickedDataSet(u"USER1.JCL.CNTL"), (DataSetParts{u"USER1", u"JCL.CNTL", u""}));
  EXPECT_EQ(SplitPickedDataSet(u"NODOT"), (DataSetParts{u"", u"NODOT", u""}));
}

}  // namespace
}  // namespace ql::xfer
