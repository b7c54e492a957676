// kdfgen <layout text> <keyboard definition file>: the build's maker of
// the keyboard pictures we ship (cfgeditors/layouttext.h says what a
// layout text holds). A text it cannot take, or a value a file cannot
// hold, is said on stderr with its file and line, and nothing is written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cfgeditors/kdffile.h"
#include "cfgeditors/layouttext.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kdfgen <layout text> <keyboard definition file>\n";
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::cerr << "kdfgen: " << argv[1] << " cannot be read\n";
    return 1;
  }
  std::stringstream text;
  text << input.rdbuf();
  std::string bytes;
  try {
    const ql::cfg::LayoutText layout = ql::cfg::ReadLayoutText(text.str(), argv[1]);
    ql::cfg::KdfWriter writer;
    writer.Add(layout.entryName, *layout.keyboard);
    bytes = writer.Bytes();
  } catch (const std::exception& error) {
    std::cerr << "kdfgen: " << error.what() << "\n";
    return 1;
  }
  // Written beside the file and then renamed over it, so that a failed
  // write leaves no half file for the build to ship.
  const std::string temporary = std::string(argv[2]) + ".part";
  {
    std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!output.flush()) {
      std::cerr << "kdfgen: " << temporary << " cannot be written\n";
      std::remove(temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::cerr << "kdfgen: " << argv[2] << " cannot be written\n";
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
