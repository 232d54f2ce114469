# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
PREFIX ?= $(HOME)/.local

.PHONY: all bootstrap configure build test run install bench tsan asan clean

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

# A few minutes: the desktop program's memory is read after 10 minutes (BENCH_RSS_MINUTES).
bench: build
	@BUILD_DIR=$(BUILD_DIR) scripts/bench

# Sanitizer builds in their own folders.
asan:
	@$(MAKE) test BUILD_DIR=build-asan CMAKE_FLAGS="-DORVEN_SANITIZE=address -DORVEN_BUILD_GUI=OFF"

tsan:
	@$(MAKE) test BUILD_DIR=build-tsan CMAKE_FLAGS="-DORVEN_SANITIZE=thread -DORVEN_BUILD_GUI=OFF"

clean:
	@rm -rf build build-asan build-tsan
