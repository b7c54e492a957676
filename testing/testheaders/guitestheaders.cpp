// The program that makes the precompiled headers of the GUI test programs
// (testing/gui/CMakeLists.txt, qlguitestheaders): GoogleTest's and
// GoogleMock's with wxWidgets'; it holds no test of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/wx.h>
