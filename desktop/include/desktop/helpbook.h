// The program's help as an HTML help book (a ".htb" zip, or a ".hhp"
// project with its contents and index) shown by wx's HTML help controller,
// which takes a section's id from the "ID" parameter of its contents
// entry. The setting HelpFile may name a compiled help file (".chm", the
// default "Quillon4.chm"), which does not exist here: its book is the
// ".htb" beside it. The setting keeps its value; the name is mapped only
// here.
#pragma once

#include <wx/html/helpctrl.h>

#include <string>
#include <string_view>

namespace ql::desktop {

// The book a help file names: a ".chm" name (in any case) with ".htb" in
// place of its extension; any other name as it is.
std::u16string HelpBookPath(std::u16string_view helpFile);

// Whether the book the help file names exists.
bool HelpBookExists(std::u16string_view helpFile);

// The controller initialised with the book the help file names; false when
// the book cannot be read.
bool LoadHelpBook(wxHtmlHelpController& controller, std::u16string_view helpFile);

}  // namespace ql::desktop
