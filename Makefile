# make run [VARIANT=2|3]   install what is missing, build, open gatedrill-VARIANT
# make test                install what is missing, build, run the whole test suite
VARIANT ?= 1
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# CI sets CI=true; there a warning fails the build.
WERROR := $(if $(CI),ON,OFF)

.PHONY: all setup configure build run test clean

all: build

setup:
	sh scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGATEDRILL_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/gatedrill-$(VARIANT)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
