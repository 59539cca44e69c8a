# The two everyday commands: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
DEB_BUILD  ?= build-deb
FUZZ_SECONDS ?= 60
FUZZ_HARNESS ?=
ARGS       ?=
JOBS       ?= $(shell nproc)
# Where `make install` puts the program, its desktop entry, icons and metainfo.
PREFIX     ?= $(HOME)/.local

.PHONY: run test test-asan fuzz bench deps configure build install uninstall deb format format-check clean

# The program alone: tests and benchmarks are built by `make test` and `make bench`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target orbilane
	./$(BUILD)/orbilane $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORBILANE_SANITIZE=ON -DORBILANE_BENCHMARKS=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# Fuzzes every harness (or FUZZ_HARNESS) for FUZZ_SECONDS each with clang's
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, with
# assertions on. Not part of `make test`, which only replays the corpora.
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang with libFuzzer: apt-get install clang libclang-rt-14-dev"; exit 1; }
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DORBILANE_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_harnesses
	FUZZ_BUILD=$(FUZZ_BUILD) ./scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_HARNESS)

# The program with its desktop entry, icons and metainfo, into PREFIX.
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target orbilane orbilane_icons orbilane_docs orbilane_screenshots
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package: $(BUILD)/orbilane_VERSION-1_amd64.deb, checked by
# lintian. Built apart, in $(DEB_BUILD), with the system's shared FreeType,
# fontconfig, libpng and zlib, and only the files the package holds.
deb: deps
	cmake -S . -B $(DEB_BUILD) -G Ninja -DORBILANE_SHARED_SYSTEM_LIBRARIES=ON -DORBILANE_BENCHMARKS=OFF >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS) --target orbilane orbilane_icons orbilane_docs orbilane_screenshots
	rm -f $(DEB_BUILD)/package/*.deb
	cd $(DEB_BUILD) && cpack -G DEB >/dev/null
	mkdir -p $(BUILD)
	cp $(DEB_BUILD)/package/orbilane_*_amd64.deb $(BUILD)/
	lintian --fail-on error $(BUILD)/orbilane_*_amd64.deb

# Removes what `make install` put into PREFIX (its list is kept there).
uninstall:
	cmake -DPREFIX="$(PREFIX)" -P cmake/Uninstall.cmake

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja >/dev/null

deps:
	@./scripts/install-deps.sh

format: deps
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check: deps
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
