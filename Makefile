# Front door. `make play` plays the game, `make test` runs every test.
# Both install what is missing from Debian's packages first.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: setup content build play package test test-asan test-tsan bench fuzz soak format clean

setup:
	@bash scripts/setup-deps.sh

# The puzzle languages other than English are generated, not committed: word lists and
# stages are built into assets/ when their inputs change (a stamp per language).
content: setup
	@bash tools/build-languages.sh

build: setup content
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLG_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

play: build
	@bash scripts/play.sh

# A Debian package of the program, its content, a desktop entry and icons:
# build-package/lexigrove_<version>_amd64.deb, installed with `apt install ./lexigrove_*.deb`.
# It is then unpacked into a scratch root and played from there (scripts/test-package.sh).
package: setup content
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DLG_TESTS=OFF -DLG_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-package -j $(JOBS) --target lexigrove
	cd build-package && cpack -G DEB
	@bash scripts/test-package.sh --deb "$$(ls -1 build-package/lexigrove_*.deb | head -1)"
	@ls -1 build-package/lexigrove_*.deb

# The test build runs under AddressSanitizer and UndefinedBehaviorSanitizer; the thread tests
# run once more under ThreadSanitizer.
test: setup content test-asan test-tsan

test-asan: content
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLG_SANITIZE=ON -DLG_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)

test-tsan:
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DLG_TSAN=ON -DLG_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-tsan -j $(JOBS) --target test_threads
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -R '^Threads'

# libFuzzer on every reader of outside input (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), FUZZ_SECONDS per target. `make test` replays the corpora.
FUZZ_SECONDS ?= 60
fuzz: setup
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DLG_FUZZ=ON -DLG_TESTS=OFF -DLG_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_programs
	bash scripts/run-fuzz.sh build-fuzz $(FUZZ_SECONDS)

# The long forms of the soak tests under the sanitizers: 500 kills in the middle of saving and
# 500 stages of autoplay with detours. `make test` runs their quick forms.
soak: setup content
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLG_SANITIZE=ON -DLG_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-test -j $(JOBS) --target test_soak
	cd build-test && LG_SOAK=1 ./test_soak

bench: setup
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DLG_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-test build-tsan build-bench build-fuzz build-package
