// Keyboard definition files from arbitrary bytes, read from a file as the
// keyboard editor reads them, under the PC entry and an emulation's: the
// result is one of the reader's; what was read is attached, every key is
// found by its codes (with modifier bits) and by its middle, the shift
// state is walked; a keyboard read whole is written and read back, and
// writes the same bytes again.
#include <cstdint>
#include <string>

#include "cfgeditors/kdffile.h"
#include "cfgeditors/keyboardmodel.h"
#include "fuzzfail.h"
#include "scratchfile.h"

namespace ql::fuzz {
namespace {

using ql::cfg::GKbHdr;
using ql::cfg::GKbKey;
using ql::cfg::GKbKeyboard;
using ql::cfg::GKbLayout;

int Load(const ScratchFile& file, const char* entry, GKbKeyboard& keyboard) {
  const ql::cfg::KdfStream stream = ql::cfg::OpenKdfFile(file.Path());
  if (!stream) Fail("the scratch file does not open");
  GKbHdr reader;
  const int result = reader.Load(stream.get(), entry, keyboard);
  if (result > 0 || result < ql::cfg::kKdfNoEntry) Fail("a result the reader does not have");
  return result;
}

void Walk(GKbLayout& layout) {
  layout.AttachKeys();
  // Each key where its layout units put it, as a picture of scale 1/1 does.
  for (size_t i = 0; i < layout.KeyCount(); ++i) {
    GKbKey& key = layout.Key(i);
    if (key.layout != &layout) Fail("a key does not know its layout");
    key.rect = {key.x, key.y, key.x + key.width, key.y + key.height};
  }
  for (size_t i = 0; i < layout.KeyCount(); ++i) {
    const GKbKey& key = layout.Key(i);
    for (const int32_t code : {key.code, key.alternateCode}) {
      for (const int32_t modifiers : {0, 0x100, 0x500, 0x700}) {
        int32_t shift = -1;
        const GKbKey* found = layout.FindKeyByCode((code & 0xF0FF) | modifiers, shift);
        if (!found) {
          if (shift != 0) Fail("no key found, yet a shift index");
          continue;
        }
        const int32_t plain = code & 0xF0FF;
        if (found->code != plain && found->alternateCode != plain) Fail("a key found by another code");
        if ((shift & 7) != modifiers >> 8) Fail("the shift index is not the code's modifiers");
      }
    }
    const POINT middle{key.x + key.width / 2, key.y + key.height / 2};
    if (const GKbKey* hit = layout.HitTest(middle)) {
      if (middle.x < hit->rect.left || middle.x >= hit->rect.right || middle.y < hit->rect.top ||
          middle.y >= hit->rect.bottom)
        Fail("a key hit where it is not");
    }
  }
  for (const int32_t state : {1, 2, 4, 0x10, 0x17, 0}) {
    layout.SetShiftState(state);
    if (layout.shiftState != state) Fail("the shift state is not the one set");
    for (size_t i = 0; i < layout.KeyCount(); ++i) {
      const GKbKey& key = layout.Key(i);
      if (key.modifierBits != 0 && !key.IsMarked(state) && key.pressed != ((state & key.modifierBits) != 0))
        Fail("a modifier key pressed against the state");
      (void)key.Entry(state);
    }
    layout.ToggleShift(state);
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile input("input.kdf");
  static const ScratchFile output("output.kdf");
  input.Write(data, size);
  for (const char* entry : {ql::cfg::kPcKeyboardEntry, "termvt"}) {
    GKbKeyboard keyboard;
    const int result = Load(input, entry, keyboard);
    keyboard.AttachLayouts();
    for (size_t l = 0; l < keyboard.LayoutCount(); ++l) Walk(keyboard.Layout(l));
    if (result != ql::cfg::kKdfLoaded) continue;

    ql::cfg::KdfWriter writer;
    writer.Add(entry, keyboard);
    const std::string written = writer.Bytes();
    output.Write(reinterpret_cast<const uint8_t*>(written.data()), written.size());
    GKbKeyboard again;
    if (Load(output, entry, again) != ql::cfg::kKdfLoaded) Fail("a written keyboard does not read back");
    ql::cfg::KdfWriter rewriter;
    rewriter.Add(entry, again);
    if (rewriter.Bytes() != written) Fail("a keyboard read back writes other bytes");
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
