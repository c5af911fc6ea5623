# Front door. `make run` and `make test` take a fresh Debian 12 machine from nothing:
# they install what is missing, build, and start the shell or run every test.
.PHONY: all deps linux windows asan asan-build test test-linux test-windows package run run-windows bench fuzz format clean

all: linux

deps:
	@./scripts/install-deps.sh

linux: deps
	cmake --preset linux >/dev/null
	cmake --build --preset linux

windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows

# build/packages/: the Debian package and the Windows installer (Microsoft's WebView2Loader.dll
# from QUILLMERE_WEBVIEW2_LOADER; without it the installer lacks the loader, and its name says so).
# Builds only the programs, not the tests.
package: deps
	cmake --preset linux >/dev/null
	cmake --preset windows >/dev/null
	cmake --build --preset linux --target package_deb
	cmake --build --preset windows --target package_installer

# The unit tests and the Linux whole-program tests again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; the test preset sets the sanitizer options and suppressions
# (tests/sanitizers/), and a leak fails the test.
asan: asan-build
	ctest --preset linux-asan

asan-build: deps
	cmake --preset linux-asan >/dev/null
	cmake --build --preset linux-asan

test: linux windows asan-build
	ctest --preset linux
	ctest --preset windows
	ctest --preset linux-asan

test-linux: linux
	ctest --preset linux

test-windows: windows
	ctest --preset windows

# Only what running needs: the program, its WebKitGTK module and the helper the script closes
# the window with; the tests are left to `make linux`.
run: deps
	cmake --preset linux >/dev/null
	cmake --build --preset linux --target quillmere quillmere-webkitgtk x11_close_window
	./scripts/run-shell.sh

# The program and the stand-in WebView2Loader.dll the script puts beside it.
run-windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target quillmere fake_webview2_loader
	./scripts/run-windows.sh

bench: deps
	cmake --preset linux-bench >/dev/null
	cmake --build --preset linux-bench
	./scripts/run-benchmarks.sh

# clang 16 and libFuzzer are installed only here; FUZZ_SECONDS (default 60) per target.
fuzz:
	@./scripts/install-deps.sh fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	./scripts/run-fuzzers.sh

format:
	git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i

clean:
	rm -rf build
