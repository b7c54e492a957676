// The patterns of a sequence table as one automaton with empty moves: each
// pattern a chain of fragments from the common start to its accepting node.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "emulbase/sequencetable.h"

namespace ql::sequence {

// What a move consumes: a literal character, or one of the parameter kinds.
struct Label {
  uint32_t kind;  // kSeqLiteral, kSeqNumber, kSeqText or kSeqAny
  char16_t character;
  bool operator==(const Label&) const = default;
};

struct Move {
  Label label;
  uint32_t target;
};

struct Node {
  std::vector<Move> moves;
  std::vector<uint32_t> emptyMoves;
  uint32_t pattern;  // index of the pattern the node belongs to
  bool accepting = false;
};

struct Automaton {
  std::vector<Node> nodes;
  // Start of every pattern, reached from node 0 by an empty move.
  uint32_t start = 0;
};

// Adds every pattern to the automaton; on a syntax error returns the message
// (naming the pattern) and leaves the automaton incomplete.
std::string ParsePatterns(std::span<const SequencePattern> patterns, Automaton& automaton);

// The message prefix naming a pattern.
std::string Describe(const SequencePattern& pattern);

}  // namespace ql::sequence
