/*
 * Decodes a complete Brotli stream held in memory by running the streaming decoder in a loop over
 * one growing buffer. The input pointer and count carry over between rounds, while the output
 * position is worked out afresh from `written`.
 */
#include "base/brotli.h"

#include <algorithm>
#include <memory>
#include <string>

#include <brotli/decode.h>

namespace quillmere {

namespace {

// Keeps growth going when the capacity is 0, where doubling alone would add nothing.
constexpr std::size_t kMinimumGrowth = 256;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

Result<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> compressed) {
  std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return fail("Brotli decoder could not be created");

  std::vector<std::uint8_t> out;
  out.reserve(compressed.size());
  std::size_t written = 0;
  const std::uint8_t* next_in = compressed.data();
  std::size_t available_in = compressed.size();
  while (true) {
    // Decode straight into the spare capacity; `written` is the real length.
    out.resize(out.capacity());
    // Recomputed each round because growing the buffer may have moved it.
    std::uint8_t* next_out = out.data() + written;
    std::size_t available_out = out.size() - written;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    written = out.size() - available_out;
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (available_in != 0) {
          return fail("unexpected bytes after the end of the Brotli stream");
        }
        out.resize(written);
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        // Doubles the capacity, or adds 256 if that is more: 100 becomes at least 356, 1000 at
        // least 2000. The resize at the loop's start makes the new room writable.
        out.reserve(out.capacity() + std::max(out.capacity(), kMinimumGrowth));
        continue;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        return fail("Brotli stream is truncated");
      case BROTLI_DECODER_RESULT_ERROR:
        return fail(std::string("Brotli stream is corrupt: ") +
                    BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get())));
    }
    return fail("Brotli decoder returned an unknown result");
  }
}

}  // namespace quillmere
