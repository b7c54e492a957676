/*
 * Checks, without opening a box, how the style gets its icon and how dialog ids become button
 * codes.
 */
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "ftwindow/messagebox.h"

namespace ql::xfer {
namespace {

// An explicit wxICON_NONE counts as a choice and is left alone; otherwise Yes/No gets the question
// icon and OK the information icon.
TEST(MessageBox, AddsAnIconOnlyWhenTheStyleHasNone) {
  struct Case {
    long style;
    long expected;
  };
  const Case cases[] = {
      {wxYES_NO, wxYES_NO | wxICON_QUESTION},
      {wxYES_NO | wxCANCEL, wxYES_NO | wxCANCEL | wxICON_QUESTION},
      {wxOK, wxOK | wxICON_INFORMATION},
      {wxOK | wxICON_NONE, wxOK | wxICON_NONE},
      {wxOK | wxICON_ERROR, wxOK | wxICON_ERROR},
      {wxYES_NO | wxICON_WARNING, wxYES_NO | wxICON_WARNING},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBoxStyle(c.style), c.expected) << std::hex << c.style;
}

TEST(MessageBox, MapsTheDialogsAnswerToButtonCodes) {
  EXPECT_EQ(MessageBoxAnswer(wxID_OK), wxOK);
  EXPECT_EQ(MessageBoxAnswer(wxID_CANCEL), wxCANCEL);
  EXPECT_EQ(MessageBoxAnswer(wxID_YES), wxYES);
  EXPECT_EQ(MessageBoxAnswer(wxID_NO), wxNO);
  // Pins the numbers themselves, which the checks above would not notice changing.
  EXPECT_EQ((std::vector<int>{wxOK, wxCANCEL, wxYES, wxNO}), (std::vector<int>{4, 16, 2, 8}));
}

}  // namespace
}  // namespace ql::xfer
