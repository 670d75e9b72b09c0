# The commands of this project. Each one installs what it needs first.
BUILD_TYPE   ?= Release
BUILD_DIR    ?= build
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
# The fuzz targets build with clang, in a folder of their own; `make fuzz FUZZ_SECONDS=300`.
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
# The web page builds with Debian's emscripten, in a folder of its own: `make web`. Its JavaScript
# tools run on the system's Node, whose packages live in /usr/share/nodejs.
WEB_DIR       ?= build-web
WEB_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
WEB_ENV        = NODE_PATH=/usr/share/nodejs
# `make install PREFIX=... DESTDIR=...` and `make package` (a Debian package, built in a folder of
# its own under /usr with Debian's hardening flags).
PREFIX      ?= /usr/local
PACKAGE_DIR ?= build-package
# The builds below are makes of their own; they keep quiet about the folders they work in.
MAKEFLAGS    += --no-print-directory

# What `make test` builds besides $(BUILD_DIR), all in parallel from one pool of $(JOBS) jobs:
# the fuzz targets (CTest runs each briefly), the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the program with every warning an error, once with g++ and
# once with clang++, and the web page (the tests compare it and its arithmetic with this build).
SANITIZE_DIR     ?= build-sanitize
WERROR_GCC_DIR   ?= build-werror-gcc
WERROR_CLANG_DIR ?= build-werror-clang
# $(BUILD_DIR) as `make test` and `make check` configure it: the tests there also run the fuzz
# targets and compare the web build.
MAIN_CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	-DMOLVEKAN_FUZZ_BUILD_DIR=$(abspath $(FUZZ_DIR)) -DMOLVEKAN_WEB_BUILD_DIR=$(abspath $(WEB_DIR))
# Any report ends the test that caused it with a failure.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: run test check build fuzz web setup-run setup-test setup-web clean test-builds main-build fuzz-build \
        sanitize-build werror-gcc-build werror-clang-build web-build sanitized-tests \
        bench setup-bench install package setup-package

run: build
	@$(BUILD_DIR)/molvekan

# CTest's summary of the main build stays the last line.
test: setup-test
	@$(MAKE) -j $(JOBS) test-builds
	@$(MAKE) sanitized-tests
	@cd $(BUILD_DIR) && ctest --output-on-failure --no-label-summary -j $(JOBS)

# The quick loop while editing: only the unit tests (no built program, terminal, window or
# browser), built and run in $(BUILD_DIR).
check: setup-test
	@$(MAIN_CONFIGURE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target unit_tests
	@cd $(BUILD_DIR) && ctest --output-on-failure --no-label-summary -j $(JOBS) -L '^unit$$'

# The figures of the benchmarks; nothing here is a test.
bench: setup-bench
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@$(BUILD_DIR)/bench/startup_figures $(BUILD_DIR)/molvekan $(BUILD_DIR)/bench/hello_cpp $(BUILD_DIR)/bench/hello_static
	@$(BUILD_DIR)/bench/course_outputs_bench --benchmark_min_time=1
	@bench/terminal_figures.sh
	@bench/end_to_end.sh
	@$(BUILD_DIR)/bench/snapshot_bench
	@bench/window.sh
	@$(MAKE) -j $(JOBS) web-build
	@bench/page_figures.sh

build: setup-run
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target molvekan

# Every fuzz target for FUZZ_SECONDS, each keeping its corpus in $(FUZZ_DIR)/corpus between runs.
fuzz: setup-test
	@$(MAKE) -j $(JOBS) fuzz-build
	@FUZZ_CORPUS_DIR=$(abspath $(FUZZ_DIR))/corpus scripts/run-fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_DIR)/fuzz

# The web page: one file, $(WEB_DIR)/molvekan.html, to copy anywhere and open in a browser.
web: setup-web
	@$(MAKE) -j $(JOBS) web-build
	@echo "molvekan: wrote $(WEB_DIR)/molvekan.html ($$(wc -c < $(WEB_DIR)/molvekan.html) bytes) and the site $(WEB_DIR)/site/"

# The program, its manual page, desktop entry, icons and documents, and the web page, which this
# builds first.
install: build setup-web
	@$(MAKE) -j $(JOBS) web-build
	@cmake -S . -B $(BUILD_DIR) -DMOLVEKAN_WEB_BUILD_DIR=$(abspath $(WEB_DIR)) >/dev/null
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The .deb of the same files, with the web page.
package: setup-package
	@$(MAKE) -j $(JOBS) web-build
	@eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
		cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DMOLVEKAN_TESTS=OFF \
		-DCMAKE_CXX_FLAGS="$$CXXFLAGS $$CPPFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$$LDFLAGS" \
		-DCMAKE_MODULE_LINKER_FLAGS="$$LDFLAGS" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
		-DMOLVEKAN_WEB_BUILD_DIR=$(abspath $(WEB_DIR)) >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS) --target molvekan
	@cd $(PACKAGE_DIR) && cpack -G DEB >/dev/null
	@echo "molvekan: wrote $$(ls $(PACKAGE_DIR)/molvekan_*.deb)"

setup-run:
	@scripts/install-dependencies.sh run

setup-package:
	@scripts/install-dependencies.sh package

setup-test:
	@scripts/install-dependencies.sh test

setup-web:
	@scripts/install-dependencies.sh web

test-builds: main-build fuzz-build sanitize-build werror-gcc-build werror-clang-build web-build

main-build:
	@$(MAIN_CONFIGURE) >/dev/null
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

web-build:
	+@$(WEB_ENV) scripts/build-configuration.sh $(WEB_DIR) all -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(WEB_TOOLCHAIN)

sanitized-tests:
	@cd $(SANITIZE_DIR) && if $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) > ctest.log 2>&1; then \
		echo "sanitizer build: $$(grep 'tests passed' ctest.log)"; \
	else \
		cat ctest.log; echo "molvekan: tests failed under the sanitizers ($(SANITIZE_DIR)/ctest.log)" >&2; exit 1; \
	fi

setup-bench:
	@scripts/install-dependencies.sh bench

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(SANITIZE_DIR) $(WERROR_GCC_DIR) $(WERROR_CLANG_DIR) $(WEB_DIR) $(PACKAGE_DIR)
