// A fault sink for the value tests: it keeps the errors raised on it.
#pragma once

#include <string>
#include <vector>

#include "script/scriptfaults.h"

namespace ql::script::test {

class RecordingFaults : public ScriptFaults {
 public:
  void RaiseError(int32_t number) override { errors.push_back(number); }
  void FatalError(std::string_view, std::string_view english) override { fatal = std::string(english); }

  std::vector<int32_t> errors;
  std::string fatal;
};

}  // namespace ql::script::test
