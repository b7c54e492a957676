#include "testing/temphome.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "text/utf16.h"

namespace ql::testing {

namespace fs = std::filesystem;

TempHome::TempHome() {
  std::string pattern = (fs::temp_directory_path() / "quillon-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  for (const char* dir : {".config", ".local/state", ".local/share", ".cache", "Documents", "run"})
    fs::create_directories(fs::path(root_) / dir);
  chmod(Path("run").c_str(), 0700);
  SetVariable("HOME", root_);
  SetVariable("XDG_CONFIG_HOME", Path(".config"));
  SetVariable("XDG_STATE_HOME", Path(".local/state"));
  SetVariable("XDG_DATA_HOME", Path(".local/share"));
  SetVariable("XDG_CACHE_HOME", Path(".cache"));
  SetVariable("XDG_DOCUMENTS_DIR", Path("Documents"));
  SetVariable("XDG_RUNTIME_DIR", Path("run"));
}

TempHome::~TempHome() {
  for (const auto& [name, value] : saved_) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TempHome::SetVariable(const char* name, const char* value) const {
  if (!saved_.count(name)) {
    const char* old = getenv(name);
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

std::string TempHome::Path(const std::string& relative) const { return root_ + "/" + relative; }

std::u16string TempHome::WidePath(const std::string& relative) const { return Utf8ToUtf16(Path(relative)); }

std::string TempHome::WriteFile(const std::string& relative, const std::string& content) const {
  const std::string path = Path(relative);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
  return path;
}

std::string TempHome::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace ql::testing
