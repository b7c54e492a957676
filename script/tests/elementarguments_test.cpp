// Array elements passed to reference parameters: the callee's changes
// reach the element, of a global, a local and a parameter array alike;
// what the script printed is compared whole.
#include <gtest/gtest.h>

#include "printedrun.h"

namespace ql::script::test {
namespace {

class ElementArguments : public PrintedScriptTest {};

TEST_F(ElementArguments, TheCalleesChangesReachTheElement) {
  EXPECT_EQ(Printed("Sub Inc(n As Integer)\nn = n + 1\nEnd Sub\n"
                    "Sub IncV(ByVal n As Integer)\nn = n + 1\nEnd Sub\n"
                    "Sub Exclaim(t As String)\nt = t & \"!\"\nEnd Sub\n"
                    "Sub Shift(i As Integer, v As Integer)\ni = i + 1\nv = 99\nEnd Sub\n"
                    "Function Bump(n As Integer) As Integer\nn = n * 2\nBump = n + 1\nEnd Function\n"
                    "Sub Fill(v() As Integer)\nInc v(2)\nEnd Sub\n"
                    "Sub LocalArray\nDim w(2) As Integer\nInc w(1)\nInc w(1)\nPrint #1, \"local \"; w(1)\nEnd Sub\n"
                    "Dim a(3) As Integer\nDim s(2) As String\nDim g(2, 2) As Integer\n"
                    "Open \"out\" For Output As #1\n"
                    "a(1) = 5\nInc a(1)\nInc a(1 + 1)\nIncV a(3)\n"
                    "s(2) = \"hi\"\nExclaim s(2)\n"
                    "Print #1, a(0); \" \"; a(1); \" \"; a(2); \" \"; a(3); \" \"; s(2)\n"
                    "k% = 1\nShift k%, a(k%)\n"
                    "g(1, 2) = 4\nr% = Bump(g(1, 2))\n"
                    "Fill a\n"
                    "Print #1, k%; \" \"; a(1); \" \"; a(2); \" \"; g(1, 2); \" \"; r%\n"
                    "LocalArray\n"
                    "Close #1\n"),
            "0 6 1 0 hi!\r\n2 99 2 8 9\r\nlocal 2\r\n");
}

}  // namespace
}  // namespace ql::script::test
