// Splits a constructor string ("https://*.example.com/app/*") into its components.
#include <array>

#include "base/url/text.h"
#include "base/url_pattern/canonicalize.h"
#include "base/url_pattern/component.h"
#include "base/url_pattern/init.h"
#include "base/url_pattern/tokenizer.h"

namespace quillmere::url_pattern_detail {
namespace {

// The parser moves down this list and may skip states. kInit and kAuthority only scan ahead, the
// first for a protocol's ':' and the second for an '@'. Both then rewind, so that the same tokens
// are read again in the state they turned out to belong to.
enum class State {
  kInit,
  kProtocol,
  kAuthority,
  kUsername,
  kPassword,
  kHostname,
  kPort,
  kPathname,
  kSearch,
  kHash,
  kDone
};

constexpr std::array<std::string_view, 6> kSpecialSchemes = {"ftp",   "file", "http",
                                                             "https", "ws",   "wss"};

// Cuts the input at component boundaries, using the tokens to tell literal characters from pattern
// syntax. component_start_ is the current component's first token and index_ the token being
// looked at. run moves the result out, so an object serves one call, and the text behind input_
// must outlive it.
class ConstructorStringParser {
 public:
  ConstructorStringParser(std::u32string_view input, std::vector<Token> tokens)
      : input_(input), tokens_(std::move(tokens)) {}

  std::expected<UrlPatternInit, std::string> run() {
    while (index_ < tokens_.size()) {
      // rewind and change_state set this to 0, because they have already placed index_ on the
      // token to look at next.
      increment_ = 1;
      if (tokens_[index_].type == TokenType::kEnd) {
        // No ':' ended a protocol, so the string is relative: a leading '#' or '?' selects the
        // hash or search, and anything else is a pathname from its first character.
        if (state_ == State::kInit) {
          rewind();
          if (is_hash_prefix()) {
            change_state(State::kHash, 1);
          } else if (is_search_prefix()) {
            change_state(State::kSearch, 1);
          } else {
            change_state(State::kPathname, 0);
          }
          index_ += increment_;
          continue;
        }
        if (state_ == State::kAuthority) {
          rewind_and_set(State::kHostname);
          index_ += increment_;
          continue;
        }
        change_state(State::kDone, 0);
        break;
      }
      if (tokens_[index_].type == TokenType::kOpen) {
        ++group_depth_;
        index_ += increment_;
        continue;
      }
      // Text inside a group cannot end a component, so a ':' or '/' there is passed over. The
      // token that closes the group goes on to step.
      if (group_depth_ > 0) {
        if (tokens_[index_].type == TokenType::kClose) {
          --group_depth_;
        } else {
          index_ += increment_;
          continue;
        }
      }
      if (auto ok = step(); !ok) return std::unexpected(ok.error());
      index_ += increment_;
    }
    // A hostname without a port gets an empty port, not an unset one.
    if (result_.hostname && !result_.port) result_.port = std::string();
    return std::move(result_);
  }

 private:
  std::expected<void, std::string> step() {
    switch (state_) {
      case State::kInit:
        if (is_char(index_, U':')) rewind_and_set(State::kProtocol);
        break;
      case State::kProtocol:
        if (is_char(index_, U':')) {
          // This must come before change_state, since it reads the protocol text between
          // component_start_ and index_.
          auto special = protocol_matches_special_scheme();
          if (!special) return std::unexpected(special.error());
          special_scheme_ = *special;
          State next = State::kPathname;
          std::size_t skip = 1;
          // "://" takes three tokens and a lone ':' one. A special scheme has an authority even
          // without slashes. With the ':' escaped so that it does not start a group name,
          // "https\:a.com" goes to kAuthority and "data\:x" to kPathname.
          if (is_char(index_ + 1, U'/') && is_char(index_ + 2, U'/')) {
            next = State::kAuthority;
            skip = 3;
          } else if (special_scheme_) {
            next = State::kAuthority;
          }
          change_state(next, skip);
        }
        break;
      case State::kAuthority:
        if (is_char(index_, U'@')) {
          rewind_and_set(State::kUsername);
        } else if (is_char(index_, U'/') || is_search_prefix() || is_hash_prefix()) {
          rewind_and_set(State::kHostname);
        }
        break;
      case State::kUsername:
        if (is_char(index_, U':')) {
          change_state(State::kPassword, 1);
        } else if (is_char(index_, U'@')) {
          change_state(State::kHostname, 1);
        }
        break;
      case State::kPassword:
        if (is_char(index_, U'@')) change_state(State::kHostname, 1);
        break;
      case State::kHostname:
        // A ':' inside brackets is part of an IPv6 address, so in "[::1]:80" only the last one
        // starts the port.
        if (is_char(index_, U'[')) {
          ++bracket_depth_;
        } else if (is_char(index_, U']')) {
          --bracket_depth_;
        } else if (is_char(index_, U':') && bracket_depth_ == 0) {
          change_state(State::kPort, 1);
        } else if (is_char(index_, U'/')) {
          change_state(State::kPathname, 0);
        } else if (is_search_prefix()) {
          change_state(State::kSearch, 1);
        } else if (is_hash_prefix()) {
          change_state(State::kHash, 1);
        }
        break;
      case State::kPort:
        if (is_char(index_, U'/')) {
          change_state(State::kPathname, 0);
        } else if (is_search_prefix()) {
          change_state(State::kSearch, 1);
        } else if (is_hash_prefix()) {
          change_state(State::kHash, 1);
        }
        break;
      case State::kPathname:
        if (is_search_prefix()) {
          change_state(State::kSearch, 1);
        } else if (is_hash_prefix()) {
          change_state(State::kHash, 1);
        }
        break;
      case State::kSearch:
        if (is_hash_prefix()) change_state(State::kHash, 1);
        break;
      case State::kHash:
      case State::kDone:
        break;
    }
    return {};
  }

  // Lookahead may run past the end, where it sees the last token again. The token list must not be
  // empty.
  const Token& safe_token(std::size_t i) const {
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
  }

  // A literal character of the constructor string, as opposed to pattern syntax.
  bool is_char(std::size_t i, char32_t c) const {
    const Token& token = safe_token(i);
    if (token.value.size() != 1 || token.value[0] != c) return false;
    return token.type == TokenType::kChar || token.type == TokenType::kEscapedChar ||
           token.type == TokenType::kInvalidChar;
  }

  bool is_hash_prefix() const { return is_char(index_, U'#'); }

  bool is_search_prefix() const {
    if (is_char(index_, U'?')) return true;
    // A '?' that the tokenizer took as syntax is a modifier after a name, regular expression,
    // group or wildcard, and starts the search otherwise: in "/:id?" it makes the group optional,
    // in "/a?b" it begins the query.
    if (tokens_[index_].value != U"?") return false;
    if (index_ == 0) return true;
    const TokenType previous = safe_token(index_ - 1).type;
    return previous != TokenType::kName && previous != TokenType::kRegexp &&
           previous != TokenType::kClose && previous != TokenType::kAsterisk;
  }

  std::string component_string() const {
    // Token indices are positions in input_, so the slice keeps the pattern syntax and stops just
    // before the current token.
    const std::size_t start = safe_token(component_start_).index;
    const std::size_t end = tokens_[index_].index;
    return url_detail::encode_utf8(input_.substr(start, end - start));
  }

  std::optional<std::string>* field(State state) {
    switch (state) {
      case State::kProtocol:
        return &result_.protocol;
      case State::kUsername:
        return &result_.username;
      case State::kPassword:
        return &result_.password;
      case State::kHostname:
        return &result_.hostname;
      case State::kPort:
        return &result_.port;
      case State::kPathname:
        return &result_.pathname;
      case State::kSearch:
        return &result_.search;
      case State::kHash:
        return &result_.hash;
      default:
        return nullptr;
    }
  }

  void change_state(State next, std::size_t skip) {
    if (auto* f = field(state_)) *f = component_string();
    if (state_ != State::kInit && next != State::kDone) {
      const bool before_host = state_ == State::kProtocol || state_ == State::kAuthority ||
                               state_ == State::kUsername || state_ == State::kPassword;
      const bool before_path = before_host || state_ == State::kHostname || state_ == State::kPort;
      if (before_host &&
          (next == State::kPort || next == State::kPathname || next == State::kSearch ||
           next == State::kHash) &&
          !result_.hostname) {
        result_.hostname = std::string();
      }
      if (before_path && (next == State::kSearch || next == State::kHash) && !result_.pathname) {
        result_.pathname = special_scheme_ ? "/" : "";
      }
      if ((before_path || state_ == State::kPathname) && next == State::kHash && !result_.search) {
        result_.search = std::string();
      }
    }
    state_ = next;
    index_ += skip;
    component_start_ = index_;
    increment_ = 0;
  }

  void rewind() {
    index_ = component_start_;
    increment_ = 0;
  }
  void rewind_and_set(State state) {
    rewind();
    state_ = state;
  }

  // The protocol is itself a pattern, so it is matched against the special schemes and not
  // compared with them: "http{s}?" matches "http" and counts as special.
  std::expected<bool, std::string> protocol_matches_special_scheme() const {
    auto protocol = Component::compile(component_string(), PatternOptions{}, canonicalize_protocol);
    if (!protocol) return std::unexpected(protocol.error());
    for (std::string_view scheme : kSpecialSchemes) {
      if (protocol->match(scheme)) return true;
    }
    return false;
  }

  std::u32string_view input_;
  std::vector<Token> tokens_;
  UrlPatternInit result_;
  std::size_t component_start_ = 0;
  std::size_t index_ = 0;
  std::size_t increment_ = 1;
  int group_depth_ = 0;
  int bracket_depth_ = 0;
  bool special_scheme_ = false;
  State state_ = State::kInit;
};

}  // namespace

std::expected<UrlPatternInit, std::string> parse_constructor_string(std::u32string_view input) {
  auto tokens = tokenize(input, TokenizePolicy::kLenient);
  if (!tokens) return std::unexpected(tokens.error());
  return ConstructorStringParser(input, std::move(*tokens)).run();
}

}  // namespace quillmere::url_pattern_detail
