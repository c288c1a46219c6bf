# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD        ?= build
ASAN_BUILD   ?= build-asan
FUZZ_BUILD   ?= build-fuzz
JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 30

BUILD_PACKAGES := g++ cmake make qt6-base-dev qt6-svg-dev qt6-l10n-tools qt6-translations-l10n libgdal-dev \
                  libpugixml-dev libzip-dev libgtest-dev libgmock-dev
TEST_PACKAGES  := $(BUILD_PACKAGES) libxml2-utils clang libclang-rt-14-dev \
                  desktop-file-utils appstream man-db groff-base librsvg2-bin dpkg-dev \
                  libglib2.0-bin xdg-utils clang-format gdal-bin
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev gpsbabel time python3

SAMPLE_PLAN := examples/survey.json

.PHONY: all deps test-deps build run test test-main test-asan test-fuzz fuzz bench clean

all: build

deps:
	@bash scripts/install-deps.sh $(BUILD_PACKAGES)

test-deps:
	@bash scripts/install-deps.sh $(TEST_PACKAGES)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAYQUILL_WERROR=OFF
	cmake --build $(BUILD) -j $(JOBS)

# The window when there is a display; otherwise a sample plan through the converter.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -x $(BUILD)/app/wayquill ]; then \
	    exec $(BUILD)/app/wayquill; \
	else \
	    echo "No display: converting a copy of $(SAMPLE_PLAN) with wayquill-convert instead."; \
	    work=$$(mktemp -d) && cp $(SAMPLE_PLAN) "$$work/" && \
	    $(BUILD)/cli/wayquill-convert -t -r 5 -p meta -p points -p waypoints -p status \
	        "$$work/$$(basename $(SAMPLE_PLAN))"; status=$$?; rm -rf "$$work"; exit $$status; \
	fi

# Sanitizers and fuzzers first, so that the last lines are the main suite's ctest summary.
test: test-deps
	$(MAKE) test-asan
	$(MAKE) test-fuzz
	$(MAKE) test-main

test-main:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAYQUILL_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWAYQUILL_SANITIZE=ON -DWAYQUILL_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

test-fuzz:
	@if [ -d fuzz ]; then \
	    CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAYQUILL_BUILD_FUZZ=ON -DWAYQUILL_WERROR=ON \
	        -DWAYQUILL_BUILD_WINDOW=OFF -DWAYQUILL_BUILD_TESTS=OFF && \
	    cmake --build $(FUZZ_BUILD) -j $(JOBS) && \
	    bash fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS); \
	fi

fuzz: test-deps
	$(MAKE) test-fuzz FUZZ_SECONDS=$${FUZZ_SECONDS:-600}

# Release build, micro-benchmarks, then the side-by-side timings written to docs/performance.md.
bench:
	@bash scripts/install-deps.sh $(BENCH_PACKAGES)
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DWAYQUILL_BUILD_BENCH=ON \
	    -DWAYQUILL_BUILD_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	build-bench/bench/wayquill_bench --benchmark_min_time=0.1
	bash bench/run-bench.sh build-bench 9
	python3 bench/window_figure.py build-bench/bench/wayquill_window_bench docs/performance.md

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-bench
