/*
 * Builds new inputs by stacking random edits on a buffer the caller owns. mutate picks how many
 * edits to make and asks mutate_once for one at a time; token edits draw on a dictionary that
 * add_token fills and pick_token reads. The random choices come through below(), so the seed and
 * the sequence of calls together determine the results, and adding or reordering a draw changes
 * what a seed produces. Edits may overshoot the length limit on the way; mutate cuts the result at
 * the end.
 */
#include "mutator.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quillmere::fuzz_engine {
namespace {

// Boundary values that parsers mishandle: signed/unsigned edges of every width.
constexpr std::array<std::uint64_t, 16> kInterestingValues = {0,
                                                              1,
                                                              0x7f,
                                                              0x80,
                                                              0xff,
                                                              0x100,
                                                              0x7fff,
                                                              0x8000,
                                                              0xffff,
                                                              0x10000,
                                                              0x7fffffff,
                                                              0x80000000,
                                                              0xffffffff,
                                                              0x100000000,
                                                              0x7fffffffffffffff,
                                                              0xffffffffffffffff};

constexpr std::size_t kMaxConstants = 4096;
constexpr std::size_t kMaxRecent = 1024;

// kCount must stay last: mutate_once draws below(kCount) to choose an edit, so a new edit goes
// before it and needs its own case.
enum class Edit {
  kFlipBit,
  kRandomByte,
  kInsertBytes,
  kEraseRange,
  kCopyRange,
  kDuplicateRange,
  kInterestingInteger,
  kArithmetic,
  kInsertToken,
  kOverwriteToken,
  kSplice,
  kInsertOtherPart,
  kCount
};

}  // namespace

void Mutator::add_token(std::span<const std::uint8_t> token, bool constant) {
  // A full constant list is checked before known_tokens_ is touched, or tokens held in neither
  // list would be remembered as known.
  if (token.empty() || (constant && constants_.size() >= kMaxConstants)) return;
  Bytes bytes(token.begin(), token.end());
  if (!known_tokens_.insert(bytes).second) return;
  if (constant) {
    constants_.push_back(std::move(bytes));
  } else if (recent_.size() < kMaxRecent) {
    recent_.push_back(std::move(bytes));
  } else {
    // Overwrites the oldest entry and forgets it in known_tokens_ first, so the same token can be
    // added again later. The slot moves from 1023 back to 0.
    known_tokens_.erase(recent_[next_recent_]);
    recent_[next_recent_] = std::move(bytes);
    next_recent_ = (next_recent_ + 1) % kMaxRecent;
  }
}

const Bytes* Mutator::pick_token() {
  // The coin is tossed between the lists, not over their combined size, so a few constants still
  // get half the picks. With both lists empty the method returns null.
  const bool use_constant = recent_.empty() || (!constants_.empty() && below(2) == 0);
  const std::vector<Bytes>& tokens = use_constant ? constants_ : recent_;
  return tokens.empty() ? nullptr : &tokens[below(tokens.size())];
}

// bytes must not point into data, because the insertion may move the buffer; hence the copy that
// kDuplicateRange makes of its range.
void Mutator::insert(Bytes& data, std::size_t at, std::span<const std::uint8_t> bytes) {
  data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
}

void Mutator::overwrite(Bytes& data, std::size_t at, std::span<const std::uint8_t> bytes) {
  const std::size_t n = std::min(bytes.size(), data.size() - at);
  std::copy_n(bytes.begin(), n, data.begin() + static_cast<std::ptrdiff_t>(at));
}

void Mutator::mutate(Bytes& data, std::span<const std::uint8_t> other, std::size_t max_len) {
  // Several stacked edits per run, as small steps alone rarely pass checksums or pairs.
  const std::size_t edits = std::size_t{1} << below(4);
  // edits is 1, 2, 4 or 8. Refused edits don't count towards it, and the cap of eight tries per
  // edit ends the loop when few kinds of edit apply, as with empty data.
  for (std::size_t done = 0, tries = 0; done < edits && tries < 8 * edits; ++tries) {
    if (mutate_once(data, other, max_len)) ++done;
  }
  if (data.size() > max_len) data.resize(max_len);
}

// Returns false with data untouched when the chosen edit can't apply, and mutate then draws again.
bool Mutator::mutate_once(Bytes& data, std::span<const std::uint8_t> other, std::size_t max_len) {
  const auto edit = static_cast<Edit>(below(static_cast<std::size_t>(Edit::kCount)));
  const std::size_t size = data.size();
  const bool room = size < max_len;
  switch (edit) {
    case Edit::kFlipBit:
      if (size == 0) return false;
      data[below(size)] ^= static_cast<std::uint8_t>(1u << below(8));
      return true;
    case Edit::kRandomByte:
      if (size == 0) return false;
      data[below(size)] = static_cast<std::uint8_t>(below(256));
      return true;
    case Edit::kInsertBytes: {
      if (!room) return false;
      // Either a few random bytes or a run of one byte.
      const std::size_t n = std::min(max_len - size, below(2) ? 1 + below(4) : 1 + below(32));
      Bytes bytes(n, static_cast<std::uint8_t>(below(256)));
      if (n <= 4) {
        for (auto& b : bytes) b = static_cast<std::uint8_t>(below(256));
      }
      insert(data, below(size + 1), bytes);
      return true;
    }
    case Edit::kEraseRange: {
      if (size == 0) return false;
      const std::size_t at = below(size);
      const std::size_t n = 1 + below(std::min<std::size_t>(size - at, 16));
      data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + n));
      return true;
    }
    case Edit::kCopyRange: {
      if (size < 2) return false;
      const std::size_t from = below(size);
      const std::size_t to = below(size);
      // Bounded by both ends so that neither range leaves the buffer: from 2 and to 7 in 10 bytes
      // allow up to 3. memmove copes with an overlap.
      const std::size_t n = 1 + below(std::min(size - from, size - to));
      std::memmove(data.data() + to, data.data() + from, n);
      return true;
    }
    case Edit::kDuplicateRange: {
      if (size == 0 || !room) return false;
      const std::size_t from = below(size);
      const std::size_t n = 1 + below(std::min(size - from, max_len - size));
      const Bytes part(data.begin() + static_cast<std::ptrdiff_t>(from),
                       data.begin() + static_cast<std::ptrdiff_t>(from + n));
      insert(data, below(size + 1), part);
      return true;
    }
    case Edit::kInterestingInteger: {
      const std::size_t width = std::size_t{1} << below(4);
      if (size < width) return false;
      std::uint64_t value = kInterestingValues[below(kInterestingValues.size())];
      if (below(2)) value = ~value + 1;  // the negative of it as well
      std::uint8_t bytes[8];
      const bool big_endian = below(2) != 0;
      for (std::size_t i = 0; i < width; ++i) {
        // For width 2 and value 0x100, big endian uses shifts 8 and 0 and writes 01 00; little
        // endian writes 00 01. Higher bits of a wider value are dropped.
        const std::size_t shift = 8 * (big_endian ? width - 1 - i : i);
        bytes[i] = static_cast<std::uint8_t>(value >> shift);
      }
      overwrite(data, below(size - width + 1), std::span(bytes, width));
      return true;
    }
    case Edit::kArithmetic: {
      if (size == 0) return false;
      const std::size_t at = below(size);
      const int delta = 1 + static_cast<int>(below(35));
      // Wraps around within the byte: 250 plus 10 is stored as 4.
      data[at] = static_cast<std::uint8_t>(below(2) ? data[at] + delta : data[at] - delta);
      return true;
    }
    case Edit::kInsertToken:
    case Edit::kOverwriteToken: {
      const Bytes* picked = pick_token();
      if (picked == nullptr) return false;
      const Bytes& token = *picked;
      // An overwrite with a token longer than the input becomes an insertion if the result fits
      // max_len, so short inputs can use long tokens too.
      if (edit == Edit::kOverwriteToken && size >= token.size()) {
        overwrite(data, below(size - token.size() + 1), token);
        return true;
      }
      if (size + token.size() > max_len) return false;
      insert(data, below(size + 1), token);
      return true;
    }
    case Edit::kSplice: {
      // The head of this input, the tail of the other.
      if (other.empty()) return false;
      const std::size_t keep = below(size + 1);
      const std::size_t from = below(other.size());
      data.resize(keep);
      // May pass max_len: 50 bytes kept and a tail of 90 make 140, which mutate later cuts to the
      // limit.
      data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      return true;
    }
    case Edit::kInsertOtherPart: {
      if (other.empty() || !room) return false;
      const std::size_t from = below(other.size());
      const std::size_t n = 1 + below(std::min(other.size() - from, max_len - size));
      insert(data, below(size + 1), other.subspan(from, n));
      return true;
    }
    case Edit::kCount:
      break;
  }
  return false;
}

}  // namespace quillmere::fuzz_engine
