# The two commands of this project. Each one installs what it needs first.
BUILD_TYPE ?= Release
BUILD_DIR  ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build setup-run setup-test clean

run: build
	@$(BUILD_DIR)/molvekan

test: setup-test
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: setup-run
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target molvekan

setup-run:
	@scripts/install-dependencies.sh run

setup-test:
	@scripts/install-dependencies.sh test

clean:
	rm -rf $(BUILD_DIR)
