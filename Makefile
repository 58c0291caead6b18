# The two commands a fresh machine needs: `make run` and `make test`.
# CI builds the same way with warnings treated as errors.
ifeq ($(CI),true)
PRESET ?= ci
else
PRESET ?= dev
endif
BUILD  := build/$(PRESET)
APP    := $(BUILD)/app/torquebound
ARGS   ?=

.PHONY: deps configure build test run bench fuzz crash-test soak clean

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

# The built application is linked at the top of the tree, so `./torquebound ...` works as the
# README writes it.
build: configure
	@cmake --build --preset $(PRESET)
	@ln -sfn $(APP) torquebound

test: build
	@ctest --preset $(PRESET)

# The optimised build in a folder of its own (build/release), then `torquebound play`: the window
# with a display, this terminal without one, a short autoplay when neither is there. ARGS
# replaces `play` with other arguments.
RUN_APP := build/release/app/torquebound
JOBS    ?= 4
run: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target torquebound
	@$(RUN_APP) $(if $(ARGS),$(ARGS),play)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# Every fuzz target for SECONDS each (clang, libFuzzer, ASan and UBSan; build/fuzz). TARGETS
# names some of them; JOBS runs that many at once.
SECONDS ?= 60
fuzz: deps
	@JOBS=$(or $(JOBS),1) bash fuzz/run.sh $(SECONDS) $(TARGETS)

# The kill test at length: KILLS children killed at random moments on one store.
KILLS ?= 1000
crash-test: build
	@TB_CRASH_KILLS=$(KILLS) $(BUILD)/tests/tests_reliability --gtest_filter='*CrashSafety.*'

# The soak at length: LEVELS levels of autoplay under random faults, within SOAK_SECONDS.
LEVELS ?= 10000
SOAK_SECONDS ?= 36000
soak: build
	@TB_SOAK_LEVELS=$(LEVELS) TB_SOAK_SECONDS=$(SOAK_SECONDS) $(BUILD)/tests/tests_reliability --gtest_filter='Soak.*'

clean:
	rm -rf build torquebound
