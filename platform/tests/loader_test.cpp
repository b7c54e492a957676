/*
 * Checks that Windows library names load ELF shared objects, and that exports, module paths and
 * errors behave as Win32 callers expect. The tests load small fixture libraries from a directory
 * fixed at build time. One of these loads a sibling itself, to show that a bare name is looked up
 * beside the image that asks. The fixture class keeps each module loaded through its helper and
 * frees it after the test, while handles obtained in other ways are freed by the test.
 */
#include "platform/loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/errors.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::platform::test {

namespace {

const std::string kFixtureDir = QL_LOADER_FIXTURE_DIR;

using AnswerFunction = int (*)();
using LoadFunction = HMODULE (*)(const char16_t*);
using OwnModuleFunction = HMODULE (*)();

// An export bound as the function type it has.
template <class Function>
Function Bind(HMODULE module, const char* name) {
  // The cast checks nothing: the caller must name the export's true signature. A missing export
  // comes back as null, so test the result before calling it.
  return reinterpret_cast<Function>(GetProcAddress(module, name));
}

std::u16string FixturePath(const std::string& fileName) { return ql::Utf8ToUtf16(kFixtureDir + "/" + fileName); }

// Gives an empty string when the path does not exist. Expected paths go through it because links
// in the build directory would otherwise make equal files compare as different.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : "";
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string ModuleFileName(HMODULE module) {
  char16_t buffer[PATH_MAX];
  const DWORD length = GetModuleFileNameW(module, buffer, PATH_MAX);
  // The string is built from the returned length, so a failed call, which returns 0, gives an
  // empty name.
  return ql::Utf16ToUtf8(std::u16string_view(buffer, length));
}

// Its address lies inside the test program, which makes the program the asking image or the module
// looked for.
void FunctionOfThisProgram() {}

class LoaderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HMODULE module : loaded_) FreeLibrary(module);
  }

  HMODULE Load(const std::u16string& name) {
    // A marker no test expects: a load that left the last error alone would show up, on success as
    // well as on failure.
    SetLastError(12345);
    HMODULE module = LoadLibraryW(name.c_str());
    // Each successful load holds its own reference, so a library loaded twice is stored twice and
    // freed twice.
    if (module) loaded_.push_back(module);
    return module;
  }

 private:
  std::vector<HMODULE> loaded_;
};

TEST_F(LoaderTest, DllNamesLoadTheSharedObjectAndBindExports) {
  std::u16string backslashed = FixturePath("loaderfixture.DLL");
  for (char16_t& c : backslashed)
    if (c == u'/') c = u'\\';
  // Three spellings of one file: a lower-case .dll, an upper-case .DLL with backslashes, and the
  // real .so name.
  for (const std::u16string& name : {FixturePath("loaderfixture.dll"), backslashed, FixturePath("loaderfixture.so")}) {
    HMODULE module = Load(name);
    ASSERT_NE(module, nullptr) << ql::LastLoadErrorText();
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto answer = Bind<AnswerFunction>(module, "LoaderFixtureAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
  }
}

TEST_F(LoaderTest, ExportsAreBoundByTheirExactNames) {
  HMODULE module = Load(FixturePath("loaderfixture.dll"));
  ASSERT_NE(module, nullptr);
  // Neither another case nor the decorated stdcall form finds the export; the names must match
  // exactly.
  for (const char* name : {"LoaderFixtureMissing", "loaderfixtureanswer", "_LoaderFixtureAnswer@0"}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << name;
  }
  // A small number in place of a name asks for an export by ordinal, which is answered like a
  // missing name.
  EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(uintptr_t{1})), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
}

TEST_F(LoaderTest, BareNamesResolveInTheAskingImagesDirectory) {
  const std::string programDir = DirectoryOf(RealPath("/proc/self/exe"));
  // If both directories were the same, the lookups below could not show which one was searched.
  ASSERT_NE(programDir, kFixtureDir);
  // The second argument is an address within the asking image. The path is built even though no
  // such file exists there, as the failing load below confirms.
  EXPECT_EQ(ql::ResolveLibraryPath(u"loaderfixture.dll", reinterpret_cast<const void*>(&FunctionOfThisProgram)),
            programDir + "/loaderfixture.so");

  // Asked from the test program, the fixture's directory is not searched.
  EXPECT_EQ(Load(u"loaderfixture.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

  // Asked from a library in the fixture directory, it is.
  HMODULE caller = Load(FixturePath("loaderfixturecaller.dll"));
  ASSERT_NE(caller, nullptr) << ql::LastLoadErrorText();
  auto loadFromCaller = Bind<LoadFunction>(caller, "LoaderFixtureLoad");
  ASSERT_NE(loadFromCaller, nullptr);
  HMODULE sibling = loadFromCaller(u"loaderfixture.dll");
  ASSERT_NE(sibling, nullptr) << ql::LastLoadErrorText();
  // Equal handles show that the caller's bare name reached the same library as the full path.
  EXPECT_EQ(sibling, Load(FixturePath("loaderfixture.so")));
  // This reference was taken inside the caller library and not through Load, so TearDown does not
  // know it.
  FreeLibrary(sibling);
}

// Only a final .dll, in any case, is replaced, so module.dll.old stays as it is. The dot in the
// directory q.d is not taken for an extension, and module still gains .so.
TEST_F(LoaderTest, NamesWithADirectoryLoadAsGiven) {
  EXPECT_EQ(ql::ResolveLibraryPath(u"sub\\dir\\module.Dll", nullptr), "sub/dir/module.so");
  EXPECT_EQ(ql::ResolveLibraryPath(u"/opt/q/module.dll.old", nullptr), "/opt/q/module.dll.old");
  EXPECT_EQ(ql::ResolveLibraryPath(u"/opt/q/module.so", nullptr), "/opt/q/module.so");
  EXPECT_EQ(ql::ResolveLibraryPath(u"/opt/q.d/module", nullptr), "/opt/q.d/module.so") << "no extension";
}

TEST_F(LoaderTest, FailedLoadsReportWhy) {
  ql::testing::TempHome temp;
  temp.WriteFile("notalib.so", "this is text, not a shared object\n");
  // A missing file gives ERROR_MOD_NOT_FOUND; something that exists but cannot be loaded gives
  // ERROR_BAD_EXE_FORMAT; an empty name is a bad parameter.
  struct Case {
    std::u16string name;
    DWORD lastError;
  } cases[] = {
      {FixturePath("nosuchlibrary.dll"), ERROR_MOD_NOT_FOUND},
      {ql::Utf8ToUtf16(temp.Path("nosuchdir/module.dll")), ERROR_MOD_NOT_FOUND},
      {temp.WidePath("notalib.dll"), ERROR_BAD_EXE_FORMAT},
      {temp.WidePath(""), ERROR_BAD_EXE_FORMAT},  // a directory
      {FixturePath("loaderfixtureunresolved.dll"), ERROR_BAD_EXE_FORMAT},
      {u"", ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.name));
    EXPECT_EQ(Load(c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.lastError);
  }
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  // Loaded again because other failures came in between and the text describes the latest one. It
  // names the .so that was tried, not the .dll asked for.
  EXPECT_EQ(Load(temp.WidePath("notalib.dll")), nullptr);
  EXPECT_NE(ql::LastLoadErrorText().find("notalib.so"), std::string::npos) << ql::LastLoadErrorText();
}

TEST_F(LoaderTest, LoadErrorTextBelongsToEachThread) {
  EXPECT_EQ(Load(FixturePath("nosuchlibrary.dll")), nullptr);
  std::string seenByOther = "unset";
  std::thread other([&] { seenByOther = ql::LastLoadErrorText(); });
  // The join must come before seenByOther is read, as the other thread writes it.
  other.join();
  EXPECT_EQ(seenByOther, "");
  EXPECT_NE(ql::LastLoadErrorText(), "");
}

TEST_F(LoaderTest, NarrowNamesLoadToo) {
  const std::string name = kFixtureDir + "/loaderfixture.dll";
  HMODULE module = LoadLibraryA(name.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "LoaderFixtureAnswer"), nullptr);
  // This module was loaded without the helper, so the test gives back the reference itself.
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LoaderTest, ModuleFileNames) {
  HMODULE module = Load(FixturePath("loaderfixture.dll"));
  ASSERT_NE(module, nullptr);
  const std::string expected = RealPath(kFixtureDir + "/loaderfixture.so");
  EXPECT_EQ(ModuleFileName(module), expected);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(ModuleFileName(nullptr), RealPath("/proc/self/exe"));

  // Too small: cut, terminated, the size returned.
  char16_t small[8];
  // Eight units hold seven characters and the NUL. The result equals the buffer size, so a caller
  // detects the cut by that or by the error code.
  EXPECT_EQ(GetModuleFileNameW(module, small, 8), 8u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(small), ql::Utf8ToUtf16(expected.substr(0, 7)));
  EXPECT_EQ(GetModuleFileNameW(module, nullptr, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST_F(LoaderTest, ModuleOfAddress) {
  HMODULE fixture = Load(FixturePath("loaderfixture.dll"));
  ASSERT_NE(fixture, nullptr);
  const auto answer = reinterpret_cast<const void*>(Bind<AnswerFunction>(fixture, "LoaderFixtureAnswer"));
  EXPECT_EQ(ql::ModuleOfAddress(answer), fixture);

  HMODULE caller = Load(FixturePath("loaderfixturecaller.dll"));
  ASSERT_NE(caller, nullptr);
  auto ownModule = Bind<OwnModuleFunction>(caller, "LoaderFixtureOwnModule");
  ASSERT_NE(ownModule, nullptr);
  EXPECT_EQ(ownModule(), caller);

  HMODULE program = ql::ModuleOfAddress(reinterpret_cast<const void*>(&FunctionOfThisProgram));
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(ModuleFileName(program), RealPath("/proc/self/exe"));

  int onTheStack = 0;
  // A stack address belongs to no loaded image, so there is no module to return.
  EXPECT_EQ(ql::ModuleOfAddress(&onTheStack), nullptr);
}

TEST_F(LoaderTest, ProcessAndThreadIds) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  DWORD otherThread = 0;
  std::thread other([&] { otherThread = GetCurrentThreadId(); });
  other.join();
  EXPECT_NE(otherThread, 0u);
  // This thread was alive the whole time the other one ran, so the two numbers cannot be one
  // number used again.
  EXPECT_NE(otherThread, GetCurrentThreadId());
}

}  // namespace

}  // namespace ql::platform::test
