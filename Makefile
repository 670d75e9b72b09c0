# The two commands of this project. Each one installs what it needs first.
BUILD_TYPE   ?= Release
BUILD_DIR    ?= build
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
# The fuzz targets build with clang, in a folder of their own; `make fuzz FUZZ_SECONDS=300`.
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
# The builds below are makes of their own; they keep quiet about the folders they work in.
MAKEFLAGS    += --no-print-directory

.PHONY: run test build fuzz fuzz-build setup-run setup-test clean

run: build
	@$(BUILD_DIR)/molvekan

# The fuzz targets are built first: CTest runs each one for a short while beside the other tests.
test: fuzz-build
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMOLVEKAN_FUZZ_BUILD_DIR=$(abspath $(FUZZ_DIR)) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: setup-run
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target molvekan

# Every fuzz target for FUZZ_SECONDS, each keeping its corpus in $(FUZZ_DIR)/corpus between runs.
fuzz: fuzz-build
	@FUZZ_CORPUS_DIR=$(abspath $(FUZZ_DIR))/corpus scripts/run-fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_DIR)/fuzz

fuzz-build: setup-test
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOLVEKAN_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

setup-run:
	@scripts/install-dependencies.sh run

setup-test:
	@scripts/install-dependencies.sh test

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
