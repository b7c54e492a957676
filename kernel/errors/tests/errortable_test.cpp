#include "errors/errortable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/kernelerrors.h"
#include "runtime/kernellanguage.h"
#include "testing/temphome.h"

namespace ql::errors::test {

namespace {

TEST(ErrorTable, TextsOfCodes) {
  struct Case {
    int32_t code;
    std::u16string text;
  };
  const Case cases[] = {
      {TE_OK, u"No error"},
      {TE_NOTINITIALISED, u"QuillonInitialise() has not been called."},
      {TE_INVALID_PARAM, u"An invalid parameter was passed (often a NULL ptr)"},
      {TE_INVALID_HANDLE, u"No session exists with the given handle"},
      {TE_INVALID_EVENT_ID, u"Invalid event id (when registering event callbacks)"},
      {TE_SESSION_NOT_RUNNING, u"The session needs to be 'running' for this operation"},
      {TE_SESSION_ALREADY_RUNNING, u"The session is already running"},
      {TE_INVALIDTYPE, u"Varibale type unknown"},
      {TE_VRNTNOTARRAY, u"A variant parameter was not an array "},
      {TE_VRNTARRAYTOOSMALL, u"A variant array did not have enough elements "},
      {TE_BUSY, u"The kernel is busy and should not be closed"},
      {TE_CONFIG_AUTOCREATE, u"Configuration files were auto-created."},
      {TE_SESSION_NOT_CREATED, u"SessionCreate has not been called."},
      {TE_SESSION_ALREADY_CREATED, u"SessionCreate has already been called."},
      {TE_WRONG_VARIANT_TYPE, u"A supplied variant was of the wrong type "},
      {12345, u"Unknown error id"},
      {-1, u"Unknown error id"},
      {2, u"Unknown error id"},
  };
  for (const Case& c : cases) EXPECT_EQ(ql::LookupErrorText(c.code), c.text) << c.code;
}

TEST(ErrorTable, StringIntoCallerBuffers) {
  // "No session exists with the given handle": 39 characters.
  struct Case {
    const char* name;
    bool withBuffer;
    uint64_t capacity;
    int32_t result;
    std::u16string text;
  };
  const Case cases[] = {
      {"fits exactly", true, 40, TE_OK, u"No session exists with the given handle"},
      {"larger", true, 100, TE_OK, u"No session exists with the given handle"},
      {"no room for the terminator", true, 39, TE_BUFFTOOSMALL, u""},
      {"one character", true, 1, TE_BUFFTOOSMALL, u""},
      {"capacity 0", true, 0, TE_BUFFTOOSMALL, u"untouched"},
      {"no buffer", false, 100, TE_BUFFTOOSMALL, u"untouched"},
  };
  for (const Case& c : cases) {
    char16_t buffer[100] = u"untouched";
    uint64_t needed = 0;
    EXPECT_EQ(ql::LookupErrorString(TE_INVALID_HANDLE, c.withBuffer ? buffer : nullptr, c.capacity, &needed),
              c.result)
        << c.name;
    EXPECT_EQ(needed, 40u) << c.name;
    EXPECT_EQ(std::u16string(buffer), c.text) << c.name;
  }
  char16_t buffer[9];
  EXPECT_EQ(ql::LookupErrorString(TE_OK, buffer, 9, nullptr), TE_OK) << "the needed length is optional";
  EXPECT_EQ(std::u16string(buffer), u"No error");
}

// The table is translated once, at the first lookup of the process: the
// translation is checked in a process of its own.
TEST(ErrorTableDeathTest, FollowsTheInterfaceLanguageOfTheFirstLookup) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ql::testing::TempHome home;
        home.WriteFile("lang/deu/kernel.lang",
                       "TE_INVALID_PARAM=Ung\xc3\xbcltiger Parameter\nsession_cpp_280=Unbekannte Fehlernummer\n");
        ql::SetKernelLanguage(home.WidePath("lang"), u"deu");
        const bool translated =
            ql::LookupErrorText(TE_INVALID_PARAM) == u"Ung\u00fcltiger Parameter" &&
            ql::LookupErrorText(TE_INVALID_EVENT_ID) == u"Ung\u00fcltiger Parameter" &&
            ql::LookupErrorText(TE_SESSION_NOT_RUNNING) == u"Ung\u00fcltiger Parameter" &&
            ql::LookupErrorText(TE_SESSION_ALREADY_RUNNING) == u"Ung\u00fcltiger Parameter" &&
            ql::LookupErrorText(TE_OK) == u"No error" && ql::LookupErrorText(4711) == u"Unbekannte Fehlernummer";
        // The table keeps its first translation; the text of an unknown code
        // follows the language.
        ql::SetKernelLanguage(home.WidePath("lang"), u"enu");
        const bool kept = ql::LookupErrorText(TE_INVALID_PARAM) == u"Ung\u00fcltiger Parameter" &&
                          ql::LookupErrorText(4711) == u"Unknown error id";
        std::exit(translated && kept ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace ql::errors::test
