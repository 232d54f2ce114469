# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
PREFIX ?= $(HOME)/.local

.PHONY: all bootstrap configure build test run install bench tsan asan fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

# --progress: one updating line on a terminal instead of one line per test.
test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --progress -j2

run: build
	@scripts/run

# orven, orven-cli and orven-sim, a desktop entry and an icon, under PREFIX (default ~/.local).
install: build
	@scripts/install "$(PREFIX)" "$(BUILD_DIR)"

bench: build
	@$(BUILD_DIR)/bin/orven-bench

# Sanitizer builds in their own folders.
asan:
	@$(MAKE) test BUILD_DIR=build-asan CMAKE_FLAGS="-DORVEN_SANITIZE=address -DORVEN_BUILD_GUI=OFF"

tsan:
	@$(MAKE) test BUILD_DIR=build-tsan CMAKE_FLAGS="-DORVEN_SANITIZE=thread -DORVEN_BUILD_GUI=OFF"

# libFuzzer targets (clang) in their own folder, each run for FUZZ_SECONDS; a crash fails.
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DORVEN_FUZZ=ON -DORVEN_BUILD_GUI=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz
	@scripts/fuzz build-fuzz $(FUZZ_SECONDS)

clean:
	@rm -rf build build-asan build-tsan build-fuzz
