#include "objecttesting.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace ql::qln4com::test {
namespace {

// A std::string must not be built from the null that getenv returns for an unset variable, hence
// the empty fallback.
std::string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
}

}  // namespace

std::string ObjectDirectory(const ql::testing::TempHome& home, const std::string& name, const std::string& variant) {
  namespace fs = std::filesystem;
  const fs::path directory = home.Path(name);
  // An existing directory is accepted, and the copies overwrite, so a name can be used again.
  fs::create_directories(directory);
  // Copies, not links: each directory's libraries are libraries of their own.
  fs::copy_file(BinDirectory() + "/qln4com.so", directory / "qln4com.so", fs::copy_options::overwrite_existing);
  if (!variant.empty())
    fs::copy_file(std::string(QL_API_KERNEL_DIR) + "/" + variant + ".so", directory / "qln4core.so",
                  fs::copy_options::overwrite_existing);
  return directory.string();
}

ObjectLibrary::ObjectLibrary(const std::string& directory) {
  // RTLD_NOW makes an unresolved symbol fail here and not at a later call. RTLD_LOCAL keeps this
  // copy's symbols from resolving those of other libraries.
  library_ = dlopen((directory + "/qln4com.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library_, nullptr) << dlerror();
}

ObjectLibrary::~ObjectLibrary() {
  if (!library_) return;
  // Unloading would unmap code that a remaining object still points to, so each Held must be
  // released before the library goes.
  EXPECT_EQ(CanUnloadNow(), S_OK) << "an object, class object or lock of the library left";
  dlclose(library_);
}

template <typename Function>
Function ObjectLibrary::Bound(const char* name) const {
  // A library that did not load and a name it does not export both give null, which the callers
  // turn into E_FAIL.
  return library_ ? reinterpret_cast<Function>(dlsym(library_, name)) : nullptr;
}

HRESULT ObjectLibrary::ClassObject(const CLSID& classId, void** object) {
  const auto get = Bound<DllGetClassObjectFunction>("DllGetClassObject");
  return get ? get(&classId, &IID_IClassFactory, object) : E_FAIL;
}

Held<ICoreKernel> ObjectLibrary::NewObject() {
  IClassFactory* factory = nullptr;
  if (ClassObject(CLSID_CoreKernel, reinterpret_cast<void**>(&factory)) != S_OK) return {};
  void* made = nullptr;
  // The result is not looked at: on failure the pointer stays null and so does the Held. The
  // factory is released either way, since the object does not need it.
  factory->lpVtbl->CreateInstance(factory, nullptr, &IID_ICoreKernel, &made);
  factory->lpVtbl->Release(factory);
  return Held<ICoreKernel>(static_cast<ICoreKernel*>(made));
}

HRESULT ObjectLibrary::CanUnloadNow() {
  const auto canUnload = Bound<DllCanUnloadNowFunction>("DllCanUnloadNow");
  return canUnload ? canUnload() : E_FAIL;
}

HRESULT ObjectLibrary::Register() {
  const auto registerServer = Bound<DllRegisterServerFunction>("DllRegisterServer");
  return registerServer ? registerServer() : E_FAIL;
}

HRESULT ObjectLibrary::Unregister() {
  // Both registration functions have the same signature, so one function type serves for the two.
  const auto unregisterServer = Bound<DllRegisterServerFunction>("DllUnregisterServer");
  return unregisterServer ? unregisterServer() : E_FAIL;
}

Held<IUnknown> NewSink(CoreKernelEvents** events) {
  auto* made = new CoreKernelEvents;
  // This reference is the one the returned Held stands for. The pointer in *events adds none and
  // is valid only as long as the sink is held.
  made->AddRef();
  *events = made;
  return Held<IUnknown>(made->Unknown());
}

Held<IConnectionPoint> PointOf(const Held<ICoreKernel>& object) {
  Held<IConnectionPointContainer> container = Ask<IConnectionPointContainer>(object, IID_IConnectionPointContainer);
  IConnectionPoint* point = nullptr;
  if (container) container->lpVtbl->FindConnectionPoint(container.get(), &DIID__ICoreKernelEvents, &point);
  return Held<IConnectionPoint>(point);
}

DWORD Connect(const Held<ICoreKernel>& object, IUnknown* sink) {
  Held<IConnectionPoint> point = PointOf(object);
  DWORD cookie = 0;
  // Without a connection point the call is skipped and the cookie stays 0, the same answer as a
  // refusal.
  if (point && point->lpVtbl->Advise(point.get(), sink, &cookie) != S_OK) return 0;
  return cookie;
}

StandardError::StandardError() {
  // mkstemp writes the final name into this buffer, so it must be an array, and the path is taken
  // from it afterwards.
  char path[] = "/tmp/qln4com-stderr-XXXXXX";
  const int file = mkstemp(path);
  EXPECT_GE(file, 0);
  path_ = path;
  // Text still buffered belongs to the old destination and is pushed out before descriptor 2
  // changes.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  dup2(file, STDERR_FILENO);
  close(file);
}

StandardError::~StandardError() {
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  std::remove(path_.c_str());
}

std::string StandardError::Text() const {
  // The file is read by its path, so buffered output has to reach it first.
  std::fflush(stderr);
  return ql::testing::TempHome::ReadFile(path_);
}

void CoreKernelTest::SetUp() {
  TempHomeTest::SetUp();
  Home().SetVariable("DISPLAY", nullptr);
}

int32_t CoreKernelTest::LastResult(const Held<ICoreKernel>& object) {
  // Stays -1 if the getter stores nothing.
  INT value = -1;
  object->lpVtbl->get_LastResult(object.get(), &value);
  return value;
}

void StandInObjectTest::SetUp() {
  CoreKernelTest::SetUp();
  directory_ = ObjectDirectory(Home(), "kernel", "apikernel");
  kernel_.emplace(directory_ + "/qln4core.so");
  library_.emplace(directory_);
  object_ = library_->NewObject();
  ASSERT_TRUE(object_);
  sinkHeld_ = NewSink(&sink_);
  ASSERT_EQ(Connect(object_, sinkHeld_.get()), 1u);
  script_.emplace(object_.get());
  // Reading a log empties it, so these two calls drop what making the object left there.
  kernel_->Calls();
  kernel_->Arguments();
}

void StandInObjectTest::TearDown() {
  script_.reset();
  object_.Reset();
  sinkHeld_.Reset();
  library_.reset();
  kernel_.reset();
  CoreKernelTest::TearDown();
}

std::string StandInObjectTest::Call(std::u16string_view member, std::vector<ql::testing::Argument> arguments) {
  const Outcome outcome = script_->Call(member, std::move(arguments));
  // A kernel code is no failed call: code 371 shows as "i4 371". Only an answer other than S_OK
  // puts "hr" and its decimal number in front.
  return (outcome.answer == S_OK ? "" : "hr " + std::to_string(outcome.answer) + " ") + Show(outcome.result);
}

std::string StandInObjectTest::Got(std::u16string_view property) {
  const Outcome outcome = script_->Get(property);
  return (outcome.answer == S_OK ? "" : "hr " + std::to_string(outcome.answer) + " ") + Show(outcome.result);
}

Held<ICoreKernel> NewObjectTelling(ObjectLibrary& library, std::string& told) {
  StandardError errors;
  Held<ICoreKernel> object = library.NewObject();
  // Read before the return, since the destructor deletes the file.
  told = errors.Text();
  return object;
}

bool LibraryLoaded(const std::string& path) {
  // RTLD_NOLOAD yields a handle only for a library already loaded, and that handle counts as a
  // reference, so it is closed again.
  void* held = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (held) dlclose(held);
  return held != nullptr;
}

std::vector<std::string> Environment() {
  std::vector<std::string> lines;
  for (char** entry = environ; *entry; ++entry) lines.emplace_back(*entry);
  return lines;
}

}  // namespace ql::qln4com::test
