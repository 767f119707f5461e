# The two set-up commands of the README:
#   make run   installs what is missing, builds, and starts Starlume on its embedded defaults
#   make test  installs what is missing, builds, and runs every test
# CI sets STARLUME_SANITIZE=ON and STARLUME_WERROR=ON (see .ci/run).

BUILD ?= build
JOBS ?= $(shell nproc)
STARLUME_SANITIZE ?= OFF
STARLUME_WERROR ?= OFF
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DSTARLUME_SANITIZE=$(STARLUME_SANITIZE) -DSTARLUME_WERROR=$(STARLUME_WERROR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/starlume $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

clean:
	rm -rf $(BUILD)
