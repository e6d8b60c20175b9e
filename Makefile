# SPDX-License-Identifier: GPL-3.0-or-later
# make run [VARIANT=N]     install what is missing, build, open gatedrill-VARIANT
# make bench               build, then time the hot paths, the programs' start-up, and what
#                          large texts and held keys cost gatedrill-1; then the Windows
#                          programs' sizes and their start-up under Wine
# make screenshots         the README's pictures of the real windows, docs/gatedrill-N.png
# make package             the Debian package, built by dpkg-buildpackage from what git holds
#                          of this tree, with its test suite (DEB_BUILD_OPTIONS=nocheck for
#                          none): build/package/gatedrill_VERSION_ARCH.deb
# make windows             install what is missing, cross-build the Windows programs, 64-bit in
#                          build-windows/x64/ and 32-bit in build-windows/x86/, and their
#                          installers and zip in build-windows/
# make test                install what is missing, build, run the whole test suite, then
#                          the same suite again built with AddressSanitizer and UBSan, and
#                          a bounded fuzz run of the drill logic; then the Windows suite: the
#                          32-bit programs' checks and their end-to-end tests under 32-bit
#                          Wine in a root of their own (needs root or sudo), and the 64-bit
#                          suite under Wine
VARIANT ?= 1
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
WINDOWS_DIR ?= build-windows
JOBS ?= $(shell nproc)
# CI sets CI=true; there a warning fails the build.
WERROR := $(if $(CI),ON,OFF)
# A new build folder is made for Ninja; one made before, with any generator, is built with its own.
GENERATOR = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGATEDRILL_WERROR=$(WERROR)
CTEST = ctest --output-on-failure -j $(JOBS)
# The Windows suite runs at most four tests at a time: Wine processes that start many at once
# have been seen to hang.
WINE_JOBS := $(shell n=$(JOBS); [ "$$n" -gt 4 ] && n=4; echo $$n)
WINE_CTEST = ctest --output-on-failure -j $(WINE_JOBS)
# The variants' numbers, from their one list.
VARIANTS := $(shell sed -n '/^[0-9][0-9]*$$/p' variants/variants.txt)
SANITIZER_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/tests/common/lsan.supp:print_suppressions=0

.PHONY: all setup build sanitize-build fuzz-build windows run test bench package screenshots clean

all: build

setup:
	sh scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD_DIR) $(call GENERATOR,$(BUILD_DIR)) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

sanitize-build: setup
	cmake -S . -B $(SANITIZE_DIR) $(call GENERATOR,$(SANITIZE_DIR)) $(CMAKE_FLAGS) -DGATEDRILL_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

fuzz-build: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(call GENERATOR,$(FUZZ_DIR)) $(CMAKE_FLAGS) -DGATEDRILL_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# The Windows programs are shipped stripped and optimised: the 64-bit ones in
# build-windows/x64/, the 32-bit ones in build-windows/x86/, and beside them the installers and
# the zip of all six.
WINDOWS_FLAGS = -DCMAKE_BUILD_TYPE=Release -DGATEDRILL_WERROR=$(WERROR)
WIN64_DIR = $(WINDOWS_DIR)/x64
WIN32_DIR = $(WINDOWS_DIR)/x86

windows: setup
	cmake -S . -B $(WIN64_DIR) $(call GENERATOR,$(WIN64_DIR)) $(WINDOWS_FLAGS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake
	cmake --build $(WIN64_DIR) -j $(JOBS)
	cmake -S . -B $(WIN32_DIR) $(call GENERATOR,$(WIN32_DIR)) $(WINDOWS_FLAGS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-i686.cmake
	cmake --build $(WIN32_DIR) -j $(JOBS)
	cmake -DARCH=x64 -DPROGRAMS=$(WIN64_DIR) -DOUTPUT_DIR=$(WINDOWS_DIR) -P packaging/windows/msi.cmake
	cmake -DARCH=x86 -DPROGRAMS=$(WIN32_DIR) -DOUTPUT_DIR=$(WINDOWS_DIR) -P packaging/windows/msi.cmake
	cmake -DX64=$(WIN64_DIR) -DX86=$(WIN32_DIR) -DOUTPUT_DIR=$(WINDOWS_DIR) -P packaging/windows/zip.cmake

run: build
	$(BUILD_DIR)/gatedrill-$(VARIANT)

test: build sanitize-build fuzz-build windows
	cd $(BUILD_DIR) && $(CTEST)
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) $(CTEST)
	cd $(FUZZ_DIR) && $(CTEST)
	cd $(WIN32_DIR) && $(CTEST)
	cd $(WIN64_DIR) && sh $(CURDIR)/tests/win32/wine_session.sh wine $(WINE_CTEST)

package: setup
	sh scripts/build_package.sh $(BUILD_DIR)/package -j$(JOBS)

screenshots: build
	sh scripts/screenshots.sh $(VARIANTS)

# The first frame's time moves by several percent from one start to the next; 30 starts left
# the ratio to the baseline a few percent either way from one run of make bench to the next.
STARTUP_RUNS ?= 100
# Each start under Wine takes a few tenths of a second.
WINE_STARTUP_RUNS ?= 30

bench: build windows
	for variant in $(VARIANTS); do $(BUILD_DIR)/micro_benchmarks_$$variant || exit 1; done
	$(BUILD_DIR)/startup_probe $(STARTUP_RUNS) $(BUILD_DIR)/baseline-window $(BUILD_DIR)/baseline-window-faces \
		$(addprefix $(BUILD_DIR)/gatedrill-,$(VARIANTS))
	$(BUILD_DIR)/load_probe $(BUILD_DIR)/gatedrill-1
	sh bench/wine_bench.sh $(BUILD_DIR) $(WIN64_DIR) $(WIN32_DIR) $(WINE_STARTUP_RUNS) $(VARIANTS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR)
