#include "script/pathconfinement.h"

#include <filesystem>
#include <system_error>

namespace ql::script {
namespace {

// Whether the path is the folder or lies below it, by its components.
bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto inside = path.begin();
  for (auto part = folder.begin(); part != folder.end(); ++part, ++inside) {
    if (part->empty()) continue;
    if (inside == path.end() || *inside != *part) return false;
  }
  return true;
}

// The path as the system resolves it: its deepest part that exists with
// every link resolved, and the rest as written.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path existing = path;
  std::filesystem::path rest;
  while (!existing.empty() && !std::filesystem::exists(std::filesystem::symlink_status(existing, error))) {
    rest = rest.empty() ? existing.filename() : existing.filename() / rest;
    if (existing == existing.parent_path()) break;
    existing = existing.parent_path();
  }
  const std::filesystem::path canonical = std::filesystem::canonical(existing, error);
  if (error) return {};
  return rest.empty() ? canonical : canonical / rest;
}

}  // namespace

PathConfinement::PathConfinement(std::string folder)
    : folder_(folder.empty() ? std::string() : std::filesystem::path(folder).lexically_normal().string()) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

bool PathConfinement::Permits(const std::string& path) const {
  if (folder_.empty() || path.empty() || path.front() != '/') return false;
  const std::filesystem::path given = std::filesystem::path(path).lexically_normal();
  const std::filesystem::path folder(folder_);
  if (!Within(given, folder)) return false;
  const std::filesystem::path below = given.lexically_relative(folder);
  for (const std::filesystem::path& part : below) {
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    if (name.front() == '.') return false;
  }
  // A link inside the folder that leads out of it.
  const std::filesystem::path resolvedFolder = Resolved(folder);
  const std::filesystem::path resolved = Resolved(given);
  return !resolvedFolder.empty() && !resolved.empty() && Within(resolved, resolvedFolder);
}

}  // namespace ql::script
