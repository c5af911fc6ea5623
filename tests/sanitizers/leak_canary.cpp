// Makes one leak of a chosen kind and exits, so that a test can show that the leak
// suppressions of the sanitizer build hide only what they are for: a value that
// JavaScriptCore allocates for us and we fail to free must still be reported.
//   leak_canary none            a context made, used and destroyed: nothing to report
//   leak_canary plain           a block of our own never freed
//   leak_canary engine-string   the text of jsc_value_to_string never freed
//   leak_canary engine-value    the value jsc_context_evaluate returns never released
#include <jsc/jsc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Kept in a volatile global until main returns, so that the compiler cannot drop the leak,
// then cleared so that nothing of ours still points at it when LeakSanitizer looks.
void* volatile last_leaked = nullptr;

__attribute__((noinline)) void leak_plain() { last_leaked = std::malloc(4096); }

__attribute__((noinline)) void leak_engine_string(JSCContext* context) {
  JSCValue* value = jsc_context_evaluate(context, "'canary '.repeat(64)", -1);
  last_leaked = jsc_value_to_string(value);
  g_object_unref(value);
}

__attribute__((noinline)) void leak_engine_value(JSCContext* context) {
  last_leaked = jsc_context_evaluate(context, "({canary: [1, 2, 3]})", -1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view kind = argc == 2 ? argv[1] : "";
  JSCContext* context = jsc_context_new();
  if (kind == "none") {
    JSCValue* value = jsc_context_evaluate(context, "'canary'.length", -1);
    g_free(jsc_value_to_string(value));
    g_object_unref(value);
  } else if (kind == "plain") {
    leak_plain();
  } else if (kind == "engine-string") {
    leak_engine_string(context);
  } else if (kind == "engine-value") {
    leak_engine_value(context);
  } else {
    std::fprintf(stderr, "usage: leak_canary none|plain|engine-string|engine-value\n");
    return 2;
  }
  g_object_unref(context);
  last_leaked = nullptr;
  return 0;
}
