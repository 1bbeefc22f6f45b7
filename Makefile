# Entry points: `make run`, `make test`, `make bench`. The build directory is build/.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run test bench format check-format clean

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

format: setup
	@git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
	    'bench/*.cpp' 'bench/*.h' | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
