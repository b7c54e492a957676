// A fresh, private home directory for one test: HOME and the XDG variables
// point into it while the object lives, and it is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace ql::testing {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  // The directory itself, without a trailing "/".
  const std::string& Root() const { return root_; }
  // Root() + "/" + relative.
  std::string Path(const std::string& relative) const;
  std::u16string WidePath(const std::string& relative) const;
  // Writes a file (creating parent directories) and returns its path.
  std::string WriteFile(const std::string& relative, const std::string& content) const;
  // Whole content of a file; empty when it does not exist.
  static std::string ReadFile(const std::string& path);
  // Sets (or, for a null value, unsets) an environment variable until the
  // home goes away, when its old value comes back.
  void SetVariable(const char* name, const char* value) const;
  void SetVariable(const char* name, const std::string& value) const { SetVariable(name, value.c_str()); }

 private:
  std::string root_;
  mutable std::map<std::string, std::optional<std::string>> saved_;
};

// Base of tests that each run in their own temporary home.
class TempHomeTest : public ::testing::Test {
 protected:
  void SetUp() override { home_.emplace(); }
  void TearDown() override { home_.reset(); }
  const TempHome& Home() const { return *home_; }

 private:
  std::optional<TempHome> home_;
};

}  // namespace ql::testing
