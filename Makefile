# make run: build and start the program on the sample net.
# make test: install what is missing, build, run every test layer.
# make install [PREFIX=/usr/local] [DESTDIR=]: the program, its page, its documents.
# make package: the Debian package; make package-test: build, check, install, run it.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RUN_DIR    ?= $(BUILD)/net
FUZZ_SECONDS ?= 60
SMOKE_SECONDS ?= 5
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps deps-run build run test unit asan e2e fuzz fuzz-smoke fuzz-build bench install package package-test clean

all: build

deps:
	@scripts/deps.sh test

deps-run:
	@scripts/deps.sh run

build: deps-run
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@[ -d $(RUN_DIR) ] || cp -r examples/net $(RUN_DIR)
	@cd $(RUN_DIR) && exec ../nuv

unit: deps build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUV_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

e2e: deps build
	@tests/e2e/run.sh $(BUILD)

fuzz-build: deps
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUV_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	@scripts/fuzz.sh $(FUZZ_BUILD) $(SMOKE_SECONDS)

bench: deps build
	@$(BUILD)/nuv_bench
	@$(BUILD)/nuv_pty_bench $(BUILD)/nuv

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: deps build
	@cd $(BUILD) && cpack -G DEB

package-test: package
	@tests/install/package_test.sh $(BUILD)

test: unit asan e2e fuzz-smoke

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
