# Entry points: `make run`, `make test`, `make bench`. The build directory is build/.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 180

.PHONY: setup configure build run test test-asan test-tsan test-crash test-model bench fuzz format check-format clean deb test-deb

setup:
	@sh scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Starts the editor on the pair given as MONO=... DEPTH=..., or on the bundled sample pair.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tessarin
	@$(BUILD_DIR)/tessarin $(MONO) $(DEPTH)

check-format: setup
	@sh scripts/check-format.sh

test: build check-format
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer with its leak check and UndefinedBehaviorSanitizer, and
# the tests of the thread-using folders under ThreadSanitizer, each in a build folder of its own.
# Debug builds at -O1: the assertions and the band pool's one-caller guard are on.
ASAN_BUILD_DIR ?= build-asan
TSAN_BUILD_DIR ?= build-tsan
SANITIZE_JOBS ?= 2
SANITIZE_CMAKE = -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DTSN_BUILD_BENCH=OFF $(CMAKE_FLAGS)
SUPPRESSIONS = $(CURDIR)/tests/sanitizers
TSAN_TESTS ?= ^(base|paint|views|masks|cli|editor)_

test-asan: setup
	@cmake -S . -B $(ASAN_BUILD_DIR) $(SANITIZE_CMAKE) -DTSN_SANITIZE=address >/dev/null
	@nice -n 10 cmake --build $(ASAN_BUILD_DIR) -j $(SANITIZE_JOBS)
	@cd $(ASAN_BUILD_DIR) && \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0 \
	    LSAN_OPTIONS=suppressions=$(SUPPRESSIONS)/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
	    ctest --output-on-failure -j $(SANITIZE_JOBS) --timeout 1500

test-tsan: setup
	@cmake -S . -B $(TSAN_BUILD_DIR) $(SANITIZE_CMAKE) -DTSN_SANITIZE=thread >/dev/null
	@nice -n 10 cmake --build $(TSAN_BUILD_DIR) -j $(SANITIZE_JOBS) --target \
	    tests_base tests_paint tests_views tests_masks tests_cli tests_editor
	@cd $(TSAN_BUILD_DIR) && \
	    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(SUPPRESSIONS)/tsan.supp \
	    QT_QPA_PLATFORM=offscreen \
	    ctest --output-on-failure -j $(SANITIZE_JOBS) --timeout 1500 -R '$(TSAN_TESTS)'

# Kills a saving editor 100 times at random moments on a 24-megapixel pair and checks the files
# after each kill (make test runs a short version: 10 kills on a small pair).
CRASH_KILLS ?= 100
CRASH_MEGAPIXELS ?= 24
test-crash: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tests_crash
	@TSN_CRASH_KILLS=$(CRASH_KILLS) TSN_CRASH_MEGAPIXELS=$(CRASH_MEGAPIXELS) QT_QPA_PLATFORM=offscreen \
	    $(BUILD_DIR)/tests/tests_crash

# The pair-switch model test at length: MODEL_SEEDS seeds of MODEL_STEPS random user steps
# each (10^6 steps by default), in two processes, with the files in memory (/dev/shm) so that
# the run measures the program, not the disk's syncs. make test runs 10 seeds of 250 steps.
MODEL_SEEDS ?= 500
MODEL_STEPS ?= 2000
test-model: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tests_editor
	@run() { TMPDIR=$${TMPDIR_MODEL:-/dev/shm} TSN_MODEL_SEEDS=$$(( $(MODEL_SEEDS) / 2 )) \
	    TSN_MODEL_STEPS=$(MODEL_STEPS) TSN_MODEL_SEED=$$1 QT_QPA_PLATFORM=offscreen \
	    $(BUILD_DIR)/tests/tests_editor --gtest_filter=PairSwitchModel.LongRun; }; \
	    run 1000 & first=$$!; run $$(( 1000 + $(MODEL_SEEDS) / 2 )) & second=$$!; \
	    wait $$first; a=$$?; wait $$second; b=$$?; [ $$a -eq 0 ] && [ $$b -eq 0 ]

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tessarin_bench
	@$(BUILD_DIR)/tessarin_bench $(BENCH_ARGS)

# Fuzz targets of the file readers: clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build folder. Each target runs FUZZ_SECONDS
# (FUZZ_TARGETS="png ini" picks some); the summary gives executions, coverage and findings.
fuzz:
	@sh scripts/setup-fuzz.sh
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTSN_FUZZ=ON -DTSN_BUILD_TESTS=OFF -DTSN_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target tsn_fuzz_all
	@FUZZ_BUILD_DIR=$(FUZZ_BUILD_DIR) FUZZ_SECONDS=$(FUZZ_SECONDS) sh scripts/fuzz.sh $(FUZZ_TARGETS)

# Debian package: tessarin_<version>_amd64.deb in this folder, installed with
# `apt install ./tessarin_*.deb`. test-deb checks its control fields, files, menu entry and
# metainfo, and starts both programs from the unpacked package. scripts/setup-deb.sh adds the
# packaging tools and validators to the set-up.
DEB_VERSION = $(shell sed -n 's/^project.Tessarin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb:
	@sh scripts/setup-deb.sh
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tessarin tessarin-cli tsn_manpages tsn_icon_png
	@rm -f $(BUILD_DIR)/deb/tessarin_*.deb tessarin_*.deb
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null
	@cp $(BUILD_DIR)/deb/tessarin_$(DEB_VERSION)_amd64.deb .
	@echo "deb: tessarin_$(DEB_VERSION)_amd64.deb"

test-deb: deb
	@sh scripts/test-deb.sh tessarin_$(DEB_VERSION)_amd64.deb $(DEB_VERSION)

format: setup
	@git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
	    'bench/*.cpp' 'bench/*.h' | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
