// Deterministic damage to text inputs: byte-level changes (flips, truncations, duplicated and
// deleted spans, stray bytes) and, for JSON, value-level ones (numbers to texts, arrays to
// objects, huge numbers, NaN-like words, deep nesting, very long names, swapped values).
// Shared by the robustness tests and the fuzz entry points' seed corpora.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw::robust {

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : state_(seed) {}

  // A damaged copy of `text` (one to three changes); `what` names the changes made.
  std::string mutate(std::string_view text, std::string& what);

  uint64_t next();         // splitmix64: the same sequence on every platform
  size_t below(size_t n);  // 0 .. n-1; 0 when n is 0
  bool chance(int one_in) { return below(static_cast<size_t>(one_in)) == 0; }

 private:
  void mutate_once(std::string& text, std::string& what);
  bool mutate_json_value(std::string& text, std::string& what);
  bool mutate_word(std::string& text, std::string& what);
  std::string nasty_value(bool json);

  uint64_t state_;
  bool json_ = false;  // the text being damaged is JSON
};

// Spans of a JSON-like text, found without parsing it (the text may already be damaged).
struct JsonSpan {
  enum class Kind { string, key, number, literal, array, object } kind;
  size_t begin;
  size_t end;  // one past the last character
};
std::vector<JsonSpan> json_spans(std::string_view text);

}  // namespace bw::robust
