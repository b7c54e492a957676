/*
 * Keeps the process's window classes, windows and registered message names in one registry behind
 * one mutex. Lookups return shared pointers or copies, so window procedures and queue calls run
 * after the lock is released. The mutex is not recursive, so functions that combine several steps,
 * such as RetireToolkitWindow, call the locking functions one after another without holding it.
 * Classes and windows are tied by a count: AddWindow raises it, RemoveWindow lowers it, and
 * RemoveClass refuses while it is above zero.
 */
#include "windowregistry.h"

#include <map>
#include <mutex>
#include <set>

#include "msgqueue.h"
#include "platform/errors.h"
#include "platform/imm.h"
#include "platform/loader.h"
#include "publication.h"
#include "text/utf16.h"

namespace ql {
namespace {

// Class atoms and registered messages share the range of string atoms.
constexpr UINT kFirstAtom = 0xC000;
constexpr UINT kLastAtom = 0xFFFF;
// Window handles are numbers counted up from here, never reused.
constexpr uintptr_t kFirstHandle = 0x10010;

struct Registry {
  std::mutex lock;
  // Keyed by (instance, class name folded to lower case).
  std::map<std::pair<HINSTANCE, std::u16string>, std::shared_ptr<WindowClass>> classes;
  std::set<ATOM> atoms;
  std::map<HWND, std::shared_ptr<Window>> windows;
  uintptr_t nextHandle = kFirstHandle;
  std::map<std::u16string, UINT> messageNumbers;  // folded name
  // Holds the spelling of the first registration, not the folded one.
  std::map<UINT, std::u16string> messageNames;
};

// Never destroyed: windows may be looked up while the process exits.
Registry& TheRegistry() {
  static Registry* instance = new Registry;
  return *instance;
}

// The lowest free number of the atom range, or 0.
UINT FreeNumber(const std::set<ATOM>& atoms) {
  // The set is sorted, so the first gap ends the search: with 0xC000, 0xC001 and 0xC003 in use the
  // result is 0xC002. UINT is wider than ATOM, so a full range leaves 0x10000 here, which is
  // turned into 0.
  UINT candidate = kFirstAtom;
  for (ATOM used : atoms) {
    if (used > candidate) break;
    if (used == candidate) ++candidate;
  }
  return candidate <= kLastAtom ? candidate : 0;
}

}  // namespace

ATOM AddClass(HINSTANCE instance, const std::u16string& name, UINT style, WNDPROC procedure) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  // The folded name makes "Panel" and "PANEL" the same class within one instance; the entry itself
  // keeps the name as given.
  auto key = std::make_pair(instance, ToLowerCopy(name));
  if (registry.classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  const UINT atom = FreeNumber(registry.atoms);
  if (atom == 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  auto windowClass = std::make_shared<WindowClass>();
  windowClass->instance = instance;
  windowClass->name = name;
  windowClass->style = style;
  windowClass->procedure = procedure;
  windowClass->atom = static_cast<ATOM>(atom);
  registry.atoms.insert(windowClass->atom);
  registry.classes.emplace(std::move(key), std::move(windowClass));
  return static_cast<ATOM>(atom);
}

BOOL RemoveClass(HINSTANCE instance, const std::u16string& name) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.classes.find(std::make_pair(instance, ToLowerCopy(name)));
  if (found == registry.classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (found->second->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  // The atom is read through the iterator, so it has to go before the class is erased. From then
  // on FreeNumber can give it out again.
  registry.atoms.erase(found->second->atom);
  registry.classes.erase(found);
  return TRUE;
}

std::shared_ptr<WindowClass> LookUpClass(HINSTANCE instance, const std::u16string& name, HINSTANCE callerModule) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  const std::u16string folded = ToLowerCopy(name);
  auto found = registry.classes.find(std::make_pair(instance ? instance : callerModule, folded));
  if (found != registry.classes.end()) return found->second;
  // An explicit instance must match exactly. Without one, the name is searched across all modules,
  // but counts only if a single class has it: two modules with "panel", neither of them the
  // caller's, give null. The last error is left to the caller.
  if (instance) return nullptr;
  std::shared_ptr<WindowClass> only;
  for (const auto& [key, windowClass] : registry.classes) {
    if (key.second != folded) continue;
    if (only) return nullptr;
    only = windowClass;
  }
  return only;
}

HWND AddWindow(const std::shared_ptr<Window>& window) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  window->handle = reinterpret_cast<HWND>(registry.nextHandle);
  // The first window gets 0x10010, the next 0x10012. Because numbers do not return, a stale handle
  // finds no entry instead of someone else's window.
  registry.nextHandle += 2;
  if (window->windowClass) ++window->windowClass->windows;
  registry.windows.emplace(window->handle, window);
  return window->handle;
}

void RemoveWindow(HWND handle) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.windows.find(handle);
  // An unknown or already removed handle is ignored, so a repeated call cannot lower the class's
  // count twice.
  if (found == registry.windows.end()) return;
  if (found->second->windowClass) --found->second->windowClass->windows;
  registry.windows.erase(found);
}

void RetireToolkitWindow(HWND handle) {
  // The shared pointer keeps the window and its queue pointer usable through the steps below. The
  // registry entry goes last, so the handle can still be looked up while the queue and the
  // composition result are cleared.
  const auto window = FindWindowEntry(handle);
  if (!window) return;
  window->destroying.store(true);
  window->queue->ForgetWindow(handle);
  SetCompositionResult(handle, {});
  RemoveWindow(handle);
}

std::shared_ptr<Window> FindWindowEntry(HWND handle) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.windows.find(handle);
  return found == registry.windows.end() ? nullptr : found->second;
}

// For calls that only the window's own thread may make. It sets the last error on failure, unlike
// FindWindowEntry, so callers can simply return.
std::shared_ptr<Window> OwnWindowEntry(HWND handle) {
  auto window = FindWindowEntry(handle);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (window->remote || window->threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return window;
}

std::vector<std::shared_ptr<Window>> ListWindows(const std::function<bool(const Window&)>& matches) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  std::vector<std::shared_ptr<Window>> list;
  for (const auto& [handle, window] : registry.windows)
    if (matches(*window)) list.push_back(window);
  return list;
}

LRESULT CallProcedure(const Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Loaded once, so that the null check and the call use the same procedure even if another thread
  // replaces it in between.
  const WNDPROC procedure = window.procedure.load();
  return procedure ? procedure(window.handle, message, wParam, lParam) : 0;
}

bool DeliverToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  // The local reference keeps the window alive if its procedure removes it during the call. A
  // false return sets no last error, and the result is 0 then.
  const std::shared_ptr<Window> window = FindWindowEntry(handle);
  if (!window || window->remote || window->threadId != GetCurrentThreadId()) return false;
  *result = CallProcedure(*window, message, wParam, lParam);
  return true;
}

void ReleaseThreadWindows(DWORD threadId) {
  // Works on a copied list, because RemoveWindow takes the lock and erases from the map that
  // ListWindows walks.
  const auto owned = ListWindows([threadId](const Window& w) { return !w.remote && w.threadId == threadId; });
  for (const auto& window : owned) {
    if (window->publication) window->publication->Close();
    RemoveWindow(window->handle);
  }
}

std::u16string RegisteredMessageName(UINT message) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.messageNames.find(message);
  return found == registry.messageNames.end() ? std::u16string() : found->second;
}

UINT RegisteredMessageNumber(std::u16string_view name) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.messageNumbers.find(ToLowerCopy(name));
  return found == registry.messageNumbers.end() ? 0 : found->second;
}

UINT RegisterMessageName(std::u16string_view name) {
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  std::u16string folded = ToLowerCopy(name);
  auto found = registry.messageNumbers.find(folded);
  // Registering a known name again returns its number, whatever the case of the letters.
  if (found != registry.messageNumbers.end()) return found->second;
  // Names are not removed from the table, so its size gives the next unused number: the first name
  // gets 0xC000, the third 0xC002.
  const UINT number = kFirstAtom + static_cast<UINT>(registry.messageNumbers.size());
  if (number > kLastAtom) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  registry.messageNumbers.emplace(std::move(folded), number);
  registry.messageNames.emplace(number, std::u16string(name));
  return number;
}

}  // namespace ql
