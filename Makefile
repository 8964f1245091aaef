# The two set-up commands of the README: `make play` and `make test`.
# Each installs what is missing first.

PLAY_DIR := build/play
TEST_DIR := build/test
# The browser build: CMake's tree apart, the served files in build/web.
WEB_CMAKE_DIR := build/web-cmake
WEB_DIR := build/web
# emcc runs its JavaScript tools with the node on the PATH; when that node is not Debian's
# own, it finds Debian's acorn (node-acorn) only through NODE_PATH.
WEB_ENV := NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps play test bench web web-test

deps:
	@scripts/install-deps.sh

play: deps
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBACCARAT_TESTS=OFF -DBACCARAT_BENCHMARKS=OFF
	cmake --build $(PLAY_DIR) --target baccarat
	$(PLAY_DIR)/apps/baccarat/baccarat $(ARGS)

# The native tests first, on their own; then every fuzz program is built with clang and
# run on its corpus for FUZZ_SECONDS, side by side (a fuzz program that no longer builds,
# or finds a crash, fails the run); then the browser build and its tests in headless
# Chromium, which fail (never skip) when the browser or the build is missing.
FUZZ_SECONDS := 20
test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBACCARAT_SANITIZE=ON -DBACCARAT_BENCHMARKS=OFF
	cmake --build $(TEST_DIR)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_SECONDS)
	$(MAKE) --no-print-directory web-test

# The browser tests alone, against a fresh `make web`.
web-test: web
	cd tests/web && node --test game.test.mjs record.test.mjs update.test.mjs store.test.mjs settings.test.mjs fonts.test.mjs damage.test.mjs install.test.mjs

# The game for the browser: page, script, wasm and data in build/web (serve that folder).
web: deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_CMAKE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEB_OUTPUT_DIR=$(CURDIR)/$(WEB_DIR)
	$(WEB_ENV) cmake --build $(WEB_CMAKE_DIR)

# Not a set-up command: builds the benchmarks optimised, for the figures in the notes.
bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBACCARAT_TESTS=OFF
	cmake --build build/bench
