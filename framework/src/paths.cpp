#include "framework/paths.h"

#include <algorithm>

#include "text/utf16.h"

namespace ql {

namespace {

template <typename Char>
bool IsSeparator(Char c) {
  return c == Char('\\') || c == Char('/');
}

template <typename Char>
bool HasSeparator(std::basic_string_view<Char> text) {
  return std::any_of(text.begin(), text.end(), IsSeparator<Char>);
}

template <typename Char>
bool IsAbsolute(std::basic_string_view<Char> path) {
  return !path.empty() && IsSeparator(path.front());
}

template <typename Char>
std::basic_string<Char> WithSlashes(std::basic_string_view<Char> path) {
  std::basic_string<Char> result(path);
  std::replace(result.begin(), result.end(), Char('\\'), Char('/'));
  return result;
}

template <typename Char>
std::basic_string<Char> WithTrailingSlash(std::basic_string_view<Char> path) {
  std::basic_string<Char> result(path);
  if (!result.empty() && !IsSeparator(result.back())) result += Char('/');
  return result;
}

template <typename Char>
std::basic_string<Char> WithDefaultExtension(std::basic_string_view<Char> name,
                                             std::basic_string_view<Char> extension) {
  std::basic_string<Char> result(name);
  if (name.empty() || extension.empty()) return result;
  const size_t dot = name.rfind(Char('.'));
  if (dot == name.npos || HasSeparator(name.substr(dot + 1))) result += extension;
  return result;
}

template <typename Char>
std::basic_string<Char> FullPath(std::basic_string_view<Char> directory, std::basic_string_view<Char> name) {
  if (IsAbsolute(name)) return std::basic_string<Char>(name);
  return WithTrailingSlash(directory) + std::basic_string<Char>(name);
}

template <typename Char>
std::basic_string<Char> FileDir(std::basic_string_view<Char> path) {
  std::basic_string<Char> result = WithSlashes(path);
  const size_t slash = result.rfind(Char('/'));
  result.resize(slash == result.npos ? 0 : slash + 1);
  return result;
}

}  // namespace

bool IsAbsolutePath(std::u16string_view path) { return IsAbsolute(path); }
bool IsAbsolutePathA(std::string_view path) { return IsAbsolute(path); }

std::u16string ToBackslashes(std::u16string_view path) { return WithSlashes(path); }
std::string ToBackslashesA(std::string_view path) { return WithSlashes(path); }

std::u16string AddTrailingSlash(std::u16string_view path) { return WithTrailingSlash(path); }
std::string AddTrailingSlashA(std::string_view path) { return WithTrailingSlash(path); }

std::u16string AddDefaultExtension(std::u16string_view name, std::u16string_view extension) {
  return WithDefaultExtension(name, extension);
}
std::string AddDefaultExtensionA(std::string_view name, std::string_view extension) {
  return WithDefaultExtension(name, extension);
}

std::u16string MakeFullPath(std::u16string_view directory, std::u16string_view name) {
  return FullPath(directory, name);
}
std::string MakeFullPathA(std::string_view directory, std::string_view name) { return FullPath(directory, name); }

std::u16string ExtractFileDir(std::u16string_view path) { return FileDir(path); }
std::string ExtractFileDirA(std::string_view path) { return FileDir(path); }

std::u16string ExtractFileName(std::u16string_view path) {
  const std::u16string converted = WithSlashes(path);
  const size_t slash = converted.rfind(u'/');
  return slash == converted.npos ? converted : converted.substr(slash + 1);
}

bool IsBareFileName(std::u16string_view name) {
  return !name.empty() && name.find_first_of(u"\\/") == std::u16string_view::npos && name != u"." && name != u"..";
}

std::u16string MakeRelativePath(std::u16string_view directory, std::u16string_view path) {
  const std::u16string base = WithTrailingSlash<char16_t>(WithSlashes(directory));
  const std::u16string converted = WithSlashes(path);
  if (ql::StartsWithNoCase(converted, base)) return converted.substr(base.size());
  return converted;
}

std::u16string ChangeFileExt(std::u16string_view name, std::u16string_view extension) {
  if (name.empty()) return {};
  std::u16string result(name);
  const size_t dot = result.rfind(u'.');
  if (dot != result.npos && !HasSeparator(name.substr(dot + 1))) result.resize(dot);
  if (!extension.empty()) {
    result += u'.';
    result += extension;
  }
  return result;
}

}  // namespace ql
