// The program that makes the precompiled GoogleTest and GoogleMock headers
// every test program uses (cmake/Quillon.cmake, ql_test_headers); it
// holds no test of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
