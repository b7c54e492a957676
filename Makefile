# Front door of the build. See README.md.
BUILD   ?= build
RELEASE ?= build-release
JOBS    ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all deps configure build release test run bench clean

all: build

deps:
	@./.ci/deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQL_SANITIZE=ON

$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQL_SANITIZE=OFF -DQL_BUILD_TESTS=OFF

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

release: $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300

run: deps
	@$(MAKE) --no-print-directory release
	@if [ -x $(RELEASE)/bin/quillon4 ]; then exec $(RELEASE)/bin/quillon4; \
	else echo "Built deliverables in $(RELEASE)/bin:"; ls -1 $(RELEASE)/bin | sed 's/^/  /'; fi

bench: deps
	@$(MAKE) --no-print-directory release
	@for b in $(RELEASE)/bench/*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(RELEASE)
