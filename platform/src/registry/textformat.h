// The registry's files: UTF-8 text, one record a line, LF line ends.
//
//   QuillonRegistry 1
//   V "Shown" 4 d1
//   K "Software"
//   K "Software" "Corvane"
//   V "Name" 1 "Line one\u000Aline two\u0000"
//   V "" 3 x00ff10
//
// The first line names the format and its version. A "K" line declares a
// key by its path, one quoted name per component, after the keys above it;
// the "V" lines that follow it are its values (before the first "K" line:
// the root's). A value line holds the quoted name, the type as a decimal
// number and the bytes: a quoted text (its UTF-16 units, little-endian), "d"
// and a decimal number (4 bytes, little-endian) or "x" and hexadecimal
// digits, two a byte. Within quotes, "\\", "\"" and "\uXXXX" (one UTF-16
// unit) are escapes; control characters appear only escaped. Empty lines
// and lines starting with "#" are ignored.
//
// A persistent file holds every key that is not volatile, in order. A
// volatile file holds the volatile keys (and, below them, only volatile keys
// exist), each with its whole path, grafted onto the persistent tree when
// read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "keytree.h"

namespace ql::registry {

// Why a file could not be read.
struct FormatError {
  size_t line = 0;  // 1-based; 0 for the file as a whole
  std::string reason;
  bool otherVersion = false;  // written in another version of the format
};

// The records of a file, each line checked and the value names of each key
// unique, but the keys not checked against each other.
struct Document {
  struct KeyRecord {
    std::vector<std::u16string> path;
    std::vector<Value> values;
    size_t line = 0;
  };
  std::vector<Value> rootValues;
  std::vector<KeyRecord> keys;
};

bool ParseDocument(std::string_view text, Document& document, FormatError& error);

// Builds the persistent tree below an empty root; every key must follow its
// parent and be declared once. On failure the root holds part of the tree.
bool BuildPersistent(const Document& document, Key& root, FormatError& error);
// Adds the volatile keys to a persistent tree. A key whose parent is missing
// or whose name is taken (left behind when the persistent file changed
// alone) is dropped with its values. A file with root values is refused,
// leaving the tree as it was.
bool GraftVolatile(const Document& document, Key& root, FormatError& error);

std::string WritePersistent(const Key& root);
std::string WriteVolatile(const Key& root);

}  // namespace ql::registry
