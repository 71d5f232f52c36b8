# Wavehold: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= release
BIN := build/$(PRESET)/bin
ARGS ?=

.PHONY: deps build game run test asan fuzz fuzz-build fuzz-ci clean

deps:
	@./scripts/install-deps

build/$(PRESET)/build.ninja: | deps
	cmake --preset $(PRESET)

build: deps build/$(PRESET)/build.ninja
	cmake --build --preset $(PRESET) -j $(JOBS)

# Only what the game needs: the tests and benchmarks are built by `make build` / `make test`.
game: deps build/$(PRESET)/build.ninja
	cmake --build --preset $(PRESET) -j $(JOBS) --target wavehold

run: game
	@./scripts/run-game $(BIN)/wavehold $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan:
	$(MAKE) test PRESET=asan

# The fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer and UBSan; build/fuzz),
# each run FUZZ_SECONDS from its seed corpus, two at a time. A crash, hang or broken
# property stops with the input saved in build/fuzz/artifacts/.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2

build/fuzz/build.ninja: | deps
	cmake --preset fuzz

fuzz-build: deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	./fuzz/run-fuzzers --seconds $(FUZZ_SECONDS) --jobs $(FUZZ_JOBS)

# What the continuous integration runs: a few seconds each, so that every input that
# once failed (kept in the seed corpora) is tried again.
fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=5

clean:
	rm -rf build
