// The local content path and the window definition reader.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/content_lookup.h"
#include "app/window_definition_json.h"
#include "base/brotli.h"

namespace quillmere {
namespace {

// The lookup of "/": percent-decoding, the candidate keys, the decode, the sniff and the MIME rule.
void BM_LookupRoot(benchmark::State& state) {
  // Settings and lookup are built once, ahead of the timed loop, so the figure covers lookups and
  // not this setup.
  const SecuritySettings settings = security_settings();
  const ContentLookup lookup(embedded_content_bundle(), settings);
  for (auto _ : state) {
    // "/" ends at the entry that BM_BrotliDecodeIndex decodes, so the difference between the two
    // times is the cost of everything around the decode.
    auto content = lookup.lookup("/");
    benchmark::DoNotOptimize(content);
  }
}
// Registration happens during static initialisation. There is no main here, so the program needs
// one from elsewhere, such as BENCHMARK_MAIN() in bridge_refused_call_bench.cpp.
BENCHMARK(BM_LookupRoot);

// Only the Brotli decode of the same entry, the floor under the lookup.
void BM_BrotliDecodeIndex(benchmark::State& state) {
  // The entry is found once, so the search is not timed. The loop relies on the bundle holding
  // this exact key, leading slash included.
  const ContentEntry* entry = embedded_content_bundle().find("/index.html");
  for (auto _ : state) {
    auto bytes = brotli_decode(entry->compressed);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_BrotliDecodeIndex);

// A definition that sets every one of the 63 fields.
constexpr const char* kFullDefinition = R"({
  "label": "second", "create": false, "url": "https://example.com/app?x=1",
  "userAgent": "Quillmere", "dragDropEnabled": false, "center": true, "x": 10, "y": 20,
  "width": 1024, "height": 768, "minWidth": 300, "minHeight": 200, "maxWidth": 4000,
  "maxHeight": 3000, "preventOverflow": {"width": 8, "height": 8}, "resizable": false,
  "maximizable": false, "minimizable": false, "closable": false, "title": "Second window",
  "fullscreen": false, "focus": false, "focusable": true, "transparent": true, "maximized": false,
  "visible": true, "decorations": false, "alwaysOnBottom": false, "alwaysOnTop": true,
  "visibleOnAllWorkspaces": true, "contentProtected": true, "skipTaskbar": true,
  "windowClassname": "QuillmereWindow", "noRedirectionBitmap": true, "theme": "Dark",
  "titleBarStyle": "overlay", "trafficLightPosition": {"x": 12, "y": 16}, "hiddenTitle": true,
  "acceptFirstMouse": true, "tabbingIdentifier": "tabs", "additionalBrowserArgs": "--a --b",
  "shadow": false,
  "windowEffects": {"effects": ["mica", "blur"], "state": "active", "radius": 4,
                    "color": "#10142480", "interactive": true},
  "incognito": true, "parent": "main", "proxyUrl": "http://proxy.example:3128",
  "zoomHotkeysEnabled": true, "browserExtensionsEnabled": true, "useHttpsScheme": true,
  "devtools": true, "backgroundColor": [16, 20, 36, 255], "backgroundThrottling": "suspend",
  "javascriptDisabled": false, "allowLinkPreview": false, "disableInputAccessoryView": true,
  "dataDirectory": "profiles/second",
  "dataStoreIdentifier": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15],
  "scrollBarStyle": "fluentOverlay", "limitNavigationsToAppBoundDomains": true,
  "activityName": "a", "createdByActivityName": "b", "requestedBySceneIdentifier": "c",
  "generalAutofillEnabled": false
})";

// The text is parsed once outside the loop, which leaves only the step from JSON object to window
// definition in the figure.
void BM_ReadFullWindowDefinition(benchmark::State& state) {
  const auto object = nlohmann::json::parse(kFullDefinition);
  // size() counts top-level keys only: "preventOverflow" adds one, not three, and a key written
  // twice also counts once. After SkipWithError the timed loop below runs zero passes.
  if (object.size() != 63) state.SkipWithError("the definition must set all 63 fields");
  // A trial read before timing, so that the time of a rejected definition is not reported as that
  // of a full one.
  if (!read_window_definition(object)) state.SkipWithError("the definition must be accepted");
  for (auto _ : state) {
    auto definition = read_window_definition(object);
    benchmark::DoNotOptimize(definition);
  }
}
BENCHMARK(BM_ReadFullWindowDefinition);

// Starts from the raw text on each pass, so compared with BM_ReadFullWindowDefinition it shows
// what parsing the JSON adds. Whether the text is accepted is checked there, not here.
void BM_ParseFullWindowDefinitionText(benchmark::State& state) {
  for (auto _ : state) {
    auto definition = parse_window_definition(kFullDefinition);
    benchmark::DoNotOptimize(definition);
  }
}
BENCHMARK(BM_ParseFullWindowDefinitionText);

}  // namespace
}  // namespace quillmere
