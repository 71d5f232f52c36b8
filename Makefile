# Wavehold: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= release
BIN := build/$(PRESET)/bin
ARGS ?=

.PHONY: deps build game run test asan clean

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

clean:
	rm -rf build
