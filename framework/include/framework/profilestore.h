// Section, key and value access over two kinds of storage: INI files (through
// the module's INI cache) and registry profiles, the keys below
// HKEY_CURRENT_USER\Software\Corvane\Quillon4\Profiles named like the
// configuration file they stand for. Property sets load and save their
// groups through it; colour schemes and other settings files use it too.
//
// Stored text form: the readers of both kinds decode a value that starts
// with an apostrophe as the quoted-hex form (DecodeQuotedHex). WriteString
// therefore stores in that form every text that would not come back as
// written otherwise: in an INI file a text with a unit below 32 or above 255,
// or one ending in a blank (the INI reader trims it); in both kinds a text
// starting with an apostrophe that the reader would decode ("'41'", "''").
// Every other text is stored as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "platform/win32types.h"

// Kinds of store.
inline constexpr int32_t kProfileStoreIni = 0;
inline constexpr int32_t kProfileStoreRegistry = 1;

// The key below HKEY_CURRENT_USER that holds one subkey per registry profile.
inline constexpr char16_t kProfilesRoot[] = u"Software\\Corvane\\Quillon4\\Profiles";
// The extension of the profiles of session configurations.
inline constexpr char16_t kSessionProfileExtension[] = u".qlc";

class TProfileStore {
 public:
  // Units of the buffer ReadText reads through.
  static constexpr uint32_t kTextBufferUnits = 1024;
  // Units of the buffer GetProfileNames reads each subkey name into: a
  // longer name ends the listing.
  static constexpr uint32_t kProfileNameUnits = 200;

  // A store of the kind, bound to no file yet.
  explicit TProfileStore(int32_t kind);
  ~TProfileStore();
  TProfileStore(const TProfileStore&) = delete;
  TProfileStore& operator=(const TProfileStore&) = delete;

  int32_t Kind() const { return kind_; }
  // Switches the kind (closing the registry keys); the next Open binds the
  // store to a file of that kind.
  void SetKind(int32_t kind);
  // The INI file's path, or the registry profile's name; empty before the
  // first Open.
  const std::u16string& FileName() const { return fileName_; }

  // Binds the store to a file. An INI store takes the name as its path and
  // returns 70 (TE_CONFIG_FILE_ERROR) when `mustExist` is set and the file
  // does not exist, else 0. A registry store takes the name's last
  // component (after the last "\" or "/") as its profile, closes its keys
  // and returns 0. 70 for any other kind.
  int32_t Open(std::u16string_view name, bool mustExist);
  // Closes the registry keys that are open; the next access opens them
  // again.
  void CloseKeys();

  // Reads one value as text into a buffer of `capacity` units, decoding the
  // quoted-hex form in place. A missing value gives the default (null:
  // empty); so does, in a registry profile, a value that does not fit (an
  // INI value is cut to capacity - 1 units instead). A registry number reads
  // as its signed decimal text. Returns the length of the text as read,
  // before decoding; 0, with the buffer untouched, when no file is bound.
  uint32_t ReadString(const char16_t* section, const char16_t* key, const char16_t* defaultValue, char16_t* buffer,
                      uint32_t capacity);
  // ReadString through the store's 1024-unit buffer into `text`, which is
  // left unchanged when no file is bound. Returns what ReadString returns.
  uint32_t ReadText(const char16_t* section, const char16_t* key, const char16_t* defaultValue, std::u16string& text);
  // Stores one text value (in its stored form); a null text removes the
  // value. INI file: 1 written, 0 failed. Registry profile: 0 done, -1
  // failed. -1 when no file is bound.
  int32_t WriteString(const char16_t* section, const char16_t* key, const char16_t* text);
  // Stores the text in the quoted-hex form whatever it holds; results as
  // WriteString.
  int32_t WriteQuotedHex(const char16_t* section, const char16_t* key, std::u16string_view text);
  // WriteString or WriteQuotedHex for a value that must stay private (a
  // password): an INI file that holds it keeps no access for the group and
  // others. Registry profiles are the user's own already.
  int32_t WriteSecret(const char16_t* section, const char16_t* key, std::u16string_view text, bool quotedHex);
  // Reads one value as a number into `result`: a decimal text (an INI value
  // or a registry text) or a registry number; the default when the value is
  // missing. `result` is left unchanged when no file is bound. Returns 0.
  int32_t ReadInt(const char16_t* section, const char16_t* key, int32_t defaultValue, int32_t& result);
  // Stores a number: decimal text in an INI file (1 written, 0 failed), a
  // 32-bit number in a registry profile (0 set, -1 failed; a zero is stored
  // like any other number). -1 when no file is bound.
  int32_t WriteInt(const char16_t* section, const char16_t* key, int32_t value);
  // Removes a whole section with its values. Nothing happens when no file
  // is bound.
  void DeleteGroup(const char16_t* section);

  // The section's value names as a list: each name with its NUL, then an
  // empty name. INI file: what IniReadString answers for a null key. Registry
  // profile: names in registry order while they fit with one unit kept for
  // the final NUL; returns the sum of their lengths without NULs. 0 when no
  // file is bound.
  uint32_t GetKeyNames(const char16_t* section, char16_t* buffer, uint32_t capacity);
  // The registry profiles of session configurations, whatever the store's
  // kind: every profile whose name ends in ".qlc" (any case), without that
  // extension, in registry order, each with its NUL, the list closed by an
  // empty name. The listing stops at the first profile name longer than 199
  // units and at the first name that no longer fits (one unit stays for the
  // final NUL). Returns the sum of the listed names' lengths; 0 when the
  // profiles key cannot be opened.
  uint32_t GetProfileNames(char16_t* buffer, uint32_t capacity);

 private:
  bool Bound() const;
  bool IsRegistry() const { return kind_ == kProfileStoreRegistry; }

  // Stores a text as given, in a file that keeps no access for others when
  // `secret` is set: INI file 1 written, 0 failed; registry 0 set, -1
  // failed.
  int32_t WriteStoredForm(const char16_t* section, const char16_t* key, std::u16string_view stored,
                          bool secret = false);

  // Registry side. Keys are opened (created when missing) on first use and
  // kept until CloseKeys.
  HKEY ProfilesKey();
  HKEY ProfileKey();
  HKEY SectionKey(const char16_t* section);
  // The value as text, a number as its signed decimal text; false when it
  // is missing or of another type.
  bool QueryText(const char16_t* section, const char16_t* key, std::u16string& text);
  uint32_t RegistryReadString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                              char16_t* buffer, uint32_t capacity);
  // 0 done, -1 failed.
  int32_t RegistrySetText(const char16_t* section, const char16_t* key, std::u16string_view text);
  int32_t RegistryDeleteValue(const char16_t* section, const char16_t* key);
  int32_t RegistrySetNumber(const char16_t* section, const char16_t* key, int32_t value);
  void RegistryReadInt(const char16_t* section, const char16_t* key, int32_t defaultValue, int32_t& result);
  void RegistryDeleteGroup(const char16_t* section);
  uint32_t RegistryGetKeyNames(const char16_t* section, char16_t* buffer, uint32_t capacity);

  int32_t kind_;
  std::u16string fileName_;
  HKEY profilesKey_ = nullptr;
  HKEY profileKey_ = nullptr;
  HKEY sectionKey_ = nullptr;
  // The section that sectionKey_ is open for.
  std::u16string sectionName_;
  std::array<char16_t, kTextBufferUnits> textBuffer_{};
};
