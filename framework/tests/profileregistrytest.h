// A test in a temporary home that works on keys below the profiles key of
// the registry: it opens them with ProfileKey and closes them all when the
// test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/profilestore.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "testing/temphome.h"

namespace ql::framework::test {

class ProfileRegistryTest : public ql::testing::TempHomeTest {
 protected:
  void TearDown() override {
    for (HKEY key : keys_) RegCloseKey(key);
    TempHomeTest::TearDown();
  }

  // A key below the profiles key, created when missing.
  HKEY ProfileKey(const std::u16string& path) {
    const std::u16string full = std::u16string(kProfilesRoot) + u"\\" + path;
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    keys_.push_back(key);
    return key;
  }
  // Stores the text as a REG_SZ value with its NUL.
  static void SetText(HKEY key, const char16_t* name, std::u16string_view text) {
    const std::u16string value(text);
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * 2)),
              ERROR_SUCCESS);
  }

 private:
  std::vector<HKEY> keys_;
};

}  // namespace ql::framework::test
