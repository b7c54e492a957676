// The script language's number rules on any text and any value: the text
// read as a Variant's number, tested as numeric and converted to Integer,
// Double and Single, raising no error but the rules' own (6 and 3020), and
// text the numeric test accepts converting without 3020; the input's bytes
// as numbers written as text (Str$, Print, CStr) and read back: an
// Integer's text gives the same Integer, a finite Double's the value to
// its six digits, and neither raises anything.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzzfail.h"
#include "script/scriptfaults.h"
#include "script/scriptnumbers.h"

namespace {

using namespace ql::script;

class Errors final : public ScriptFaults {
 public:
  void RaiseError(int32_t number) override { raised.push_back(number); }
  void FatalError(std::string_view, std::string_view) override { ql::fuzz::Fail("a number rule ended the task"); }
  bool Only(std::initializer_list<int32_t> allowed) const {
    for (const int32_t number : raised) {
      bool found = false;
      for (const int32_t one : allowed) found = found || one == number;
      if (!found) return false;
    }
    return true;
  }
  std::vector<int32_t> raised;
};

template <typename Value>
Value Read(const uint8_t* data, size_t size) {
  Value value{};
  std::memcpy(&value, data, std::min(size, sizeof value));
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);

  ParseNumericText(text);
  Errors errors;
  TextToInteger(errors, text);
  TextToDouble(errors, text);
  TextToSingle(errors, text);
  if (!errors.Only({kErrorOverflow, kErrorIntegerConversion})) ql::fuzz::Fail("a conversion raised another error");
  if (IsNumericText(text)) {
    Errors numeric;
    TextToDouble(numeric, text);
    if (!numeric.raised.empty()) ql::fuzz::Fail("numeric text raised an error when converted");
  }

  const int32_t whole = Read<int32_t>(data, size);
  Errors back;
  if (TextToInteger(back, IntegerText(whole)) != whole || !back.raised.empty())
    ql::fuzz::Fail("an Integer's text reads back as another");
  const double real = Read<double>(data, size);
  if (std::isfinite(real)) {
    const std::string written = RealText(real);
    const double read = TextToDouble(back, written);
    if (!back.raised.empty()) ql::fuzz::Fail("a Double's text raised an error when read back");
    if (std::fabs(read - real) > std::fabs(real) * 1e-5) ql::fuzz::Fail("a Double's text reads back as another value");
  }
  return 0;
}
