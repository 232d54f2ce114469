# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
PREFIX ?= $(HOME)/.local

.PHONY: all bootstrap configure build test run install deb debtest bench tsan asan fuzz wincore wintest windows winsmoke clean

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

# dist/orven_VERSION_amd64.deb, checked with lintian.
deb: build
	@scripts/deb "$(BUILD_DIR)"

# Installs that package on this machine with dpkg (root or sudo), runs it and removes it.
debtest: deb
	@scripts/debtest "$(BUILD_DIR)"

# A few minutes: the desktop program's memory is read after 10 minutes (BENCH_RSS_MINUTES).
bench: build
	@BUILD_DIR=$(BUILD_DIR) scripts/bench

# Sanitizer builds in their own folders: the core's test programs only (the Qt pages and the
# end-to-end runs of the built programs stay with `make test`), so that CI stays short.
SANITIZED_TESTS ?= test_errors test_msglib test_proto test_link test_data test_diag test_calibration
asan:
	@$(MAKE) configure BUILD_DIR=build-asan CMAKE_FLAGS="-DORVEN_SANITIZE=address -DORVEN_BUILD_GUI=OFF $(CMAKE_FLAGS)"
	@cmake --build build-asan --target $(SANITIZED_TESTS)
	@scripts/runtests build-asan $(SANITIZED_TESTS)

tsan:
	@$(MAKE) configure BUILD_DIR=build-tsan CMAKE_FLAGS="-DORVEN_SANITIZE=thread -DORVEN_BUILD_GUI=OFF $(CMAKE_FLAGS)"
	@cmake --build build-tsan --target $(SANITIZED_TESTS)
	@scripts/runtests build-tsan $(SANITIZED_TESTS)

# libFuzzer targets (clang) in their own folder, each run for FUZZ_SECONDS; a crash fails.
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DORVEN_FUZZ=ON -DORVEN_BUILD_GUI=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz
	@scripts/fuzz build-fuzz $(FUZZ_SECONDS)

# Windows, cross-built with MinGW-w64 on this machine.
# wincore: the core, orven-cli.exe and the core's test programs in build-win-core/ (no Qt).
# wintest: those under Wine against the Linux orven-sim (part of .ci/run).
# windows: Qt for Windows built once into ~/.cache/orven (scripts/build-qt-windows), then the
#   desktop program too in build-win/, and dist/orven-VERSION-windows-x64.zip and
#   dist/orven-VERSION-setup.exe made from it.
# winsmoke: that installer installed, run and removed in a fresh Wine prefix on Xvfb.
WIN_CORE_DIR ?= build-win-core
WIN_BUILD_DIR ?= build-win
ORVEN_QT_WINDOWS ?= $(HOME)/.cache/orven/qt-6.4.2-mingw
export ORVEN_QT_WINDOWS
wincore:
	@scripts/bootstrap windows
	@cmake -S . -B $(WIN_CORE_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DORVEN_BUILD_GUI=OFF >/dev/null
	@cmake --build $(WIN_CORE_DIR)

# Needs of the Linux build only the simulator and the Linux orven-cli to compare with.
wintest: wincore configure
	@cmake --build $(BUILD_DIR) --target orven-cli orven-sim
	@scripts/wintest $(WIN_CORE_DIR) $(BUILD_DIR)

windows:
	@scripts/bootstrap windows
	@nice -n 10 scripts/build-qt-windows
	@# A folder first configured with another toolchain (build-win/ once held the core-only
	@# build) cannot take Qt's: without the stamp of a configuration with Qt it starts anew.
	@[ -f $(WIN_BUILD_DIR)/.qt-toolchain ] || rm -rf $(WIN_BUILD_DIR)
	@cmake -S . -B $(WIN_BUILD_DIR) -G Ninja -DORVEN_BUILD_GUI=ON \
		-DCMAKE_TOOLCHAIN_FILE=$(ORVEN_QT_WINDOWS)/lib/cmake/Qt6/qt.toolchain.cmake >/dev/null
	@touch $(WIN_BUILD_DIR)/.qt-toolchain
	@cmake --build $(WIN_BUILD_DIR) --target orven orven-cli
	@scripts/windist $(WIN_BUILD_DIR) $(ORVEN_QT_WINDOWS)

winsmoke: windows configure
	@cmake --build $(BUILD_DIR) --target orven-sim
	@scripts/winsmoke $(BUILD_DIR)

clean:
	@rm -rf build build-asan build-tsan build-fuzz build-win build-win-core
