// The files behind HKEY_CURRENT_USER and the process's copy of their tree.
//
// Each call takes the lock file (shared to read, exclusive to change), reads
// the files again when they changed since this process last saw them, and
// runs its work on the tree; a change is written back at once, atomically,
// before the lock is released. Changes are noticed by a generation count in
// the lock file, which every writer raises, and by the files' identity
// (inode, size, times), which catches edits made by hand.
#pragma once

#include <functional>

#include "keytree.h"
#include "platform/win32types.h"

namespace ql::registry {

// The files a change touched.
class Changes {
 public:
  // The file that holds the key changed (its values, or the key itself).
  void Touch(const Key& key) { (key.IsVolatile() ? volatileFile_ : persistentFile_) = true; }
  bool Persistent() const { return persistentFile_; }
  bool Volatile() const { return volatileFile_; }

 private:
  bool persistentFile_ = false;
  bool volatileFile_ = false;
};

// Runs `read` on the current tree and returns what it returns, or the error
// that kept it from running.
LONG ReadRegistry(const std::function<LONG(const Key& root)>& read);

// Runs `change` on the current tree under the exclusive lock and writes the
// files it touched; returns what `change` returns, or the error that kept
// it from running or its change from being written (the change is then
// forgotten).
LONG ChangeRegistry(const std::function<LONG(Key& root, Changes& changes)>& change);

}  // namespace ql::registry
