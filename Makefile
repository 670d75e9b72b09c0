# The two commands of this project. Each one installs what it needs first.
BUILD_TYPE   ?= Release
BUILD_DIR    ?= build
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
# The fuzz targets build with clang, in a folder of their own; `make fuzz FUZZ_SECONDS=300`.
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
# The builds below are makes of their own; they keep quiet about the folders they work in.
MAKEFLAGS    += --no-print-directory

# What `make test` builds besides $(BUILD_DIR), all in parallel from one pool of $(JOBS) jobs:
# the fuzz targets (CTest runs each briefly), the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the program with every warning an error, once with g++ and
# once with clang++.
SANITIZE_DIR     ?= build-sanitize
WERROR_GCC_DIR   ?= build-werror-gcc
WERROR_CLANG_DIR ?= build-werror-clang
# Any report ends the test that caused it with a failure.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: run test build fuzz setup-run setup-test clean test-builds main-build fuzz-build sanitize-build \
        werror-gcc-build werror-clang-build sanitized-tests

run: build
	@$(BUILD_DIR)/molvekan

# CTest's summary of the main build stays the last line.
test: setup-test
	@$(MAKE) -j $(JOBS) test-builds
	@$(MAKE) sanitized-tests
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: setup-run
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target molvekan

# Every fuzz target for FUZZ_SECONDS, each keeping its corpus in $(FUZZ_DIR)/corpus between runs.
fuzz: setup-test
	@$(MAKE) -j $(JOBS) fuzz-build
	@FUZZ_CORPUS_DIR=$(abspath $(FUZZ_DIR))/corpus scripts/run-fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_DIR)/fuzz

setup-run:
	@scripts/install-dependencies.sh run

setup-test:
	@scripts/install-dependencies.sh test

test-builds: main-build fuzz-build sanitize-build werror-gcc-build werror-clang-build

main-build:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMOLVEKAN_FUZZ_BUILD_DIR=$(abspath $(FUZZ_DIR)) >/dev/null
	+@cmake --build $(BUILD_DIR)

fuzz-build:
	+@scripts/build-configuration.sh $(FUZZ_DIR) fuzz_targets -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DMOLVEKAN_FUZZ=ON

# Debug: the sanitizers' checks do not need the optimiser, and the build is three times faster.
sanitize-build:
	+@scripts/build-configuration.sh $(SANITIZE_DIR) all -DCMAKE_BUILD_TYPE=Debug -DMOLVEKAN_SANITIZE=ON

werror-gcc-build:
	+@scripts/build-configuration.sh $(WERROR_GCC_DIR) molvekan -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CXX_COMPILER=g++ -DMOLVEKAN_WERROR=ON

werror-clang-build:
	+@scripts/build-configuration.sh $(WERROR_CLANG_DIR) molvekan -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CXX_COMPILER=clang++ -DMOLVEKAN_WERROR=ON

sanitized-tests:
	@cd $(SANITIZE_DIR) && if $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) > ctest.log 2>&1; then \
		echo "sanitizer build: $$(grep 'tests passed' ctest.log)"; \
	else \
		cat ctest.log; echo "molvekan: tests failed under the sanitizers ($(SANITIZE_DIR)/ctest.log)" >&2; exit 1; \
	fi

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(SANITIZE_DIR) $(WERROR_GCC_DIR) $(WERROR_CLANG_DIR)
