// Compiles a group expression: parsing into a tree, then emitting the NFA program.
#include "base/error.h"
#include "base/hex_digits.h"
#include "base/url_pattern/regexp.h"

#include <algorithm>
#include <optional>

namespace quillmere::url_pattern_detail {
namespace {

constexpr std::string_view kInvalid = "invalid pattern: invalid regular expression";
constexpr std::string_view kUnsupported = "invalid pattern: unsupported regular expression feature";
constexpr std::string_view kTooLarge = "invalid pattern: regular expression too large";
// Bounds the recursion of the parser: 64 nested groups are accepted, a 65th is refused as too
// large.
constexpr int kMaxDepth = 64;
// Bounds the instructions emitted, since counted repeats copy their body: "(?:a{200}){200}" would
// need 40000.
constexpr std::size_t kMaxProgram = 20000;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

using Op = Regexp::Op;
using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// One node of the syntax tree; `kind` decides which other fields mean anything. A node owns its
// children by value, which works because std::vector may be declared with a type that is still
// incomplete.
struct Node {
  enum class Kind { kEmpty, kChar, kAny, kClass, kAssert, kConcat, kAlt, kRepeat };
  explicit Node(Kind k, char32_t ch = 0) : kind(k), c(ch) {}

  Kind kind;
  char32_t c = 0;
  // Index into the class table shared with the compiled Regexp, so copies of a repeated body refer
  // to the same entry.
  std::size_t cls = 0;
  Op assertion = Op::kMatch;
  std::vector<Node> children;
  int min = 0;
  int max = 0;  // -1: unbounded
  bool greedy = true;
};

// Walks the sorted ranges and emits the gaps, with `next` as the first code point not yet covered.
// For the digits 0x30 to 0x39 this gives 0 to 0x2F and 0x3A to 0x10FFFF. Overlapping input is
// fine, because `next` moves only forward.
Ranges complement(const Ranges& ranges) {
  Ranges sorted = ranges;
  std::sort(sorted.begin(), sorted.end());
  Ranges out;
  char32_t next = 0;
  for (const auto& [lo, hi] : sorted) {
    if (lo > next) out.emplace_back(next, lo - 1);
    if (hi + 1 > next) next = hi + 1;
  }
  if (next <= kMaxCodePoint) out.emplace_back(next, kMaxCodePoint);
  return out;
}

Ranges digit_ranges() { return {{U'0', U'9'}}; }
Ranges word_ranges() { return {{U'0', U'9'}, {U'A', U'Z'}, {U'_', U'_'}, {U'a', U'z'}}; }
Ranges space_ranges() {
  return {{0x09, 0x0D},     {0x20, 0x20},     {0xA0, 0xA0},     {0x1680, 0x1680}, {0x2000, 0x200A},
          {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
}

bool is_syntax_char(char c) {
  return std::string_view("^$\\.*+?()[]{}|/").find(c) != std::string_view::npos;
}

// Recursive descent over the source with a single cursor, i_. Alternation calls concatenation,
// then term, then atom, which calls alternation again for a group. Character sets go straight into
// the caller's class table, so that table must outlive the parser.
class Parser {
 public:
  Parser(std::string_view source, std::vector<Regexp::CharClass>& classes)
      : s_(source), classes_(classes) {}

  Result<Node> run() {
    auto node = alternation(0);
    if (!node) return node;
    // The descent also stops at a ")" that no group opened, so leftover input as in "a)" means a
    // syntax error.
    if (i_ != s_.size()) return fail(kInvalid);
    return node;
  }

 private:
  // Hides quillmere::fail inside the class, which is why an error passed on from a different
  // Result type is wrapped by the qualified name.
  static Failure fail(std::string_view message) { return quillmere::fail(std::string(message)); }
  bool more() const { return i_ < s_.size(); }
  char peek() const { return s_[i_]; }

  Result<Node> alternation(int depth) {
    if (depth > kMaxDepth) return fail(kTooLarge);
    Node alt(Node::Kind::kAlt);
    while (true) {
      auto branch = concatenation(depth);
      if (!branch) return branch;
      alt.children.push_back(std::move(*branch));
      if (!more() || peek() != '|') break;
      ++i_;
    }
    // A lone branch is returned without a kAlt wrapper. It is still a kConcat node, even when it
    // has one child or none.
    if (alt.children.size() == 1) return std::move(alt.children[0]);
    return alt;
  }

  Result<Node> concatenation(int depth) {
    Node concat(Node::Kind::kConcat);
    // An empty branch is legal: "a|" has a second branch with no children, which emits no
    // instructions.
    while (more() && peek() != '|' && peek() != ')') {
      auto item = term(depth);
      if (!item) return item;
      concat.children.push_back(std::move(*item));
    }
    return concat;
  }

  Result<Node> term(int depth) {
    auto item = atom(depth);
    if (!item) return item;
    auto bounds = quantifier();
    if (!bounds) return quillmere::fail(bounds.error());
    if (!*bounds) return item;
    // A bare assertion cannot be repeated, so "^*" is an error. "(?:^)*" passes, because the group
    // comes back as a kConcat node.
    if (item->kind == Node::Kind::kAssert) return fail(kInvalid);
    Node repeat(Node::Kind::kRepeat);
    repeat.min = (*bounds)->first;
    repeat.max = (*bounds)->second;
    // A "?" right after a quantifier makes it lazy. Any further quantifier, as in "a**", reaches
    // atom and is refused there.
    if (more() && peek() == '?') {
      repeat.greedy = false;
      ++i_;
    }
    repeat.children.push_back(std::move(*item));
    return repeat;
  }

  // The bounds of a quantifier at the cursor, if there is one.
  Result<std::optional<std::pair<int, int>>> quantifier() {
    if (!more()) return std::nullopt;
    const char c = peek();
    if (c == '*' || c == '+' || c == '?') {
      ++i_;
      // The pair is (min, max): "*" is (0, -1), "+" is (1, -1) and "?" is (0, 1).
      return std::pair(c == '+' ? 1 : 0, c == '?' ? 1 : -1);
    }
    if (c != '{') return std::nullopt;
    ++i_;
    const auto number = [&]() -> std::optional<int> {
      if (!more() || peek() < '0' || peek() > '9') return std::nullopt;
      long value = 0;
      while (more() && peek() >= '0' && peek() <= '9') {
        // The cap keeps a long run of digits from overflowing, while the loop still moves past all
        // of them: 999999 is read as 100000.
        value = std::min(value * 10 + (peek() - '0'), 100000L);
        ++i_;
      }
      return static_cast<int>(value);
    };
    const auto min = number();
    // The lower bound is mandatory, so "{,5}" is an error. "{2}" gives (2, 2), "{2,}" gives (2,
    // -1) and "{2,5}" gives (2, 5).
    if (!min) return fail(kInvalid);
    int max = *min;
    if (more() && peek() == ',') {
      ++i_;
      const auto upper = number();
      max = upper ? *upper : -1;
    }
    if (!more() || peek() != '}') return fail(kInvalid);
    ++i_;
    if (max != -1 && max < *min) return fail(kInvalid);
    return std::pair(*min, max);
  }

  Node char_node(char32_t c) { return Node(Node::Kind::kChar, c); }
  Node class_node(Ranges ranges, bool negated) {
    classes_.push_back(Regexp::CharClass{std::move(ranges), negated});
    Node node(Node::Kind::kClass);
    node.cls = classes_.size() - 1;
    return node;
  }
  Node assert_node(Op op) {
    Node node(Node::Kind::kAssert);
    node.assertion = op;
    return node;
  }

  // Reads one character without a check; the loop in concatenation has already made sure that
  // there is one.
  Result<Node> atom(int depth) {
    const char c = s_[i_++];
    switch (c) {
      case '^':
        return assert_node(Op::kLineStart);
      case '$':
        return assert_node(Op::kLineEnd);
      case '.':
        return Node(Node::Kind::kAny);
      case '(': {
        if (s_.substr(i_, 2) != "?:") return fail(kUnsupported);  // lookaround, captures
        i_ += 2;
        auto inner = alternation(depth + 1);
        if (!inner) return inner;
        if (!more() || peek() != ')') return fail(kInvalid);
        ++i_;
        return inner;
      }
      case '[':
        return char_class();
      case '\\':
        return escape();
      case '*':
      case '+':
      case '?':
      case '{':
      case '}':
      case ']':
      case ')':
        // A quantifier with nothing before it and an unpaired bracket are errors, not literals. A
        // literal one needs a backslash.
        return fail(kInvalid);
      default:
        return char_node(static_cast<unsigned char>(c));
    }
  }

  // One escape after a backslash, as a set when it names one.
  struct Escaped {
    std::optional<char32_t> c;
    Ranges set;
    std::optional<Op> assertion;
  };

  // Shared by both contexts, with the cursor just after the backslash. On success exactly one of
  // the fields is meaningful: a character, a set or an assertion. Inside a class "\b" is a
  // backspace, not a word boundary, and "\B" is an error.
  Result<Escaped> escape_body(bool in_class) {
    if (!more()) return fail(kInvalid);
    const char c = s_[i_++];
    switch (c) {
      case 'd':
        return Escaped{std::nullopt, digit_ranges(), {}};
      case 'D':
        return Escaped{std::nullopt, complement(digit_ranges()), {}};
      case 'w':
        return Escaped{std::nullopt, word_ranges(), {}};
      case 'W':
        return Escaped{std::nullopt, complement(word_ranges()), {}};
      case 's':
        return Escaped{std::nullopt, space_ranges(), {}};
      case 'S':
        return Escaped{std::nullopt, complement(space_ranges()), {}};
      case 'b':
        if (in_class) return Escaped{U'\b', {}, {}};
        return Escaped{std::nullopt, {}, Op::kWordBoundary};
      case 'B':
        if (in_class) return fail(kInvalid);
        return Escaped{std::nullopt, {}, Op::kNotWordBoundary};
      case 'f':
        return Escaped{U'\f', {}, {}};
      case 'n':
        return Escaped{U'\n', {}, {}};
      case 'r':
        return Escaped{U'\r', {}, {}};
      case 't':
        return Escaped{U'\t', {}, {}};
      case 'v':
        return Escaped{U'\v', {}, {}};
      case '0':
        // "\0" must not be followed by a digit, which rules out octal forms such as "\012".
        if (more() && peek() >= '0' && peek() <= '9') return fail(kInvalid);
        return Escaped{U'\0', {}, {}};
      case 'c':
        if (!more() || !(((peek() | 0x20) >= 'a') && ((peek() | 0x20) <= 'z')))
          return fail(kInvalid);
        // The low five bits give the control character, whatever the case of the letter: "\cA" and
        // "\ca" are both 1.
        return Escaped{static_cast<char32_t>(s_[i_++] % 32), {}, {}};
      case 'x': {
        // The length test comes first, so the two reads after it stay inside the source.
        if (i_ + 2 > s_.size() || hex_digit_value(s_[i_]) < 0 || hex_digit_value(s_[i_ + 1]) < 0)
          return fail(kInvalid);
        const auto value =
            static_cast<char32_t>(hex_digit_value(s_[i_]) * 16 + hex_digit_value(s_[i_ + 1]));
        i_ += 2;
        return Escaped{value, {}, {}};
      }
      case 'u':
        return unicode_escape();
      case '-':
        if (in_class) return Escaped{U'-', {}, {}};
        return fail(kInvalid);
      case 'k':
      case 'p':
      case 'P':
        return fail(kUnsupported);
      default:
        if (is_syntax_char(c)) return Escaped{static_cast<char32_t>(c), {}, {}};
        return fail(kInvalid);  // includes back-references: there are no groups to refer to
    }
  }

  Result<Escaped> unicode_escape() {
    if (more() && peek() == '{') {
      ++i_;
      char32_t value = 0;
      std::size_t digits = 0;
      while (more() && hex_digit_value(peek()) >= 0) {
        value = value * 16 + static_cast<char32_t>(hex_digit_value(s_[i_++]));
        // Tested after each digit, so the value cannot wrap however many digits follow.
        if (value > kMaxCodePoint) return fail(kInvalid);
        ++digits;
      }
      if (digits == 0 || !more() || peek() != '}') return fail(kInvalid);
      ++i_;
      return Escaped{value, {}, {}};
    }
    // Moves the cursor only when all four digits are valid.
    const auto four = [&]() -> std::optional<char32_t> {
      if (i_ + 4 > s_.size()) return std::nullopt;
      char32_t value = 0;
      for (int k = 0; k < 4; ++k) {
        if (hex_digit_value(s_[i_ + k]) < 0) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(hex_digit_value(s_[i_ + k]));
      }
      i_ += 4;
      return value;
    };
    auto value = four();
    if (!value) return fail(kInvalid);
    if (*value >= 0xD800 && *value <= 0xDBFF && s_.substr(i_, 2) == "\\u") {
      const std::size_t saved = i_;
      i_ += 2;
      const auto low = four();
      if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
        return Escaped{0x10000 + ((*value - 0xD800) << 10) + (*low - 0xDC00), {}, {}};
      }
      // No low surrogate followed, so the first value stands alone and the next escape is parsed
      // again by itself.
      i_ = saved;
    }
    return Escaped{*value, {}, {}};
  }

  Result<Node> escape() {
    auto escaped = escape_body(false);
    if (!escaped) return quillmere::fail(escaped.error());
    if (escaped->assertion) return assert_node(*escaped->assertion);
    // The order matters: a set is assumed only once assertion and character are both ruled out.
    if (escaped->c) return char_node(*escaped->c);
    return class_node(std::move(escaped->set), false);
  }

  Result<Node> char_class() {
    bool negated = false;
    if (more() && peek() == '^') {
      negated = true;
      ++i_;
    }
    Ranges ranges;
    while (true) {
      if (!more()) return fail(kInvalid);
      // Tested before any atom is read, so "[]" is an empty class and "[^]" a negated empty one.
      if (peek() == ']') {
        ++i_;
        return class_node(std::move(ranges), negated);
      }
      // Nested classes and set operations belong to the "v" mode, which is not built.
      if (peek() == '[' || s_.substr(i_, 2) == "--" || s_.substr(i_, 2) == "&&") {
        return fail(kUnsupported);
      }
      auto first = class_atom();
      if (!first) return quillmere::fail(first.error());
      // A "-" directly before "]" is an ordinary character, so "[a-]" holds "a" and "-". The same
      // test ensures that class_atom has a character to read after the "-".
      if (more() && peek() == '-' && i_ + 1 < s_.size() && s_[i_ + 1] != ']') {
        ++i_;
        auto last = class_atom();
        if (!last) return quillmere::fail(last.error());
        // Both ends must be single characters in ascending order: "[a-\d]" and "[z-a]" are errors.
        if (!first->c || !last->c || *first->c > *last->c) return fail(kInvalid);
        ranges.emplace_back(*first->c, *last->c);
        continue;
      }
      if (first->c) {
        ranges.emplace_back(*first->c, *first->c);
      } else {
        ranges.insert(ranges.end(), first->set.begin(), first->set.end());
      }
    }
  }

  Result<Escaped> class_atom() {
    const char c = s_[i_++];
    if (c == '\\') return escape_body(true);
    return Escaped{static_cast<char32_t>(static_cast<unsigned char>(c)), {}, {}};
  }

  std::string_view s_;
  std::vector<Regexp::CharClass>& classes_;
  std::size_t i_ = 0;
};

// Walks the tree and appends instructions to the program. Forward targets are not known when a
// split or jump is added, so they are filled in once the code they skip has been emitted.
// Positions are kept as indexes, because the growing vector would invalidate references.
class Emitter {
 public:
  explicit Emitter(std::vector<Regexp::Inst>& program) : p_(program) {}

  bool emit(const Node& node, int depth = 0) {
    // One level of group nesting can cost three levels here (alternative, concatenation, repeat),
    // so the limit of 256 leaves room for the deepest tree the parser accepts.
    if (depth > 4 * kMaxDepth || p_.size() > kMaxProgram) return false;
    switch (node.kind) {
      case Node::Kind::kEmpty:
        return true;
      case Node::Kind::kChar:
        return add(Regexp::Inst{Op::kChar, node.c});
      case Node::Kind::kAny:
        return add(Regexp::Inst{Op::kAny});
      case Node::Kind::kClass:
        return add(Regexp::Inst{Op::kClass, 0, node.cls});
      case Node::Kind::kAssert:
        return add(Regexp::Inst{node.assertion});
      case Node::Kind::kConcat:
        for (const Node& child : node.children) {
          if (!emit(child, depth + 1)) return false;
        }
        return true;
      // Each branch but the last is preceded by a split that prefers it and followed by a jump to
      // the end. "a|b" becomes 0: split 1 or 3, 1: a, 2: jump 4, 3: b. The first branch is thus
      // preferred.
      case Node::Kind::kAlt: {
        std::vector<std::size_t> jumps;
        for (std::size_t k = 0; k < node.children.size(); ++k) {
          std::size_t split = 0;
          const bool last = k + 1 == node.children.size();
          if (!last) {
            split = p_.size();
            add(Regexp::Inst{Op::kSplit, 0, split + 1});
          }
          if (!emit(node.children[k], depth + 1)) return false;
          if (!last) {
            jumps.push_back(p_.size());
            add(Regexp::Inst{Op::kJump});
            p_[split].y = p_.size();
          }
        }
        for (std::size_t j : jumps) p_[j].x = p_.size();
        return true;
      }
      case Node::Kind::kRepeat:
        return repeat(node, depth);
    }
    return false;
  }

 private:
  // Appends even when the limit is passed and reports it through the result. Callers that ignore
  // the result rely on the size check in the next emit or at the end of repeat.
  bool add(const Regexp::Inst& inst) {
    p_.push_back(inst);
    return p_.size() <= kMaxProgram;
  }

  // A split whose preferred branch is the next instruction (greedy) or `target` (lazy).
  std::size_t split(bool greedy) {
    const std::size_t at = p_.size();
    add(Regexp::Inst{Op::kSplit});
    (greedy ? p_[at].x : p_[at].y) = at + 1;
    return at;
  }
  // Fills in the branch that split() left open: the alternative for a greedy split, the preferred
  // one for a lazy split.
  void resolve(std::size_t at, bool greedy, std::size_t target) {
    (greedy ? p_[at].y : p_[at].x) = target;
  }

  bool repeat(const Node& node, int depth) {
    const Node& body = node.children[0];
    // The mandatory copies come first, with no way to skip them.
    for (int k = 0; k < node.min; ++k) {
      if (!emit(body, depth + 1)) return false;
    }
    if (node.max == -1) {
      // An unbounded tail is a split, the body and a jump back to the split. "a+" becomes 0: a, 1:
      // split 2 or 4, 2: a, 3: jump 1, with the exit at 4.
      const std::size_t loop = split(node.greedy);
      if (!emit(body, depth + 1)) return false;
      add(Regexp::Inst{Op::kJump, 0, loop});
      resolve(loop, node.greedy, p_.size());
      return p_.size() <= kMaxProgram;
    }
    std::vector<std::size_t> splits;
    // Each optional copy has its own split, and all of them leave to the same end. "a{2,4}"
    // becomes a, a, split, a, split, a, with both splits exiting at 6.
    for (int k = node.min; k < node.max; ++k) {
      splits.push_back(split(node.greedy));
      if (!emit(body, depth + 1)) return false;
    }
    for (std::size_t at : splits) resolve(at, node.greedy, p_.size());
    return p_.size() <= kMaxProgram;
  }

  std::vector<Regexp::Inst>& p_;
};

}  // namespace

// The parser fills the class table and the emitter then writes the program that indexes it. The
// case flag is just stored, so it does not change the program. The closing kMatch is added after
// the size check, so a program may hold kMaxProgram + 1 instructions.
Result<Regexp> Regexp::compile(std::string_view source, bool ignore_case) {
  Regexp re;
  re.ignore_case_ = ignore_case;
  auto tree = Parser(source, re.classes_).run();
  if (!tree) return fail(tree.error());
  if (!Emitter(re.program_).emit(*tree)) return fail(std::string(kTooLarge));
  re.program_.push_back(Inst{Op::kMatch});
  return re;
}

}  // namespace quillmere::url_pattern_detail
