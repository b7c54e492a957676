/*
 * Exercises the registry API against real files below a temporary home: persistent keys in
 * user.reg, volatile keys in a file of the runtime directory. The fixture's helpers create, open,
 * write, read and list keys and keep their handles, which TearDown closes. Tests look at a result
 * through the API, through the file on disk, or after ReadAgainFromFiles has forced a fresh load.
 * Some run a SyncPeer process beside this one to check that changes cross processes. Others plant
 * damaged or foreign files by hand and check which error comes first and what is left on disk.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "syncpeerprocess.h"
#include "testing/temphome.h"

namespace {

using ql::testing::TempHomeTest;

// Writes each UTF-16 unit low byte first, so U+20AC becomes the bytes AC 20. No NUL is added;
// BytesWithNul is for values that need one.
std::string Bytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The whole literal, with the NULs it holds and the one it ends with.
template <size_t N>
std::string BytesWithNul(const char16_t (&text)[N]) {
  // N counts the literal's closing NUL too. For u"one\0two\0" it is 9 units, 18 bytes, so the list
  // ends with the two NULs that REG_MULTI_SZ calls for.
  return Bytes(std::u16string_view(text, N));
}

// The number's four bytes as they lie in memory, the form in which REG_DWORD data is passed to the
// API.
std::string Bytes(DWORD number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); }

// Handles got through Create and Open belong to the fixture. A test that closes a key itself calls
// the API directly, so that no handle is closed a second time in TearDown.
class RegistryTest : public TempHomeTest {
 protected:
  void TearDown() override {
    // The keys are closed before the base class's own teardown runs.
    for (HKEY key : keys_) RegCloseKey(key);
    TempHomeTest::TearDown();
  }

  // For calls that must succeed: a failure is noted at once. Tests that expect a refusal call
  // RegCreateKeyExW themselves. Without a disposition pointer the caller does not learn whether
  // the key is new.
  HKEY Create(const char16_t* path, DWORD options = REG_OPTION_NON_VOLATILE, DWORD* disposition = nullptr,
              HKEY parent = HKEY_CURRENT_USER, REGSAM access = KEY_READ | KEY_WRITE) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, options, access, nullptr, &key, disposition), ERROR_SUCCESS);
    if (key) keys_.push_back(key);
    return key;
  }

  // Unlike Create, hands the status back unchecked, so that tests can expect failures.
  LONG Open(const char16_t* path, HKEY* key, REGSAM access = KEY_READ, HKEY parent = HKEY_CURRENT_USER) {
    const LONG status = RegOpenKeyExW(parent, path, 0, access, key);
    // The handle is looked at even when opening failed, so the caller must pass an initialised
    // one; whatever is not null here gets closed in TearDown.
    if (*key) keys_.push_back(*key);
    return status;
  }

  // The bytes go out exactly as given, with no NUL appended, so a test can store text without an
  // end or a number of the wrong size.
  static LONG Set(HKEY key, const char16_t* name, DWORD type, const std::string& bytes) {
    return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
  }

  // The value's bytes (and type); empty, with a failure noted, when it cannot
  // be read.
  static std::string Get(HKEY key, const char16_t* name, DWORD* type = nullptr) {
    // Two calls: the first, with no buffer, only asks for the size, the second fills a string of
    // that size. When the value is missing both calls note a failure and the string stays empty.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, nullptr, &size), ERROR_SUCCESS);
    std::string bytes(size, '\0');
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, reinterpret_cast<BYTE*>(bytes.data()), &size), ERROR_SUCCESS);
    return bytes;
  }

  // Asks for index 0, 1, 2 and so on until a call fails. ERROR_NO_MORE_ITEMS is the one proper
  // end; any other status is noted as a failure, and the names found so far are returned.
  static std::vector<std::u16string> SubkeyNames(HKEY key) {
    std::vector<std::u16string> names;
    for (DWORD index = 0;; ++index) {
      char16_t name[256];
      // Has to be set anew for each name: the call replaces the room in the buffer with the length
      // of the name it wrote, not counting the NUL.
      DWORD length = 256;
      const LONG status = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (status != ERROR_SUCCESS) {
        EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
        return names;
      }
      names.emplace_back(name, length);
    }
  }

  // Works like SubkeyNames. A value name longer than 255 units would not fit the buffer and would
  // end the list with a noted failure.
  static std::vector<std::u16string> ValueNames(HKEY key) {
    std::vector<std::u16string> names;
    for (DWORD index = 0;; ++index) {
      char16_t name[256];
      DWORD length = 256;
      const LONG status = RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (status != ERROR_SUCCESS) {
        EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
        return names;
      }
      names.emplace_back(name, length);
    }
  }

  // The tests read this file to see what was stored and overwrite it to plant damage, so the path
  // must agree with the one the registry uses.
  std::string PersistentFile() const { return Home().Path(".config/quillon/registry/user.reg"); }
  std::string VolatileFile() const { return Home().Path("run/quillon-registry-volatile.reg"); }

  // Makes this process read the registry from its files again, as another
  // process would: the configuration directory is reached by another path
  // for a while, which the registry takes for another registry.
  void ReadAgainFromFiles() const {
    const std::string link = Home().Path("config-link");
    // The link is made once and then used again, since a test may call this many times and
    // creating an existing link would throw.
    if (!std::filesystem::exists(link)) std::filesystem::create_directory_symlink(Home().Path(".config"), link);
    Home().SetVariable("XDG_CONFIG_HOME", link);
    HKEY key = nullptr;
    // Opening the root without a path is enough to make the registry load by way of the link.
    // Setting the variable back afterwards changes the path once more, so the next call of the
    // test reads the files too.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    Home().SetVariable("XDG_CONFIG_HOME", Home().Path(".config"));
  }

 private:
  // Open handles that TearDown closes.
  std::vector<HKEY> keys_;
};

TEST_F(RegistryTest, CreatesTheKeysOnTheWayAndTellsWhetherTheKeyIsNew) {
  DWORD disposition = 0;
  HKEY key = Create(u"Software\\Corvane\\Quillon4", REG_OPTION_NON_VOLATILE, &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  Create(u"Software\\Corvane\\Quillon4", REG_OPTION_NON_VOLATILE, &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // An empty path names the parent key itself, so nothing new is made.
  Create(u"", REG_OPTION_NON_VOLATILE, &disposition, key);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  HKEY opened = nullptr;
  EXPECT_EQ(Open(u"Software\\Corvane", &opened), ERROR_SUCCESS);
  EXPECT_EQ(SubkeyNames(opened), std::vector<std::u16string>{u"Quillon4"});
  // Starts as a value that is not null, so the check below proves that a failed open clears the
  // handle. Were it left alone, the fixture would also try to close it.
  HKEY missing = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(Open(u"Software\\Elsewhere", &missing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing, nullptr);

  struct stat st {};
  ASSERT_EQ(stat(PersistentFile().c_str(), &st), 0);
  // Only the owner may read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Writes every case, forces a reload and compares type and bytes, so each value has passed through
// the text form of the file and back.
TEST_F(RegistryTest, ValuesKeepTheirTypeAndBytesThroughTheFile) {
  struct Case {
    const char16_t* name;
    DWORD type;
    std::string bytes;
  };
  // The cases go beyond well-formed data: text without a NUL, text of three bytes that is no whole
  // number of UTF-16 units, surrogates without their partner, a number of two bytes, one above the
  // signed 32-bit range, and an empty value. A file format that stored strings only as text or
  // numbers only as four bytes would lose some of them.
  const Case cases[] = {
      {u"Text", REG_SZ, BytesWithNul(u"Quillon 4")},
      {u"", REG_SZ, Bytes(std::u16string_view(u"the default value"))},
      {u"Awkward \"name\" \\ \u00e9", REG_SZ, BytesWithNul(u"tab\t\"q\" \\ \u20ac \U0001F600 \xD800 \xDC00 end")},
      {u"Odd", REG_SZ, std::string("abc")},
      {u"Expand", REG_EXPAND_SZ, BytesWithNul(u"%HOME%\\x")},
      {u"Multi", REG_MULTI_SZ, BytesWithNul(u"one\0two\0")},
      {u"Binary", REG_BINARY, std::string("\x00\xff\x10\n", 4)},
      {u"Number", REG_DWORD, Bytes(DWORD{4000000000u})},
      {u"Short number", REG_DWORD, std::string("\x01\x02", 2)},
      {u"Empty", REG_NONE, std::string()},
      {u"Quad", 11, std::string("12345678")},
  };
  HKEY key = Create(u"Software\\Values");
  for (const Case& c : cases) ASSERT_EQ(Set(key, c.name, c.type, c.bytes), ERROR_SUCCESS);
  ReadAgainFromFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.name)));
    // None of the cases has this type, so a query that failed to write the type would show.
    DWORD type = 0xBAD;
    EXPECT_EQ(Get(key, c.name, &type), c.bytes);
    EXPECT_EQ(type, c.type);
  }
  // Equal counts show that no value was lost, added or merged with another by the reload.
  EXPECT_EQ(ValueNames(key).size(), std::size(cases));
}

TEST_F(RegistryTest, AShortBufferGetsMoreDataWithTheSizeItNeeds) {
  HKEY key = Create(u"Software\\Sizes");
  Create(u"Software\\Sizes\\Subkey");
  ASSERT_EQ(Set(key, u"Ten", REG_BINARY, "0123456789"), ERROR_SUCCESS);

  char buffer[16] = "untouched";
  // One byte less than the value's ten. The call must report the needed size and the type but
  // leave the buffer as it was.
  DWORD size = 9;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Ten", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_STREQ(buffer, "untouched");
  // With no buffer the call is a question about the size and succeeds, whatever size was passed
  // in.
  size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Ten", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 10u);
  // The size still holds the 10 from the call before, which is just enough.
  EXPECT_EQ(RegQueryValueExW(key, u"Ten", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buffer, 10), "0123456789");
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

  char16_t name[8];
  DWORD length = 3;  // "Ten" needs 4 with its NUL
  // Name and data are both too small now, and one failing call must report both needs: 4 units for
  // the name with its NUL, 10 bytes for the data.
  size = 2;
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(size, 10u);
  // Goes in as 4, the room with the NUL, and comes back as 3, the length without it. That is why
  // the name can be built from it directly.
  length = 4;
  size = sizeof buffer;
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, length), u"Ten");
  EXPECT_EQ(size, 10u);

  length = 6;  // "Subkey" needs 7
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(length, 7u);
  // Uses the 7 that the failing call left in length; asking again with the reported size must
  // work.
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, length), u"Subkey");
  EXPECT_EQ(RegEnumKeyExW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

// The names include a letter outside ASCII, so a comparison that folds only A to Z would make a
// second key here.
TEST_F(RegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling) {
  HKEY key = Create(u"Software\\MixedCase\\\u00c4rger");
  DWORD disposition = 0;
  Create(u"SOFTWARE\\mixedcase\\\u00e4RGER", REG_OPTION_NON_VOLATILE, &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  HKEY software = nullptr;
  ASSERT_EQ(Open(u"software", &software), ERROR_SUCCESS);
  // The spelling of the first creation stays; opening the key with another one does not rename it.
  EXPECT_EQ(SubkeyNames(software), std::vector<std::u16string>{u"MixedCase"});

  ASSERT_EQ(Set(key, u"Colour", REG_SZ, Bytes(std::u16string_view(u"red"))), ERROR_SUCCESS);
  // Replaces the data of the value already there. One value remains, still listed as "Colour".
  ASSERT_EQ(Set(key, u"COLOUR", REG_SZ, Bytes(std::u16string_view(u"blue"))), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(key), std::vector<std::u16string>{u"Colour"});
  EXPECT_EQ(Get(key, u"colour"), Bytes(std::u16string_view(u"blue")));
  EXPECT_EQ(RegDeleteValueW(key, u"cOLOUR"), ERROR_SUCCESS);
  // Deletes only the last key of the path; the ones on the way to it stay.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"software\\MIXEDCASE\\\u00e4rger"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, EnumerationFollowsTheOrderOfAdding) {
  HKEY key = Create(u"Software\\Order");
  for (const char16_t* name : {u"b", u"a", u"c"}) Create(name, REG_OPTION_NON_VOLATILE, nullptr, key);
  Create(u"volatile", REG_OPTION_VOLATILE, nullptr, key);
  Create(u"later", REG_OPTION_NON_VOLATILE, nullptr, key);
  for (const char16_t* name : {u"z", u"y", u"x"}) ASSERT_EQ(Set(key, name, REG_BINARY, "1"), ERROR_SUCCESS);
  // Rewriting keeps a value's place, while deleting and setting again moves it to the end. From z,
  // y, x this leads to y, x, z.
  ASSERT_EQ(Set(key, u"y", REG_BINARY, "rewritten"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueW(key, u"z"), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, u"z", REG_BINARY, "again"), ERROR_SUCCESS);

  // Persistent subkeys come before volatile ones, in this process and in
  // every other.
  const std::vector<std::u16string> subkeys = {u"b", u"a", u"c", u"later", u"volatile"};
  const std::vector<std::u16string> values = {u"y", u"x", u"z"};
  EXPECT_EQ(SubkeyNames(key), subkeys);
  EXPECT_EQ(ValueNames(key), values);
  // The lists are compared again after a reload, so the order has to be kept in the files and not
  // just in memory.
  ReadAgainFromFiles();
  EXPECT_EQ(SubkeyNames(key), subkeys);
  EXPECT_EQ(ValueNames(key), values);
}

TEST_F(RegistryTest, DeletesOnlyKeysWithoutSubkeys) {
  HKEY parent = Create(u"Software\\Parent");
  HKEY child = Create(u"Software\\Parent\\Child");
  ASSERT_EQ(Set(child, u"Value", REG_BINARY, "x"), ERROR_SUCCESS);

  // A key with a subkey is refused and nothing below it is touched; the child has to go first.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Parent"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(parent, u"Missing"), ERROR_FILE_NOT_FOUND);
  // An empty path is refused here, although for creating it means the key itself.
  EXPECT_EQ(RegDeleteKeyW(parent, u""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKeyW(parent, u"Child"), ERROR_SUCCESS);
  EXPECT_EQ(SubkeyNames(parent), std::vector<std::u16string>{});

  // The handle of the deleted key answers that its key is gone, until a key
  // is made at its path again.
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(child, u"Value", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(Set(child, u"Value", REG_BINARY, "y"), ERROR_KEY_DELETED);
  char16_t name[8];
  DWORD length = 8;
  EXPECT_EQ(RegEnumKeyExW(child, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  Create(u"Software\\Parent\\Child");
  // The old handle works again because a key exists at its path, but the new key is empty: the
  // value is not found, where before the key was gone.
  EXPECT_EQ(RegQueryValueExW(child, u"Value", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

  EXPECT_EQ(RegDeleteValueW(parent, u"Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Parent\\Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Parent"), ERROR_SUCCESS);
}

// The right to write belongs to the handle, not to the key: the same key can be changed through
// another handle opened with more access.
TEST_F(RegistryTest, AReadOnlyHandleCannotChangeItsKey) {
  Create(u"Software\\Guarded\\Existing");
  HKEY key = nullptr;
  ASSERT_EQ(Open(u"Software\\Guarded", &key, KEY_READ), ERROR_SUCCESS);
  EXPECT_EQ(Set(key, u"Value", REG_BINARY, "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueW(key, u"Value"), ERROR_ACCESS_DENIED);
  HKEY child = nullptr;
  EXPECT_EQ(RegCreateKeyExW(key, u"New", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr), ERROR_ACCESS_DENIED);
  EXPECT_EQ(child, nullptr);
  // Opening an existing key that way needs no right to create.
  HKEY writable = Create(u"Existing", REG_OPTION_NON_VOLATILE, nullptr, key, KEY_ALL_ACCESS);
  // The handle was reached through the read-only one and still may write, since it asked for its
  // own access.
  EXPECT_EQ(Set(writable, u"Value", REG_BINARY, "x"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, TheMachineRootIsEmptyAndCannotBeWritten) {
  HKEY key = nullptr;
  EXPECT_EQ(Open(u"Software", &key, KEY_READ, HKEY_LOCAL_MACHINE), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(Set(HKEY_LOCAL_MACHINE, u"Value", REG_BINARY, "x"), ERROR_ACCESS_DENIED);
  char16_t name[8];
  DWORD length = 8;
  EXPECT_EQ(RegEnumKeyExW(HKEY_LOCAL_MACHINE, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegQueryValueExW(HKEY_LOCAL_MACHINE, u"Value", nullptr, nullptr, nullptr, &length), ERROR_FILE_NOT_FOUND);
  // Closing a predefined root succeeds and needs no opening before it.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  // None of the calls on the machine root may leave a registry file behind.
  EXPECT_FALSE(std::filesystem::exists(PersistentFile()));
}

TEST_F(RegistryTest, RefusesBadHandlesAndArguments) {
  HKEY key = nullptr;
  // Made without the Create helper because this test closes the key itself.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A handle is refused once it is closed, by this call and by the flush and the write after it.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegFlushKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Set(key, u"Value", REG_BINARY, "x"), ERROR_INVALID_HANDLE);
  // A live handle of another kind. RegCloseKey must refuse it without closing it, which the
  // successful CloseHandle below confirms.
  HANDLE file = CreateFileW(Home().WidePath("file").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(file)), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(file));

  struct Case {
    const char16_t* path;
    LONG status;
  };
  // One unit more than the 255 a key name may have.
  const std::u16string tooLong(256, u'k');
  const Case paths[] = {
      {u"\\Software", ERROR_BAD_PATHNAME},
      {u"Software\\\\Corvane", ERROR_BAD_PATHNAME},
      {u"Software\\", ERROR_BAD_PATHNAME},
      {tooLong.c_str(), ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : paths) {
    HKEY created = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, c.path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              c.status);
    // Opening must judge each path as creating does, with the same error.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, c.path, 0, KEY_READ, &created), c.status);
  }
  HKEY created = nullptr;
  // The reserved argument must be 0, and in the next call an option that the registry does not
  // take is refused in the same way.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 1, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 0, nullptr, 4, KEY_ALL_ACCESS, nullptr, &created, nullptr),
            ERROR_INVALID_PARAMETER);
  // One unit more than the 16383 a value name may have.
  const std::u16string longValueName(16384, u'v');
  EXPECT_EQ(Set(HKEY_CURRENT_USER, longValueName.c_str(), REG_BINARY, "x"), ERROR_INVALID_PARAMETER);
  // Four bytes are announced but there is no pointer to them.
  EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, u"Value", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  char16_t name[8];
  DWORD length = 8;
  char time[8];
  // The root has a subkey at index 0 by now and the buffer is there, so what gets refused is the
  // request for the last write time.
  EXPECT_EQ(RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, &length, nullptr, nullptr, nullptr, time),
            ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, VolatileKeysLiveInTheRuntimeDirectoryAndGoWithIt) {
  HKEY quillon = Create(u"Software\\Corvane\\Quillon4");
  HKEY counter = Create(u"Volatile", REG_OPTION_VOLATILE, nullptr, quillon);
  ASSERT_EQ(Set(counter, u"SessionId", REG_DWORD, Bytes(DWORD{7})), ERROR_SUCCESS);
  ASSERT_EQ(Set(quillon, u"Kept", REG_DWORD, Bytes(DWORD{1})), ERROR_SUCCESS);
  HKEY below = Create(u"Below", REG_OPTION_VOLATILE, nullptr, counter);
  HKEY persistent = nullptr;
  // A persistent key below a volatile one would lose its parent when the volatile keys go, so it
  // is refused.
  EXPECT_EQ(RegCreateKeyExW(counter, u"Persistent", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &persistent, nullptr),
            ERROR_CHILD_MUST_BE_VOLATILE);

  // Not even the name of the volatile key may reach the persistent file. The search covers the
  // whole text, so no persistent key of this test may have "Volatile" in its name.
  EXPECT_EQ(ql::testing::TempHome::ReadFile(PersistentFile()).find("Volatile"), std::string::npos);
  EXPECT_NE(ql::testing::TempHome::ReadFile(VolatileFile()).find("SessionId"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(VolatileFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A new login: the runtime directory starts empty.
  const std::string newRuntime = Home().Path("run2");
  ASSERT_EQ(mkdir(newRuntime.c_str(), 0700), 0);
  Home().SetVariable("XDG_RUNTIME_DIR", newRuntime);
  DWORD size = 0;
  // The handles outlive the change of directory but their keys are gone, the nested one included.
  // The persistent key above them keeps its value.
  EXPECT_EQ(RegQueryValueExW(counter, u"SessionId", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegQueryValueExW(below, u"Anything", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(Get(quillon, u"Kept"), Bytes(DWORD{1}));
  DWORD disposition = 0;
  Create(u"Volatile", REG_OPTION_VOLATILE, &disposition, quillon);
  // The parent survived, yet the volatile key counts as new, which shows that nothing of it came
  // back.
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
}

TEST_F(RegistryTest, SeesWhatOtherProcessesChange) {
  HKEY doomed = Create(u"Software\\QuillonTest\\Doomed");
  SyncPeer deleter({"delete", "Software\\QuillonTest\\Doomed"});
  EXPECT_EQ(deleter.Wait(), ERROR_SUCCESS);
  DWORD size = 0;
  // This process made the key itself, so an answer from memory would still find it. The registry
  // must notice that the file was changed by the peer.
  EXPECT_EQ(RegQueryValueExW(doomed, u"Value", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);

  SyncPeer writer({"write", "peer", "3"});
  EXPECT_EQ(writer.Wait(), 0);
  HKEY shared = nullptr;
  ASSERT_EQ(Open(u"Software\\QuillonTest\\Shared", &shared), ERROR_SUCCESS);
  // The peer was asked for three values, named by its prefix and a number from 0; each holds its
  // own number.
  EXPECT_EQ(ValueNames(shared), (std::vector<std::u16string>{u"peer-0", u"peer-1", u"peer-2"}));
  EXPECT_EQ(Get(shared, u"peer-2"), Bytes(DWORD{2}));
}

// Three writers share one key at the same time. If one of them wrote back a state read before
// another's change, values would be missing from the count at the end.
TEST_F(RegistryTest, WritersInSeveralProcessesLoseNothing) {
  constexpr int kEach = 100;
  SyncPeer first({"write", "first", std::to_string(kEach)});
  SyncPeer second({"write", "second", std::to_string(kEach)});
  HKEY shared = Create(u"Software\\QuillonTest\\Shared");
  for (DWORD i = 0; i < kEach; ++i) {
    // Two letters make a name of its own for each number: 0 gives own-AA, 26 gives own-AB and 99
    // gives own-VD.
    const std::u16string name = u"own-" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                std::u16string(1, static_cast<char16_t>(u'A' + i / 26));
    ASSERT_EQ(Set(shared, name.c_str(), REG_DWORD, Bytes(i)), ERROR_SUCCESS);
  }
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  // 100 values from each of the two peers and 100 from this process make 300.
  EXPECT_EQ(ValueNames(shared).size(), 3u * kEach);
  EXPECT_EQ(Get(shared, u"second-99"), Bytes(DWORD{99}));
}

TEST_F(RegistryTest, ADamagedFileIsSetAsideAndTheRegistryGoesOnWithoutIt) {
  // Each text breaks one rule of the format: a file with no header or a wrong one, an unclosed
  // quote, a subkey without a line for its parent, a key listed twice, two value names that differ
  // only in case, a bad hex digit, an unknown escape, a number one above 32 bits, a backslash or a
  // NUL inside a key name, a carriage return at a line's end, and a byte that is not UTF-8.
  const std::string damaged[] = {
      "",
      "not a registry\n",
      "QuillonRegistry 1\nK \"Software\n",
      "QuillonRegistry 1\nK \"Software\" \"Orphan\"\n",
      "QuillonRegistry 1\nK \"Software\"\nK \"Software\"\n",
      "QuillonRegistry 1\nV \"Twice\" 4 d1\nV \"twice\" 4 d2\n",
      "QuillonRegistry 1\nV \"Bad\" 3 x0g\n",
      "QuillonRegistry 1\nV \"Bad\" 1 \"\\q\"\n",
      "QuillonRegistry 1\nV \"Bad\" 4 d4294967296\n",
      "QuillonRegistry 1\nK \"Back\\\\slash\"\n",
      "QuillonRegistry 1\nK \"\\u0000\"\n",
      "QuillonRegistry 1\nK \"Software\"\r\n",
      "QuillonRegistry 1\nV \"Latin-1 \xe9\" 4 d1\n",
  };
  // Each damaged file is kept under a name of its own; none replaces a copy
  // set aside before it.
  std::vector<std::string> copies;
  for (const std::string& content : damaged) {
    SCOPED_TRACE(testing::PrintToString(content));
    Home().WriteFile(".config/quillon/registry/user.reg", content);
    HKEY key = nullptr;
    // The damage is reported once. The file is then moved aside, and the open further down finds
    // an empty registry.
    EXPECT_EQ(Open(u"Software", &key), ERROR_REGISTRY_CORRUPT);
    // The first copy ends in .corrupt, the second in .corrupt.1 and the last of the thirteen in
    // .corrupt.12.
    const std::string number = copies.empty() ? "" : "." + std::to_string(copies.size());
    const std::string copy = PersistentFile() + ".corrupt" + number;
    EXPECT_EQ(ql::testing::TempHome::ReadFile(copy), content);
    copies.push_back(copy);
    for (size_t earlier = 0; earlier < copies.size(); ++earlier)
      EXPECT_EQ(ql::testing::TempHome::ReadFile(copies[earlier]), damaged[earlier]);
    EXPECT_FALSE(std::filesystem::exists(PersistentFile()));
    EXPECT_EQ(Open(u"Software", &key), ERROR_FILE_NOT_FOUND);
    // After the damage the registry must be fully usable: a key is made, written and read back
    // from a new file, which the next round then overwrites.
    HKEY created = Create(u"Software\\Fresh");
    EXPECT_EQ(Set(created, u"Value", REG_DWORD, Bytes(DWORD{1})), ERROR_SUCCESS);
    ReadAgainFromFiles();
    EXPECT_EQ(Get(created, u"Value"), Bytes(DWORD{1}));
  }
}

TEST_F(RegistryTest, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  const std::string damaged = "QuillonRegistry 1\nK \"Software\" \"Orphan\"\n";
  Home().WriteFile(".config/quillon/registry/user.reg", damaged);
  // Directories with something in them take every name a copy could have.
  Home().WriteFile(".config/quillon/registry/user.reg.corrupt/in-the-way", "");
  // Together with the plain .corrupt this blocks 100 names. A file cannot be renamed onto a
  // directory that has something in it.
  for (int copy = 1; copy < 100; ++copy)
    Home().WriteFile(".config/quillon/registry/user.reg.corrupt." + std::to_string(copy) + "/in-the-way", "");
  // The second attempt must fail like the first. As long as the damaged file is in place, the
  // registry may not go on as if it were empty.
  for (int attempt = 0; attempt < 2; ++attempt) {
    HKEY key = nullptr;
    EXPECT_EQ(Open(u"Software", &key), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_REGISTRY_CORRUPT);
  }
  EXPECT_EQ(ql::testing::TempHome::ReadFile(PersistentFile()), damaged);
}

TEST_F(RegistryTest, ADamagedVolatileFileTakesOnlyTheVolatileKeys) {
  HKEY kept = Create(u"Software\\Kept");
  ASSERT_EQ(Set(kept, u"Value", REG_DWORD, Bytes(DWORD{5})), ERROR_SUCCESS);
  Create(u"Software\\Kept\\Volatile", REG_OPTION_VOLATILE);
  // A value ahead of any key line belongs to the root. In user.reg that is allowed, but in the
  // volatile file it counts as damage.
  Home().WriteFile("run/quillon-registry-volatile.reg", "QuillonRegistry 1\nV \"Stray\" 4 d1\n");
  DWORD size = 0;
  // The first call reports the damage even though it asks for a persistent value; the same
  // question then succeeds.
  EXPECT_EQ(RegQueryValueExW(kept, u"Value", nullptr, nullptr, nullptr, &size), ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(Get(kept, u"Value"), Bytes(DWORD{5}));
  EXPECT_EQ(SubkeyNames(kept), std::vector<std::u16string>{});
  EXPECT_TRUE(std::filesystem::exists(VolatileFile() + ".corrupt"));
}

// A well-formed header with a higher version is not damage. Both opening and creating are refused,
// and the file is neither changed nor moved, so its contents stay for a program that understands
// them.
TEST_F(RegistryTest, AFileOfAnotherFormatVersionIsLeftAlone) {
  const std::string later = "QuillonRegistry 2\nwhatever the next version holds\n";
  Home().WriteFile(".config/quillon/registry/user.reg", later);
  HKEY key = nullptr;
  EXPECT_EQ(Open(u"Software", &key), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_NOT_SUPPORTED);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(PersistentFile()), later);
  EXPECT_FALSE(std::filesystem::exists(PersistentFile() + ".corrupt"));
}

TEST_F(RegistryTest, ReadsAFileWrittenByHand) {
  // Shows what the reader accepts: empty lines and lines starting with # are skipped, a value
  // belongs to the last key line above it or else to the root, and text may hold escapes beside
  // plain UTF-8. The NUL at a string's end is written out, since it is part of the data.
  Home().WriteFile(".config/quillon/registry/user.reg",
                   "QuillonRegistry 1\n"
                   "V \"Shown\" 4 d1\n"
                   "\n"
                   "# the product's key\n"
                   "K \"Software\"\n"
                   "K \"Software\" \"Corvane\"\n"
                   "V \"Name\" 1 \"Line one\\u000Aline \\\"two\\\" \xe2\x82\xac\\u0000\"\n"
                   "V \"\" 3 x00FF10\n");
  HKEY corvane = nullptr;
  ASSERT_EQ(Open(u"Software\\Corvane", &corvane), ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(Get(corvane, u"Name", &type), BytesWithNul(u"Line one\nline \"two\" \u20ac"));
  EXPECT_EQ(type, REG_SZ);
  // A null name asks for the value with the empty name, the key's default value.
  EXPECT_EQ(Get(corvane, nullptr, &type), std::string("\x00\xff\x10", 3));
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(Get(HKEY_CURRENT_USER, u"Shown"), Bytes(DWORD{1}));
}

}  // namespace
