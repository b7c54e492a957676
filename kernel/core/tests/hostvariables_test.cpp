// A session's named variables as a host reaches them: one table of steps,
// run once through the nine exports and once through CustomMessage with
// kernel messages 74 to 80 (which have no wide-string operations).
#include <string>
#include <vector>

#include "api/exports.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "modulekerneltest.h"
#include "text/utf16.h"

namespace kerneltest {
namespace {

// The values index kOperations, so both lists must keep the same order. An entry added to one
// alone would make steps call the wrong export or message without a compile error.
enum class Op { Create, Destroy, Query, GetInt, SetInt, GetString, SetString, GetWString, SetWString };

struct Operation {
  const char* exportName;
  // An operation with 0 is left out when the table runs through messages.
  uint32_t message;  // 0: none
  bool gets;         // copies a value out
  // Chooses which of the two buffers is compared after a get: the UTF-16 one or the byte one.
  bool wide;
};

// In the order of Op.
constexpr Operation kOperations[] = {
    {"CreateVar", kKernelMsgCreateVar, false, false},
    {"DestroyVar", kKernelMsgDestroyVar, false, false},
    {"QueryVar", kKernelMsgQueryVar, false, false},
    {"GetIntVar", kKernelMsgGetIntVar, false, false},
    {"SetIntVar", kKernelMsgSetIntVar, false, false},
    {"GetStringVar", kKernelMsgGetStringVar, true, false},
    {"SetStringVar", kKernelMsgSetStringVar, false, false},
    {"GetWStringVar", 0, true, true},
    {"SetWStringVar", 0, false, true},
};

// As the length of a get it makes the test pass no buffer at all, which asks for the length alone.
// The record still carries -1 in its length field.
constexpr int32_t kNullBuffer = -1;
// The default of Step::out: only the result code is compared. A step that has to fill the fields
// behind out also writes it explicitly, as "size 40" does.
constexpr int32_t kUnchecked = -99;

// The steps are filled by position, so a value that sits late needs its neighbours spelled out. In
// {"the first", Op::GetInt, u"Port", TE_OK, 0, 0, nullptr, 0, 23} the 23 is out, the integer
// expected back, and not the integer passed in. Moving a field shifts the meaning of every row.
struct Step {
  const char* what;
  Op op;
  // Null in the steps that test a record without a name.
  const char16_t* name;
  int32_t result;
  // In: the type (create), the integer (create, set). For a set or create of
  // a string, the value from `value` with `length`; a null value is a null
  // buffer. For a get, a buffer of `length` units (kNullBuffer: none).
  int32_t type = 0;
  // For an integer get this is only what the record holds beforehand; the expected integer is in
  // out.
  int32_t integer = 0;
  const char16_t* value = nullptr;
  // May differ from the size of value on purpose: "an empty value" offers "xyz" with length 0 and
  // must store nothing.
  int32_t length = 0;
  // Out: the type (query), the integer (integer get), the length (string
  // get); and what a string get copied.
  int32_t out = kUnchecked;
  // Null means no comparison, while an empty string demands that the buffer was left alone, as
  // after TE_BUFFTOOSMALL.
  const char16_t* copied = nullptr;
  // Goes into the record's own size field. The row with 40 shows that another size is refused
  // although the name exists.
  int32_t size = sizeof(SessionVarRecord);
};

// All steps run on one session in this order, and each relies on what earlier ones left. "Port"
// keeps 23 after the refused second create, and "Text" must still be a byte string when the last
// step tries a wide value on it. The create with type 4 reports an error and yet leaves the name
// behind, so "Odd" has to be destroyed before it counts as not found.
const Step kSteps[] = {
    {"one name", Op::Create, u"Port", TE_OK, kVarInteger, 23},
    {"differs only in case", Op::Create, u"port", TE_OK, kVarInteger, 24},
    {"the first", Op::GetInt, u"Port", TE_OK, 0, 0, nullptr, 0, 23},
    {"the second", Op::GetInt, u"port", TE_OK, 0, 0, nullptr, 0, 24},
    {"an existing name", Op::Create, u"Port", TE_VAREXISTS, kVarByteString, 0, u"abc", 3},
    {"keeps its type", Op::Query, u"Port", TE_OK, 0, 0, nullptr, 0, kVarInteger},
    {"and its value", Op::GetInt, u"Port", TE_OK, 0, 0, nullptr, 0, 23},

    {"a 5-byte value", Op::Create, u"Text", TE_OK, kVarByteString, 0, u"hello", 5},
    {"the length alone", Op::GetString, u"Text", TE_OK, 0, 0, nullptr, kNullBuffer, 5},
    {"a buffer one byte short", Op::GetString, u"Text", TE_BUFFTOOSMALL, 0, 0, nullptr, 4, 5, u""},
    {"exactly the value", Op::GetString, u"Text", TE_OK, 0, 0, nullptr, 5, 5, u"hello"},
    {"no terminator", Op::GetString, u"Text", TE_OK, 0, 0, nullptr, 9, 5, u"hello"},
    {"an integer into a string", Op::SetInt, u"Text", TE_VARWRONGTYPE, 0, 7},
    {"the string kept", Op::GetString, u"Text", TE_OK, 0, 0, nullptr, 9, 5, u"hello"},
    {"an integer of a string", Op::GetInt, u"Text", TE_VARWRONGTYPE},
    {"a positive length without a buffer", Op::SetString, u"Text", TE_INVALID_PARAM, 0, 0, nullptr, 3},
    {"nothing changed", Op::GetString, u"Text", TE_OK, 0, 0, nullptr, 9, 5, u"hello"},
    {"an empty value", Op::SetString, u"Text", TE_OK, 0, 0, u"xyz", 0},
    {"of length 0", Op::GetString, u"Text", TE_OK, 0, 0, nullptr, 9, 0, u""},
    {"a new value", Op::SetString, u"Text", TE_OK, 0, 0, u"ab\u00E9", 3},
    {"read back", Op::GetString, u"Text", TE_OK, 0, 0, nullptr, 9, 3, u"ab\u00E9"},

    {"type 4", Op::Create, u"Odd", TE_INVALIDTYPE, 4},
    {"is kept", Op::Query, u"Odd", TE_OK, 0, 0, nullptr, 0, 4},
    {"has no value", Op::GetString, u"Odd", TE_VARWRONGTYPE, 0, 0, nullptr, 9},
    {"takes none", Op::SetInt, u"Odd", TE_VARWRONGTYPE},
    {"and goes", Op::Destroy, u"Odd", TE_OK},
    {"gone", Op::Query, u"Odd", TE_VARNOTFOUND},
    {"gone twice", Op::Destroy, u"Odd", TE_VARNOTFOUND},

    {"size 40", Op::Query, u"Port", TE_INVALID_PARAM, 0, 0, nullptr, 0, kUnchecked, nullptr, 40},
    {"no name", Op::Query, nullptr, TE_INVALID_PARAM},
    {"no name to make", Op::Create, nullptr, TE_INVALID_PARAM, kVarInteger},
    {"a string of no buffer", Op::Create, u"Empty", TE_INVALID_PARAM, kVarByteString, 0, nullptr, 2},
    {"is not made", Op::Query, u"Empty", TE_VARNOTFOUND},

    {"a wide string", Op::Create, u"Wide", TE_OK, kVarWideString, 0, u"w\u0150de", 4},
    {"a buffer one unit short", Op::GetWString, u"Wide", TE_BUFFTOOSMALL, 0, 0, nullptr, 3, 4, u""},
    {"the wide value", Op::GetWString, u"Wide", TE_OK, 0, 0, nullptr, 6, 4, u"w\u0150de"},
    {"as bytes", Op::GetString, u"Wide", TE_VARWRONGTYPE, 0, 0, nullptr, 9},
    {"a new wide value", Op::SetWString, u"Wide", TE_OK, 0, 0, u"xy", 2},
    {"read back wide", Op::GetWString, u"Wide", TE_OK, 0, 0, nullptr, kNullBuffer, 2},
    {"bytes into it", Op::SetString, u"Wide", TE_VARWRONGTYPE, 0, 0, u"ab", 2},
    {"wide into bytes", Op::SetWString, u"Text", TE_VARWRONGTYPE, 0, 0, u"ab", 2},
};

// How the test reaches the session's variables.
enum class Path { Exports, Messages };

// The parameter chooses the path, so the same steps and expected results prove that exports and
// messages agree.
class SessionVariables : public ModuleKernelTest, public ::testing::WithParamInterface<Path> {
 protected:
  // Both paths hand over the caller's record by address, and the kernel writes its outputs into
  // it. The caller can therefore check the record in the same way whichever path was taken.
  int32_t Run(uint64_t session, Op op, SessionVarRecord* record) {
    const Operation& operation = kOperations[static_cast<int>(op)];
    if (GetParam() == Path::Messages)
      return static_cast<int32_t>(api.CustomMessage(session, operation.message, 0, reinterpret_cast<uint64_t>(record)));
    const auto call = Bind<int32_t (*)(uint64_t, SessionVarRecord*)>(operation.exportName);
    // A missing export gives -1 rather than a call through a null pointer. Bind is asked anew at
    // each step, so nothing is kept between steps.
    return call ? call(session, record) : -1;
  }
};

TEST_P(SessionVariables, OneTableOfSteps) {
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = CreateSession();
  for (const Step& step : kSteps) {
    const Operation& operation = kOperations[static_cast<int>(step.op)];
    // Skipping the wide steps does not upset later ones. The variable "Wide" is still created,
    // because CreateVar has a message, and the byte operations on it are refused for its type in
    // both runs.
    if (GetParam() == Path::Messages && operation.message == 0) continue;
    SCOPED_TRACE(std::string(step.what) + " (" + operation.exportName + ")");
    // A little more room than the step asks for, to show what lies behind.
    std::string bytes(std::max(step.length, 0) + 4, '#');
    // Both buffers get the same number of units, four more than the length, all '#'. With length 5
    // that makes nine, so a write past the fifth unit changes a '#'.
    std::u16string wide(std::max(step.length, 0) + 4, u'#');
    // A set or create finds the value in both forms, and the operation or type decides which one
    // the kernel reads. The replaced part has the size of the value, so the buffers keep their
    // size. A value longer than its length must still fit: "xyz" with length 0 lies in the four
    // spare units.
    if (step.value && !operation.gets) {
      const std::u16string value(step.value);
      bytes.replace(0, value.size(), ql::Utf16LowBytes(value));
      wide.replace(0, value.size(), value);
    }
    // A get has no value to give, so its missing buffer is told by the length; for the others a
    // null value tells it. Integer operations therefore pass null buffers too.
    const bool noBuffer = operation.gets ? step.length == kNullBuffer : step.value == nullptr;
    // Built anew for each step, so an output of one step cannot pass for an output of the next.
    SessionVarRecord record{step.size, step.type, step.name, step.integer, noBuffer ? nullptr : bytes.data(),
                            noBuffer ? nullptr : wide.data(), step.length, 0};
    EXPECT_EQ(Run(session, step.op, &record), step.result);
    if (step.out != kUnchecked) {
      // The length is checked on failure as well: a get with room for 4 of 5 bytes must report 5,
      // so that the caller knows what to provide.
      const int32_t out = step.op == Op::Query    ? record.type
                          : step.op == Op::GetInt ? record.integer
                                                  : record.length;
      EXPECT_EQ(out, step.out);
    }
    // With room for 9, "hello" must read back as "hello####". With copied empty, the first four
    // units must still be '#', which proves that a buffer too short receives no partial value.
    if (step.copied) {
      // The value, and the buffer untouched behind it: no terminator.
      const std::u16string expected = std::u16string(step.copied) + std::u16string(4, u'#');
      if (operation.wide)
        EXPECT_EQ(wide.substr(0, expected.size()), expected);
      else
        EXPECT_EQ(ql::Latin1ToUtf16(bytes.substr(0, expected.size())), expected);
    }
  }
  // The name is one that exists in the session, so the unknown handle is the sole reason for the
  // first refusal and the null record for the second.
  SessionVarRecord record{sizeof(SessionVarRecord), 0, u"Port", 0, nullptr, nullptr, 0, 0};
  EXPECT_EQ(Run(0xDEAD, Op::Query, &record), TE_INVALID_HANDLE);
  EXPECT_EQ(Run(session, Op::Query, nullptr), TE_INVALID_PARAM);
}

INSTANTIATE_TEST_SUITE_P(Paths, SessionVariables, ::testing::Values(Path::Exports, Path::Messages),
                         [](const ::testing::TestParamInfo<Path>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them to be unique.
                           return info.param == Path::Exports ? "Exports" : "Messages";
                         });

}  // namespace
}  // namespace kerneltest
