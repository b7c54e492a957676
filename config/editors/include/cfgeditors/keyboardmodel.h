// The keyboards the graphical keyboard editor shows: a keyboard has
// layouts, a layout keys, a key what it shows in each of its eight shift
// indexes (Shift bit 0, Ctrl bit 1, Alt bit 2) of its normal set and, when
// it has an alternate code, of its alternate set. They are read from
// keyboard definition files (KbHdr::Load). The G classes are the picture's
// side of the same: where keys are drawn, which are pressed or marked as
// mapped, and the layout's shift state.
//
// Key codes are the numbers mappings use: physical key ids on the PC
// keyboard, emulation key ids on the emulation's. A mapping code may carry
// the modifier bits 0x100 Shift, 0x200 Ctrl and 0x400 Alt above the code.
//
// Every object lives in an owning pointer container: pushing a null
// pointer throws boost::bad_pointer ("Null pointer in 'push_back()'").
#pragma once

#include <boost/ptr_container/ptr_vector.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cfgeditors/keypainttools.h"
#include "platform/win32types.h"

namespace ql::cfg {

// A layout's shift state: bits 0-2 Shift, Ctrl and Alt (their value the
// shift index), and the alternate set, which the keys with an alternate
// code then show.
inline constexpr int32_t kKbShiftBit = 0x1;
inline constexpr int32_t kKbCtrlBit = 0x2;
inline constexpr int32_t kKbAltBit = 0x4;
inline constexpr int32_t kKbShiftIndexMask = 0x7;
inline constexpr int32_t kKbAlternateSet = 0x10;
inline constexpr size_t kKbShiftIndexes = 8;

// What KbHdr::Load answers.
inline constexpr int kKdfLoaded = 0;
inline constexpr int kKdfShortRead = -1;
inline constexpr int kKdfWrongMagic = -2;
inline constexpr int kKdfWrongVersion = -3;
inline constexpr int kKdfNoEntry = -4;

// What a key shows in one shift index: a label (three or more characters
// in "<" and ">" name a drawn symbol), and whether it is disabled (drawn
// grey, the key then does not react). The code and the extra byte are
// read and kept.
class KbKeyShift {
 public:
  virtual ~KbKeyShift() = default;
  // One entry at the stream's position: 0, or -1 when the file ends early.
  int Load(std::FILE* file);

  std::string label;
  bool disabled = true;
  int32_t code = 0;
  uint8_t extraByte = 0;
};

class KbKey {
 public:
  explicit KbKey(int32_t code) : code(code) {}
  virtual ~KbKey() = default;
  KbKey(const KbKey&) = delete;
  KbKey& operator=(const KbKey&) = delete;
  // One key record with its shift runs: 0 or -1.
  int Load(std::FILE* file);

  int32_t code = 0;
  // Position and size in layout units.
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // The shift-state bits the key itself controls (1, 2, 4, or 0x10 for a
  // lock key); 0 for an ordinary key.
  int32_t modifierBits = 0;
  // 0 when the key has no alternate meaning.
  int32_t alternateCode = 0;
  int32_t extraByte = 0;
  std::array<KbKeyShift, kKbShiftIndexes> normal;
  std::array<KbKeyShift, kKbShiftIndexes> alternate;
};

class GKbLayout;

class GKbKey : public KbKey {
 public:
  using KbKey::KbKey;
  // The alternate mark of the state's index when the state is in the
  // alternate set and the key has an alternate code, else the normal mark.
  bool IsMarked(int32_t state) const;
  // The entry the state shows, by the same rule.
  const KbKeyShift& Entry(int32_t state) const;

  // The layout that holds the key, set by GKbLayout::AttachKeys.
  GKbLayout* layout = nullptr;
  // Where the picture draws it, in its client pixels.
  RECT rect{};
  bool pressed = false;
  std::array<bool, kKbShiftIndexes> marks{};
  std::array<bool, kKbShiftIndexes> alternateMarks{};
};

struct KbNamedValue {
  std::string name;
  // An unsigned byte of the file.
  int32_t value = 0;
};

class KbLayout {
 public:
  explicit KbLayout(std::string name) : name(std::move(name)) {}
  virtual ~KbLayout() = default;
  KbLayout(const KbLayout&) = delete;
  KbLayout& operator=(const KbLayout&) = delete;
  virtual KbKey* CreateKey(int32_t code);
  // One layout record with its keys: 0 or -1.
  int Load(std::FILE* file);

  std::string name;
  std::string text2;
  std::string text3;
  std::string text4;
  boost::ptr_vector<KbKey> keys;
  int32_t shiftState = 0;
  // The size of key labels in layout units.
  int32_t labelSize = 0;
  int32_t value2 = 0;
  std::vector<KbNamedValue> namedValues;
};

class GKbLayout : public KbLayout {
 public:
  using KbLayout::KbLayout;
  KbKey* CreateKey(int32_t code) override;

  // The layout's keys are GKbKeys: CreateKey makes them.
  size_t KeyCount() const { return keys.size(); }
  GKbKey& Key(size_t index) { return static_cast<GKbKey&>(keys[index]); }

  void AttachKeys();
  // The first key whose code is the code without its modifier bits (code
  // AND 0xF0FF), else the first whose alternate code is (a key without an
  // alternate code has none to match); `shift` gets the modifier bits as a
  // shift index, with the alternate set for the second. Null, and shift 0,
  // when none is.
  GKbKey* FindKeyByCode(int32_t code, int32_t& shift);
  // The last key whose rectangle holds the point (left and top inside,
  // right and bottom outside).
  GKbKey* HitTest(POINT point);
  // The state stored; every modifier key not marked in it is pressed as
  // far as the state holds its bits.
  void SetShiftState(int32_t state);
  void ToggleShift(int32_t bits);

  // Fitted to the picture (its first paint).
  bool laidOut = false;
  KeyScale scale;
  KeyPaintTools paintTools;
};

class KbKeyboard {
 public:
  KbKeyboard() = default;
  explicit KbKeyboard(std::string name) : name(std::move(name)) {}
  virtual ~KbKeyboard() = default;
  KbKeyboard(const KbKeyboard&) = delete;
  KbKeyboard& operator=(const KbKeyboard&) = delete;
  virtual KbLayout* CreateLayout(std::string name);
  // One keyboard record with its layouts: 0 or -1.
  int Load(std::FILE* file);

  std::string name;
  boost::ptr_vector<KbLayout> layouts;
};

class GKbKeyboard : public KbKeyboard {
 public:
  using KbKeyboard::KbKeyboard;
  KbLayout* CreateLayout(std::string name) override;

  // The keyboard's layouts are GKbLayouts: CreateLayout makes them.
  size_t LayoutCount() const { return layouts.size(); }
  GKbLayout& Layout(size_t index) { return static_cast<GKbLayout&>(layouts[index]); }
  // Every layout's keys learn their layout.
  void AttachLayouts();
};

// One keyboard of a file's directory, while the file is read.
struct KdfDirectoryEntry {
  uint32_t offset = 0;
  std::string name;
};

// The reader of keyboard definition files.
class KbHdr {
 public:
  KbHdr() = default;
  virtual ~KbHdr() = default;
  KbHdr(const KbHdr&) = delete;
  KbHdr& operator=(const KbHdr&) = delete;
  virtual KbKeyboard* CreateKeyboard(std::string name);
  // Loads the keyboard whose directory name equals the entry name, case
  // aside (the first such), from the stream (opened for binary reading at
  // its start; the caller closes it) into `keyboard`: kKdfLoaded, or
  // kKdfShortRead, kKdfWrongMagic, kKdfWrongVersion, kKdfNoEntry. After a
  // failure the keyboard may hold what was read before it. No count asks
  // for more records than the bytes left could hold, and no offset points
  // past the end: either is a short read.
  int Load(std::FILE* file, std::string_view entryName, KbKeyboard& keyboard);

  // Kept for the caller; Load does not fill it.
  boost::ptr_vector<KbKeyboard> keyboards;
};

class GKbHdr : public KbHdr {
 public:
  KbKeyboard* CreateKeyboard(std::string name) override;
};

}  // namespace ql::cfg
