// A small coverage-guided fuzz engine that stands in for libFuzzer, which GCC lacks. Linked
// with one LLVMFuzzerTestOneInput target, it takes libFuzzer's command line:
//   target [-max_total_time=S] [-runs=N] [-seed=N] [-max_len=N] [-timeout=S]
//          [-artifact_prefix=P] [-use_coverage=0|1] [-use_cmp=0|1] CORPUS_DIR... | FILE...
// Directories are seeds; inputs that reach new coverage are written to the first one. Plain
// files are replayed once each. A crash or timeout writes the input to <prefix>crash-<hash>
// or <prefix>timeout-<hash> and ends the process unsuccessfully.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "coverage.h"
#include "mutator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so a target may leave it out: the address is then null and main skips the call.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

// Sanitizer defaults: UBSan findings end the run like ASan ones, with a stack.
extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}
// Makes ASan end in abort() rather than a plain exit. The death callback has saved the input by
// then, so on_deadly_signal finds dumped set and writes no second file.
extern "C" const char* __asan_default_options() { return "abort_on_error=1"; }

namespace quillmere::fuzz_engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kDefaultMaxLen = 4096;
constexpr std::size_t kInitialLenLimit = 64;
constexpr unsigned long long kRunsBeforeLonger = 2000;
constexpr int kTimeoutExitCode = 70;

struct Options {
  long max_total_time = 0;  // seconds; 0 runs until -runs or forever
  long long runs = -1;      // executions in total, seeds included; -1 is unlimited
  std::uint64_t seed = 0;
  bool seed_given = false;
  std::size_t max_len = 0;  // 0: the larger of kDefaultMaxLen and the largest seed
  long timeout = 20;        // seconds one input may run
  bool use_coverage = true;
  bool use_cmp = true;
  std::string artifact_prefix = "./";
  std::vector<fs::path> paths;
};

// State the crash paths read; they may run in a signal handler, so it is plain data.
struct CurrentInput {
  // Points at the caller's input, not at the copy the target gets, so a dump holds the bytes as
  // they were before the target ran. It must stay valid while running is true.
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::atomic<bool> running{false};
  std::atomic<unsigned long long> execs{0};
  std::atomic<bool> dumped{false};
  char artifact_prefix[1024] = "./";
};
CurrentInput current_;

std::uint64_t hash_input(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ULL;
  return h;
}

// Fills from the last digit backwards, so small values are padded with zeros: 0x2a becomes
// fourteen zeros and "2a". out needs room for 17 characters.
void hex64(std::uint64_t value, char* out) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 15; i >= 0; --i, value >>= 4) out[i] = kDigits[value & 0xf];
  out[16] = '\0';
}

void write_stderr(const char* text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

// Async-signal-safe: writes the running input to <prefix><kind>-<hash> once.
void dump_current_input(const char* kind) {
  // running is tested first, so a crash outside the target does not use up the single dump.
  // exchange then lets only one caller through when the watchdog and a crashing thread meet here.
  if (!current_.running.load() || current_.dumped.exchange(true)) return;
  char path[1200];
  char hex[17];
  hex64(hash_input(current_.data, current_.size), hex);
  path[0] = '\0';
  // Of the 40 bytes held back, the longest ending takes 25: "timeout", the dash, 16 hex digits and
  // the terminator. A longer kind needs this checked again.
  std::strncat(path, current_.artifact_prefix, sizeof path - 40);
  std::strcat(path, kind);
  std::strcat(path, "-");
  std::strcat(path, hex);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    std::size_t done = 0;
    while (done < current_.size) {
      const ssize_t n = write(fd, current_.data + done, current_.size - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
  }
  write_stderr("==fuzz== ");
  write_stderr(kind);
  write_stderr(fd >= 0 ? ": input written to " : ": could not write the input to ");
  write_stderr(path);
  write_stderr("\n");
}

void on_sanitizer_death() { dump_current_input("crash"); }

void on_deadly_signal(int sig) {
  // After a sanitizer report the input is already saved and the report said enough.
  if (current_.running.load() && !current_.dumped.load()) write_stderr("==fuzz== deadly signal\n");
  dump_current_input("crash");
  // The signal stays blocked while its handler runs, so raise() leaves it pending and the default
  // action ends the process on return. The parent thus sees the original signal.
  signal(sig, SIG_DFL);
  raise(sig);
}

void install_crash_handlers() {
  __sanitizer_set_death_callback(on_sanitizer_death);
  // ASan owns SIGSEGV, SIGBUS and SIGFPE and reports through the death callback; abort()
  // and __builtin_trap reach us directly.
  for (const int sig : {SIGABRT, SIGILL}) {
    struct sigaction action {};
    action.sa_handler = on_deadly_signal;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

// Ends the process when one input has run for `timeout` seconds.
void start_watchdog(long timeout) {
  std::thread([timeout] {
    unsigned long long last = ~0ULL;
    long stuck = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const unsigned long long execs = current_.execs.load();
      // Counts the seconds in which the same input was still running; a changed execs or an idle
      // engine resets it. With a timeout of 20, an input is usually stopped 20 to 21 seconds after
      // it starts, as the first sample may only record execs.
      stuck = (current_.running.load() && execs == last) ? stuck + 1 : 0;
      last = execs;
      if (stuck >= timeout) {
        write_stderr("==fuzz== timeout: one input ran too long\n");
        dump_current_input("timeout");
        // _exit skips atexit handlers and static destructors, which must not run while the main
        // thread is still inside the target.
        _exit(kTimeoutExitCode);
      }
    }
  }).detach();
}

// Returns false only for an argument without the -name=value shape, which main then takes as a
// path. A flag with a bad value or an unknown name is reported and still returns true, so it never
// becomes a corpus directory.
bool parse_flag(std::string_view arg, Options& options) {
  const auto eq = arg.find('=');
  if (arg.size() < 2 || arg[0] != '-' || eq == std::string_view::npos) return false;
  const std::string name(arg.substr(1, eq - 1));
  const std::string value(arg.substr(eq + 1));
  char* end = nullptr;
  const long long number = std::strtoll(value.c_str(), &end, 10);
  // strtoll stops at the first character it can't use: "12x" leaves end at the x. An empty value
  // also leaves end at the terminator and so needs its own test.
  const bool numeric = !value.empty() && *end == '\0';
  if (name == "artifact_prefix") {
    options.artifact_prefix = value;
  } else if (!numeric) {
    std::fprintf(stderr, "WARNING: ignoring flag with a non-numeric value: %s\n", arg.data());
  } else if (name == "max_total_time") {
    options.max_total_time = static_cast<long>(number);
  } else if (name == "runs") {
    options.runs = number;
  } else if (name == "seed") {
    options.seed = static_cast<std::uint64_t>(number);
    options.seed_given = true;
  } else if (name == "max_len") {
    options.max_len = static_cast<std::size_t>(std::max(1LL, number));
  } else if (name == "timeout") {
    // A timeout of 0 would be met by stuck at its first sample, so 1 is the least.
    options.timeout = static_cast<long>(std::max(1LL, number));
  } else if (name == "use_coverage") {
    options.use_coverage = number != 0;
  } else if (name == "use_cmp") {
    options.use_cmp = number != 0;
  } else {
    std::fprintf(stderr, "WARNING: unknown flag ignored: %s\n", arg.data());
  }
  return true;
}

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), {}};
}

class Fuzzer {
 public:
  explicit Fuzzer(const Options& options) : options_(options), mutator_(options.seed) {
    // One lookup then turns a counter into its bucket: 5 hits give bit 8, 20 give 32 and 200 give
    // 128. Zero maps to no bit, so counters that were not hit add no coverage.
    for (int count = 0; count < 256; ++count) {
      // Hit counts in the usual power-of-two buckets, one bit each.
      bucket_bit_[count] = count == 0    ? 0
                           : count == 1  ? 1
                           : count == 2  ? 2
                           : count == 3  ? 4
                           : count < 8   ? 8
                           : count < 16  ? 16
                           : count < 32  ? 32
                           : count < 128 ? 64
                                         : 128;
    }
  }

  // Runs one input; returns true when it reached coverage not seen before and was accepted.
  bool run(const Bytes& input) {
    // An exact-size heap copy, so reads past the end hit ASan's redzone.
    auto* copy = new std::uint8_t[input.size() + (input.empty() ? 1 : 0)];
    std::copy(input.begin(), input.end(), copy);
    current_.data = input.data();
    current_.size = input.size();
    coverage_begin_run();
    set_cmp_capture(options_.use_cmp);
    // Set after data and size, so that the handlers and the watchdog find both filled in whenever
    // they see running as true.
    current_.running.store(true);
    const int result = LLVMFuzzerTestOneInput(copy, input.size());
    current_.running.store(false);
    current_.execs.fetch_add(1);
    set_cmp_capture(false);
    delete[] copy;

    std::array<CmpToken, 512> tokens;
    const std::size_t n = take_cmp_tokens(tokens);
    for (std::size_t i = 0; i < n; ++i) {
      const std::span<const std::uint8_t> token(tokens[i].bytes, tokens[i].size);
      // A run-time operand copied straight from the input teaches nothing new.
      if (!tokens[i].constant &&
          std::search(input.begin(), input.end(), token.begin(), token.end()) != input.end()) {
        continue;
      }
      mutator_.add_token(token, tokens[i].constant);
    }
    const bool new_coverage = merge_coverage();
    return new_coverage && result != -1;
  }

  void add_to_corpus(const Bytes& input, bool save) {
    const std::uint64_t hash = hash_input(input.data(), input.size());
    if (!corpus_hashes_.insert(hash).second) return;
    corpus_.push_back(input);
    if (!save || options_.paths.empty()) return;
    char hex[17];
    hex64(hash, hex);
    std::error_code ec;
    fs::create_directories(options_.paths.front(), ec);
    std::ofstream(options_.paths.front() / hex, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()),
               static_cast<std::streamsize>(input.size()));
  }

  void load_seeds() {
    std::vector<Bytes> seeds;
    for (const fs::path& dir : options_.paths) {
      std::error_code ec;
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());  // the same order every time, for -seed
      for (const auto& file : files) seeds.push_back(read_file(file));
    }
    std::size_t largest = 0;
    for (const auto& seed : seeds) largest = std::max(largest, seed.size());
    if (options_.max_len == 0) options_.max_len = std::max(kDefaultMaxLen, largest);
    if (seeds.empty()) seeds.emplace_back();
    std::fprintf(stderr, "INFO: %zu seed input(s), max_len %zu\n", seeds.size(), options_.max_len);
    for (auto& seed : seeds) {
      if (seed.size() > options_.max_len) seed.resize(options_.max_len);
      const bool interesting = run(seed);
      if (interesting || !options_.use_coverage) add_to_corpus(seed, false);
      // Tested after the run, so one seed is executed even with -runs=0.
      if (done()) break;
    }
    // fuzz() draws an index with below(corpus_.size()), which needs a positive bound, so the
    // corpus must not stay empty even when no seed was accepted.
    if (corpus_.empty()) add_to_corpus(Bytes{}, false);
    // Starts at the largest seed or 64, capped by max_len: seeds of up to 10 bytes give 64, one of
    // 200 gives 200, and -max_len=32 gives 32.
    len_limit_ = std::min(options_.max_len, std::max(kInitialLenLimit, largest));
    print_status("INITED");
  }

  void fuzz() {
    Bytes candidate;
    while (!done()) {
      const Bytes& base = corpus_[mutator_.below(corpus_.size())];
      const Bytes& other = corpus_[mutator_.below(corpus_.size())];
      // Mutates a copy, as the corpus entry must stay intact for later picks. base and other refer
      // into corpus_ and must not be used after add_to_corpus, which may reallocate it.
      candidate = base;
      mutator_.mutate(candidate, other, len_limit_);
      if (run(candidate) && options_.use_coverage) {
        add_to_corpus(candidate, true);
        print_status("NEW", candidate.size());
        runs_without_progress_ = 0;
      } else if (++runs_without_progress_ >= kRunsBeforeLonger && len_limit_ < options_.max_len) {
        // Short inputs run fast and are where most bugs hide; allow longer ones only once the
        // short ones stop finding anything.
        len_limit_ =
            std::min(options_.max_len, len_limit_ + std::max<std::size_t>(len_limit_ / 8, 4));
        // Gives the new limit its own 2000 runs. From 64 the steps lead to 72, 81 and 91, and the
        // minimum step of 4 keeps small limits moving.
        runs_without_progress_ = 0;
      }
      const auto execs = current_.execs.load();
      // The pulse test reads the clock only when execs is a multiple of 4096. print_status resets
      // last_pulse_, so a pulse appears only after five seconds without another status line.
      if ((execs & 0xfff) == 0 && Clock::now() - last_pulse_ > std::chrono::seconds(5)) {
        print_status("pulse");
      }
    }
    const double seconds = elapsed_seconds();
    print_status("DONE");
    const auto execs = current_.execs.load();
    std::fprintf(stderr, "Done %llu runs in %.0f second(s), %.0f exec/s\n", execs, seconds,
                 static_cast<double>(execs) / std::max(seconds, 1e-3));
  }

 private:
  // Either limit ends the run. Negative runs and a max_total_time of 0 or less switch their test
  // off. Time counts from construction, so loading the seeds is included.
  bool done() const {
    if (options_.runs >= 0 &&
        current_.execs.load() >= static_cast<unsigned long long>(options_.runs))
      return true;
    return options_.max_total_time > 0 &&
           elapsed_seconds() >= static_cast<double>(options_.max_total_time);
  }

  double elapsed_seconds() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
  }

  // Folds the last run's counters into the totals; true when any edge or hit-count bucket
  // is new.
  bool merge_coverage() {
    const auto counters = coverage_counters();
    bool found = false;
    // Reads eight counters as one word and skips them together when all are zero. memcpy keeps the
    // wide read free of alignment and aliasing trouble. The stride needs kMapSize to be a multiple
    // of 8.
    for (std::size_t i = 0; i < kMapSize; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, &counters[i], sizeof word);
      if (word == 0) continue;
      for (std::size_t j = i; j < i + 8; ++j) {
        const std::uint8_t bit = bucket_bit_[counters[j]];
        if (bit == 0 || (seen_[j] & bit) != 0) continue;
        // A counter's first hit raises both totals; a new bucket for a known counter raises only
        // features_. Going from 1 hit to 5 in a later run adds one feature and no edge.
        if (seen_[j] == 0) ++edges_;
        seen_[j] |= bit;
        ++features_;
        found = true;
      }
    }
    return found;
  }

  void print_status(const char* what, std::size_t len = 0) {
    last_pulse_ = Clock::now();
    const auto execs = current_.execs.load();
    std::fprintf(stderr, "#%llu\t%s\tcov: %zu ft: %zu corp: %zu dict: %zu lim: %zu exec/s: %.0f",
                 execs, what, edges_, features_, corpus_.size(), mutator_.dictionary_size(),
                 len_limit_, static_cast<double>(execs) / std::max(elapsed_seconds(), 1e-3));
    if (len != 0) std::fprintf(stderr, " len: %zu", len);
    std::fprintf(stderr, "\n");
  }

  Options options_;
  Mutator mutator_;
  std::vector<Bytes> corpus_;
  std::unordered_set<std::uint64_t> corpus_hashes_;
  std::array<std::uint8_t, 256> bucket_bit_{};
  std::array<std::uint8_t, kMapSize> seen_{};
  std::size_t len_limit_ = 0;
  unsigned long long runs_without_progress_ = 0;
  std::size_t edges_ = 0;
  std::size_t features_ = 0;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_pulse_ = Clock::now();
};

// Runs each file once without coverage or mutation, and prints the name first so that a crash can
// be tied to its file. A crash ends the process, so 0 is returned only when all files got through.
int replay_files(const Options& options) {
  for (const fs::path& file : options.paths) {
    const Bytes input = read_file(file);
    std::fprintf(stderr, "Running: %s\n", file.c_str());
    current_.data = input.data();
    current_.size = input.size();
    auto* copy = new std::uint8_t[input.size() + (input.empty() ? 1 : 0)];
    std::copy(input.begin(), input.end(), copy);
    current_.running.store(true);
    LLVMFuzzerTestOneInput(copy, input.size());
    current_.running.store(false);
    current_.execs.fetch_add(1);
    delete[] copy;
    std::fprintf(stderr, "Executed %s\n", file.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace quillmere::fuzz_engine

int main(int argc, char** argv) {
  using namespace quillmere::fuzz_engine;
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (!parse_flag(argv[i], options)) options.paths.emplace_back(argv[i]);
  }
  if (!options.seed_given) {
    options.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
  std::fprintf(stderr, "INFO: Seed: %llu\n", static_cast<unsigned long long>(options.seed));
  // Must precede the next two calls, which start the code that reads the prefix. The array's last
  // byte is not written and stays zero, so the result is terminated whatever the length.
  std::strncpy(current_.artifact_prefix, options.artifact_prefix.c_str(),
               sizeof current_.artifact_prefix - 1);
  install_crash_handlers();
  start_watchdog(options.timeout);

  // all_of is true for an empty list, so the first test is what sends a run without paths to the
  // fuzzer instead of to a replay of nothing.
  const bool all_files = !options.paths.empty() &&
                         std::all_of(options.paths.begin(), options.paths.end(), [](const auto& p) {
                           std::error_code ec;
                           return fs::is_regular_file(p, ec);
                         });
  if (all_files) return replay_files(options);

  Fuzzer fuzzer(options);
  fuzzer.load_seeds();
  fuzzer.fuzz();
  return 0;
}
