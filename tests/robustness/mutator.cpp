/*
 * Makes a damaged copy of a text, drawing every choice from one seeded state, so what a call does
 * depends on the draws made before it. mutate() judges from the first non-blank character whether
 * the text counts as JSON, then applies one to three changes in place, each working on the result
 * of the one before. A change edits raw bytes, or finds whole values with json_spans() or words
 * with a scan and replaces one. When the chosen change cannot apply, a random byte is appended
 * instead, so each step adds a name to `what`.
 */
#include "robustness/mutator.h"

#include <algorithm>
#include <array>

namespace bw::robust {
namespace {

// clang-format off
constexpr std::array<std::string_view, 16> kHugeNumbers = {
    "1e308", "1e400", "-1e400", "1e-400", "9223372036854775808", "18446744073709551616",
    "-9223372036854775809", "2147483648", "-2147483649", "4294967296", "-0", "1e38", "3.5e38",
    "123456789012345678901234567890", "2147483647", "-2147483648"};
constexpr std::array<std::string_view, 8> kNanLike = {
    "NaN", "Infinity", "-Infinity", "nan", "\"NaN\"", "\"inf\"", "\"-Infinity\"", "1e999"};
// Values of other types, small and edge numbers, references of every form.
constexpr std::array<std::string_view, 24> kOtherValues = {
    "\"3\"", "3", "-1", "0", "100", "1e30", "-0.5", "[]", "{}", "null", "true", "false", "\"\"",
    "[[1,2],[3]]", "{\"type\":5}", "\"#\"", "\"/\"", "\"../../../..\"", "\"$\"",
    "\"#missing/..\"", "\"/a/b/c/d/e\"", "\"$Nope/../..\"", "[1e400, \"x\", null]", "-2147483648"};
// These go in without quotes. Some, such as "1,5" and "=", hold separators themselves, so
// replacing one word can also change how many fields a line has.
constexpr std::array<std::string_view, 22> kWords = {
    "1e308", "1e400", "nan", "inf", "-inf", "-1", "0", "2147483648", "-2147483649", "1e20",
    "-1e20", "0x10", "1,5", "=", ",", "#", "\t", "9999999999999", "1e-400", "+", "-", "."};
constexpr std::array<char, 14> kInterestingBytes = {
    '\0', '\xff', '"', '{', '}', '[', ']', ',', ':', '\n', '9', '-', '\\', '\x80'};
// clang-format on

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// One pass from left to right that accepts broken text and moves forward on every turn. A
// container is added when it closes, so inner spans come before outer ones: `{"a":[1]}` gives key
// 1-4, number 6-7, array 5-8, object 0-9. A bracket left open gives no span.
std::vector<JsonSpan> json_spans(std::string_view text) {
  using Kind = JsonSpan::Kind;
  std::vector<JsonSpan> spans;
  std::vector<std::pair<size_t, char>> open;  // position and bracket
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
      // An unclosed string, or a backslash as the last character, takes j to or past the end, so
      // the span is cut to the text: `"ab` gives 0-3.
      const size_t end = std::min(j + 1, text.size());
      size_t k = end;
      while (k < text.size() && is_space(text[k])) ++k;
      spans.push_back({k < text.size() && text[k] == ':' ? Kind::key : Kind::string, i, end});
      i = end;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t j = i + 1;
      // Deliberately loose: a run such as `1e--5` counts as one number, because earlier damage may
      // have left it malformed.
      while (j < text.size() &&
             std::string_view("0123456789eE+-.").find(text[j]) != std::string_view::npos)
        ++j;
      spans.push_back({Kind::number, i, j});
      i = j;
    } else if (c >= 'a' && c <= 'z') {
      size_t j = i;
      while (j < text.size() && text[j] >= 'a' && text[j] <= 'z') ++j;
      spans.push_back({Kind::literal, i, j});
      i = j;
    } else {
      if (c == '[' || c == '{') open.push_back({i, c});
      // A closing bracket of the wrong kind still removes the innermost open one, but neither
      // becomes a span. In `{[}}` the first `}` uses up the `[`, and the second closes the object.
      if ((c == ']' || c == '}') && !open.empty()) {
        auto [at, bracket] = open.back();
        open.pop_back();
        if ((bracket == '[') == (c == ']'))
          spans.push_back({bracket == '[' ? Kind::array : Kind::object, at, i + 1});
      }
      ++i;
    }
  }
  return spans;
}

uint64_t Mutator::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// A bound of 0 returns without drawing, so the sequence does not advance; a bound of 1 also gives
// 0 but uses up a draw.
size_t Mutator::below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }

// Plain text reaches only the first four cases; the quoted long string, the deep nesting and the
// values of other types are for JSON. Even then the result need not be valid JSON, since cases 2
// and 3 give bare words.
std::string Mutator::nasty_value(bool json) {
  switch (below(json ? 7 : 4)) {
    case 0:
      return std::string(kHugeNumbers[below(kHugeNumbers.size())]);
    case 1:
      return json ? std::string(kNanLike[below(kNanLike.size())])
                  : std::string(kWords[below(kWords.size())]);
    case 2:
      return std::string(1000 + below(100000), 'a' + static_cast<char>(below(26)));
    case 3:
      return std::string(kWords[below(kWords.size())]);
    case 4:
      return "\"" + std::string(1000 + below(100000), 'B') + "\"";
    case 5: {
      // 100 and 129 lie on either side of the 128 levels named in the scene loader's message; the
      // larger depths strain code that recurses.
      static constexpr size_t kDepths[] = {100, 129, 1000, 20000};
      const size_t depth = kDepths[below(4)];
      if (chance(2)) return std::string(depth, '[') + std::string(depth, ']');
      std::string out;
      for (size_t d = 0; d < depth; ++d) out += "{\"a\":";
      return out + "1" + std::string(depth, '}');
    }
    default:
      return std::string(kOtherValues[below(kOtherValues.size())]);
  }
}

// Returns false with `text` and `what` untouched when it finds nothing suitable, which lets
// mutate_once() try a word instead.
bool Mutator::mutate_json_value(std::string& text, std::string& what) {
  using Kind = JsonSpan::Kind;
  const std::vector<JsonSpan> spans = json_spans(text);
  if (spans.empty()) return false;
  // Sixteen random tries rather than a search, so a rare kind can be missed. The result points
  // into `spans`, whose offsets describe the text before any replacement.
  auto pick = [&](auto accept) -> const JsonSpan* {
    for (int tries = 0; tries < 16; ++tries) {
      const JsonSpan& s = spans[below(spans.size())];
      if (accept(s)) return &s;
    }
    return nullptr;
  };
  auto replace = [&](const JsonSpan& s, const std::string& with) {
    text.replace(s.begin, s.end - s.begin, with);
  };
  auto span_text = [&](const JsonSpan& s) { return text.substr(s.begin, s.end - s.begin); };
  auto is_value = [](const JsonSpan& s) { return s.kind != Kind::key; };

  switch (below(7)) {
    case 0:
      if (auto s = pick(is_value)) return replace(*s, nasty_value(true)), what += "value", true;
      return false;
    case 1:
      if (auto s = pick([](const JsonSpan& x) { return x.kind == Kind::number; }))
        return replace(*s, "\"" + span_text(*s) + "\""), what += "number-to-text", true;
      return false;
    case 2:
      if (auto s = pick([](const JsonSpan& x) { return x.kind == Kind::string; }))
        return replace(*s, std::string(kHugeNumbers[below(kHugeNumbers.size())])),
               what += "text-to-number", true;
      return false;
    case 3:
      if (auto s = pick([](const JsonSpan& x) { return x.kind == Kind::array; }))
        return replace(*s, chance(2) ? "{}" : "{\"a\":" + span_text(*s) + "}"),
               what += "array-to-object", true;
      return false;
    case 4:
      if (auto s = pick([](const JsonSpan& x) { return x.kind == Kind::object; }))
        return replace(*s, chance(2) ? "[]" : "[" + span_text(*s) + "]"), what += "object-to-array",
               true;
      return false;
    case 5: {
      auto a = pick(is_value);
      auto b = pick(is_value);
      // Picking the same span twice also ends here, since a span is never empty.
      if (!a || !b || a->end > b->begin) return false;  // not in order, or nested
      const std::string first = span_text(*a), second = span_text(*b);
      // The later span goes first, because its new length would otherwise shift the earlier one's
      // offsets. In `[1,22]` this gives `[1,1]`, then `[22,1]`.
      replace(*b, first);
      replace(*a, second);
      what += "swap";
      return true;
    }
    default:
      if (auto s = pick([](const JsonSpan& x) { return x.kind == Kind::key; })) {
        // Either a name of at least 20000 letters, or a near miss: an x after the opening quote
        // turns "name" into "xname".
        replace(*s, chance(2) ? "\"" + std::string(20000 + below(50000), 'k') + "\""
                              : span_text(*s).insert(1, "x"));
        what += "key";
        return true;
      }
      return false;
  }
}

// Replaces one word of a line-based text (scripts, settings).
bool Mutator::mutate_word(std::string& text, std::string& what) {
  std::vector<std::pair<size_t, size_t>> words;
  for (size_t i = 0; i < text.size();) {
    // Separators stay in place, so the lines around the replaced word keep their shape. Text made
    // only of separators has no word and returns false.
    auto sep = [&](char c) { return is_space(c) || c == ',' || c == '='; };
    if (sep(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && !sep(text[j])) ++j;
    words.push_back({i, j});
    i = j;
  }
  if (words.empty()) return false;
  auto [begin, end] = words[below(words.size())];
  text.replace(begin, end - begin, nasty_value(false));
  what += "word";
  return true;
}

void Mutator::mutate_once(std::string& text, std::string& what) {
  if (!what.empty()) what += "+";
  const size_t size = text.size();
  // Draws 6, 7 and 8 all land in the default case, so a value or word is replaced about one time
  // in three. A `break` leads to the append at the end, a `return` skips it.
  switch (below(9)) {
    case 0:
      if (size == 0) break;
      for (size_t n = 1 + below(4); n > 0; --n)
        text[below(size)] = chance(2) ? kInterestingBytes[below(kInterestingBytes.size())]
                                      : static_cast<char>(next());
      what += "bytes";
      return;
    case 1:
      if (size == 0) break;
      text[below(size)] ^= static_cast<char>(1u << below(8));
      what += "bit";
      return;
    case 2:
      // The new length runs from 0 to the full size, so the text may end up empty or unchanged.
      text.resize(below(size + 1));
      what += "truncate";
      return;
    case 3: {
      // `at` may equal the size, which leaves an empty span. The span is copied before the insert,
      // so it may land inside its own source.
      const size_t at = below(size + 1), len = below(std::min<size_t>(size - at, 512) + 1);
      const std::string span = text.substr(at, len);
      text.insert(below(size + 1), span);
      what += "duplicate";
      return;
    }
    case 4: {
      const size_t at = below(size + 1);
      text.erase(at, below(std::min<size_t>(size - at, 512) + 1));
      what += "delete";
      return;
    }
    case 5:
      text.insert(below(size + 1), nasty_value(json_));
      what += "insert";
      return;
    default:
      if ((json_ && mutate_json_value(text, what)) || mutate_word(text, what)) return;
      break;
  }
  text.push_back(static_cast<char>(next()));
  what += "append";
}

std::string Mutator::mutate(std::string_view text, std::string& what) {
  std::string out(text);
  what.clear();
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Decided once from the undamaged text, so later changes still aim at JSON values after the
  // opening bracket is lost.
  json_ = first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
  const size_t changes = 1 + below(3);
  for (size_t i = 0; i < changes; ++i) mutate_once(out, what);
  return out;
}

}  // namespace bw::robust
