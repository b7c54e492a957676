#include "emulbase/sequencebuilder.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "sequencepattern.h"
#include "text/format.h"

namespace ql {
namespace {

using sequence::Automaton;
using sequence::Label;
using State = std::vector<uint32_t>;  // sorted automaton nodes

// One entry of a list before the lists are laid out: its label and either
// the state it leads to or the handler it completes.
struct PendingEntry {
  Label label;
  size_t state = 0;
  int32_t handler = -1;
};

class TableBuilder {
 public:
  TableBuilder(std::span<const SequencePattern> patterns, const Automaton& automaton)
      : patterns_(patterns), automaton_(automaton) {}

  SequenceBuild Build() {
    SequenceBuild build;
    StateIndex(Closure({automaton_.start}));
    for (size_t i = 0; i < states_.size() && error_.empty(); ++i) MakeList(i);
    if (error_.empty()) {
      MergeEqualLists();
      LayOut(build.entries);
    }
    build.error = error_;
    if (!build.error.empty()) build.entries.clear();
    return build;
  }

 private:
  State Closure(State nodes) const {
    for (size_t i = 0; i < nodes.size(); ++i)
      for (uint32_t next : automaton_.nodes[nodes[i]].emptyMoves)
        if (std::find(nodes.begin(), nodes.end(), next) == nodes.end()) nodes.push_back(next);
    std::sort(nodes.begin(), nodes.end());
    return nodes;
  }

  size_t StateIndex(const State& state) {
    auto [it, added] = index_.emplace(state, states_.size());
    if (added) states_.push_back(state);
    return it->second;
  }

  const SequencePattern& PatternOf(uint32_t node) const { return patterns_[automaton_.nodes[node].pattern]; }

  // A pattern that can end where it also goes on ("ESC Pm", "ESC ?*"): an
  // entry either completes a sequence or leads on.
  void EndsWhereItGoesOn(uint32_t node) {
    if (error_.empty()) error_ = sequence::Describe(PatternOf(node)) + ": the sequence can end where it also goes on";
  }

  void Conflict(uint32_t node1, uint32_t node2, const char* what) {
    if (automaton_.nodes[node1].pattern == automaton_.nodes[node2].pattern) EndsWhereItGoesOn(node1);
    if (!error_.empty()) return;
    const uint32_t first = std::min(automaton_.nodes[node1].pattern, automaton_.nodes[node2].pattern);
    const uint32_t second = std::max(automaton_.nodes[node1].pattern, automaton_.nodes[node2].pattern);
    error_ = sequence::Describe(patterns_[first]) + " and " + sequence::Describe(patterns_[second]) + ": " + what;
  }

  // The list of state i: one entry per label that leaves it.
  void MakeList(size_t i) {
    const State state = states_[i];  // StateIndex may grow states_
    std::vector<Label> labels;
    for (uint32_t node : state)
      for (const sequence::Move& move : automaton_.nodes[node].moves)
        if (std::find(labels.begin(), labels.end(), move.label) == labels.end()) labels.push_back(move.label);
    // Literals first, then numbers, text and any character (the order of the
    // kinds' values).
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.kind < b.kind; });

    std::vector<PendingEntry> entries;
    for (const Label& label : labels) {
      State targets;
      for (uint32_t node : state)
        for (const sequence::Move& move : automaton_.nodes[node].moves)
          if (move.label == label) targets.push_back(move.target);
      entries.push_back(Resolve(label, Closure(std::move(targets))));
      if (!error_.empty()) return;
    }
    CheckWildcards(state);
    if (entries.empty()) {
      // Only the root can be empty: a table without patterns.
      error_ = "the sequence table has no patterns";
      return;
    }
    lists_.push_back(std::move(entries));
  }

  // The entry for a label: the handler of the pattern it completes, or the
  // state it continues in.
  PendingEntry Resolve(const Label& label, const State& targets) {
    PendingEntry entry{label};
    int32_t acceptingNode = -1;
    int32_t continuingNode = -1;
    for (uint32_t node : targets) {
      if (automaton_.nodes[node].accepting && !automaton_.nodes[node].moves.empty()) EndsWhereItGoesOn(node);
      if (automaton_.nodes[node].accepting) {
        if (acceptingNode >= 0 && PatternOf(node).handler != PatternOf(acceptingNode).handler)
          Conflict(acceptingNode, node, "the same sequence calls two handlers");
        acceptingNode = static_cast<int32_t>(node);
      } else if (!automaton_.nodes[node].moves.empty()) {
        continuingNode = static_cast<int32_t>(node);
      }
    }
    if (acceptingNode >= 0) {
      if (continuingNode >= 0) Conflict(acceptingNode, continuingNode, "one sequence is the start of the other");
      entry.handler = PatternOf(acceptingNode).handler;
    } else {
      entry.state = StateIndex(targets);
    }
    return entry;
  }

  // Text and any character both match every character: the later could
  // never be reached.
  void CheckWildcards(const State& state) {
    int32_t textNode = -1;
    int32_t anyNode = -1;
    for (uint32_t node : state)
      for (const sequence::Move& move : automaton_.nodes[node].moves) {
        if (move.label.kind == kSeqText) textNode = static_cast<int32_t>(node);
        if (move.label.kind == kSeqAny) anyNode = static_cast<int32_t>(node);
      }
    if (textNode >= 0 && anyNode >= 0) Conflict(textNode, anyNode, "a text and any character at the same place");
  }

  // Lists with the same entries leading to the same places become one (the
  // root stays on its own: list 0 means "no sequence begun"), until no two
  // are alike.
  void MergeEqualLists() {
    for (bool merged = true; merged;) {
      merged = false;
      std::map<std::vector<std::tuple<uint32_t, char16_t, int32_t, size_t>>, size_t> seen;
      std::vector<size_t> replacement(lists_.size());
      for (size_t i = 0; i < lists_.size(); ++i) {
        replacement[i] = i;
        if (i == 0 || lists_[i].empty()) continue;
        std::vector<std::tuple<uint32_t, char16_t, int32_t, size_t>> signature;
        for (const PendingEntry& entry : lists_[i])
          signature.emplace_back(entry.label.kind, entry.label.character, entry.handler,
                                 entry.handler >= 0 ? 0 : entry.state);
        auto [it, added] = seen.emplace(std::move(signature), i);
        if (!added) {
          replacement[i] = it->second;
          lists_[i].clear();
          merged = true;
        }
      }
      for (auto& list : lists_)
        for (PendingEntry& entry : list)
          if (entry.handler < 0) entry.state = replacement[entry.state];
    }
  }

  // The lists reachable from the root, in the order they are first reached.
  void LayOut(std::vector<SequenceEntry>& out) {
    std::vector<size_t> order{0};
    std::vector<uint32_t> start(lists_.size(), 0);
    std::vector<bool> placed(lists_.size(), false);
    placed[0] = true;
    uint32_t count = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      start[order[k]] = count;
      count += static_cast<uint32_t>(lists_[order[k]].size());
      for (const PendingEntry& entry : lists_[order[k]])
        if (entry.handler < 0 && !placed[entry.state]) {
          placed[entry.state] = true;
          order.push_back(entry.state);
        }
    }
    for (size_t list : order)
      if (start[list] >= kSeqHandlerBase) {
        error_ = FormatA("the sequence table needs %u entries; its lists must start below %u", count, kSeqHandlerBase);
        return;
      }
    out.reserve(count);
    for (size_t list : order)
      for (size_t j = 0; j < lists_[list].size(); ++j) {
        const PendingEntry& entry = lists_[list][j];
        const uint32_t next =
            entry.handler >= 0 ? kSeqHandlerBase + static_cast<uint32_t>(entry.handler) : start[entry.state];
        out.push_back({entry.label.character, SequenceFlags(entry.label.kind, j + 1 == lists_[list].size(), next)});
      }
  }

  std::span<const SequencePattern> patterns_;
  const Automaton& automaton_;
  std::vector<State> states_;
  std::map<State, size_t> index_;
  std::vector<std::vector<PendingEntry>> lists_;
  std::string error_;
};

}  // namespace

SequenceBuild BuildSequenceTable(std::span<const SequencePattern> patterns) {
  Automaton automaton;
  if (std::string error = sequence::ParsePatterns(patterns, automaton); !error.empty()) return {{}, error};
  return TableBuilder(patterns, automaton).Build();
}

}  // namespace ql
