# The two set-up commands of the README: `make play` and `make test`.
# Each installs what is missing first.

PLAY_DIR := build/play
TEST_DIR := build/test
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps play test bench

deps:
	@scripts/install-deps.sh

play: deps
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBACCARAT_TESTS=OFF -DBACCARAT_BENCHMARKS=OFF
	cmake --build $(PLAY_DIR) --target baccarat
	$(PLAY_DIR)/apps/baccarat/baccarat $(ARGS)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBACCARAT_SANITIZE=ON -DBACCARAT_BENCHMARKS=OFF
	cmake --build $(TEST_DIR)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# Not a set-up command: builds the benchmarks optimised, for the figures in the notes.
bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBACCARAT_TESTS=OFF
	cmake --build build/bench
