// The control's members as a script host calls them (testing/scripthost.h).
#pragma once

#include "testing/scripthost.h"

namespace ql::qln4ax::test {

using ql::testing::Argument;
using ql::testing::ArgumentAt;
using ql::testing::Outcome;
using ql::testing::ScriptHost;
using ql::testing::Show;
using ql::testing::ShowArgument;
using ql::testing::Value;

}  // namespace ql::qln4ax::test
