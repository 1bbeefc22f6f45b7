# Entry points: `make run`, `make test`, `make bench`. The build directory is build/.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 180

.PHONY: setup configure build run test bench fuzz format check-format clean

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

format: setup
	@git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
	    'bench/*.cpp' 'bench/*.h' | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
