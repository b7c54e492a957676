// The result documents a run hands its host: OK (the values), OK and
// connect, and change module; and the content of one colour scheme, which
// the description reader reads back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "cfgrunner/colourdata.h"

namespace ql::cfg {

class TConfigRunner;

// <Config><Data>…</Data></Config>; onlyChanged leaves out the plain values
// that are as the description gave them.
std::u16string WriteConfigResultXml(const TConfigRunner& runner, bool onlyChanged);
// The same and <Directives><CommConnect/></Directives>.
std::u16string WriteConnectResultXml(const TConfigRunner& runner, bool onlyChanged);
// <Config><Directives> with <ChangeEmul>, <ChangeComms> or <ChangeFXfer>
// naming the first module list's current module, when the module type is
// one of those (in exactly that case) and there is a module list.
std::u16string WriteChangeModuleXml(const TConfigRunner& runner);
// A result text into the host's buffer: 160 when it and its NUL exceed the
// buffer's size (nothing is copied), else 0.
int32_t CopyResultDocument(std::u16string_view document, char16_t* output, uint64_t outputSize);
// The palette, colours, features, fields and settings of an updated
// scheme, appended to its element.
void WriteColourSchemeContent(pugi::xml_node element, const ColourScheme& scheme);

}  // namespace ql::cfg
