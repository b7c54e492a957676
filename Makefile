# Front door of the build. See README.md.
BUILD   ?= build
RELEASE ?= build-release
FUZZ    ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS    ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all deps configure build release test run bench fuzz fuzz-run clean

all: build

deps:
	@./.ci/deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQL_SANITIZE=ON

$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
	  -DQL_SANITIZE=OFF -DQL_BUILD_TESTS=OFF

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

release: $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

# A run's log may be cut to its end: what the failed tests said comes last.
test: deps
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300 || { ./.ci/failure-digest $(BUILD); exit 1; }

# The advice quillon4 itself gives where there is no display.
NO_DISPLAY_ADVICE := quillon4 needs a desktop session (no DISPLAY or WAYLAND_DISPLAY is set); to try it out without one, run it under xvfb-run

run:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then echo "$(NO_DISPLAY_ADVICE)" >&2; exit 1; fi
	@$(MAKE) --no-print-directory deps
	@$(MAKE) --no-print-directory release
	@if [ -x $(RELEASE)/bin/quillon4 ]; then exec $(RELEASE)/bin/quillon4; \
	else echo "Built deliverables in $(RELEASE)/bin:"; ls -1 $(RELEASE)/bin | sed 's/^/  /'; fi

bench: deps
	@$(MAKE) --no-print-directory release
	@for b in $(RELEASE)/bench/*; do [ -x "$$b" ] && "$$b"; done

# libFuzzer programs built with clang in a tree of their own, beside the
# Debug tree rather than inside it (the Debug tree builds the fuzz directory
# into $(BUILD)/fuzz, which a tree there would overwrite); each runs for
# FUZZ_SECONDS on its seed corpus (fuzz/corpus/<target>), keeping what it
# learns in $(FUZZ)/corpus/<target> and any crashing input in $(FUZZ)/crashes.
# The tree is configured with the tests, whose helpers (the fake modules'
# kernel, the GUI testing library) some targets link; only the fuzzers are
# built.
$(FUZZ)/build.ninja:
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang and libFuzzer: apt-get install clang libclang-rt-14-dev"; exit 1; }
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQL_SANITIZE=ON \
	  -DQL_FUZZ=ON -DQL_BUILD_TESTS=ON -DQL_BUILD_BENCH=OFF

fuzz:
	@./.ci/deps fuzz
	@$(MAKE) --no-print-directory fuzz-run

# Every target runs, also after one failed; the failed ones are listed at
# the end, and the rule fails when there is any. The leak check leaves out
# the one-time allocations of the GUI libraries, as the GUI tests do.
FUZZ_LSAN_OPTIONS := intercept_tls_get_addr=0:suppressions=$(CURDIR)/testing/gui/lsan.supp

fuzz-run: $(FUZZ)/build.ninja
	cmake --build $(FUZZ) --target fuzzers -j $(JOBS)
	@mkdir -p $(FUZZ)/crashes
	@failed=""; \
	for fuzzer in $(FUZZ)/fuzz/*_fuzzer; do \
	  name=$$(basename $$fuzzer _fuzzer); \
	  mkdir -p $(FUZZ)/corpus/$$name; \
	  echo "== $$name: $(FUZZ_SECONDS) s"; \
	  LSAN_OPTIONS=$(FUZZ_LSAN_OPTIONS) $$fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ)/crashes/$$name- \
	    $(FUZZ)/corpus/$$name fuzz/corpus/$$name || failed="$$failed $$name"; \
	done; \
	if [ -n "$$failed" ]; then \
	  echo "== failed:$$failed (inputs in $(FUZZ)/crashes)"; exit 1; \
	fi; \
	echo "== every target ran clean"

clean:
	rm -rf $(BUILD) $(RELEASE) $(FUZZ)
