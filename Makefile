# The two commands of the README: `make run` and `make test`.
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run demo test soak build build-asan bench fuzz install clean format lint

all: build

build:
	cmake -S . -B build $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIARY_WERROR=ON
	cmake --build build -j $(JOBS)

build-asan:
	cmake -S . -B build-asan $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DDIARY_SANITIZE=ON -DDIARY_WERROR=ON
	cmake --build build-asan -j $(JOBS)

# The diary on the demonstration data folder demo-data/, made on first use
# with demonstration users and a fresh random system password, printed then.
DEMO := demo-data
run: build
	@sh tools/run_demo.sh build $(DEMO)

demo: build
	./build/console-demo

# Every test, in the normal build and again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
test: build build-asan
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

# The concurrency model for SOAK_MINUTES (default 5), from SOAK_SEED (default random).
SOAK_MINUTES ?= 5
soak: build
	./build/concurrency_soak $(SOAK_MINUTES) $(SOAK_SEED)

# PREFIX=/usr/local by default; DESTDIR for packaging.
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install build --prefix $(PREFIX)

bench:
	cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DDIARY_BENCH=ON -DDIARY_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./build-bench/terminal_bytes_bench
	./build-bench/ncurses_bytes_bench
	./build-bench/history_file_bench
	./build-bench/commit_bench
	./build-bench/concurrent_logging_bench
	./build-bench/report_bench
	./build-bench/year_end_bench
	./build-bench/csv_bench
	./build-bench/backup_bench
	./build-bench/screen_printing_bench

FUZZ_TARGETS := key_decoder_fuzz record_decoders_fuzz csv_fuzz recovery_fuzz import_fuzz printer_destination_fuzz startup_fuzz login_failures_fuzz \
  log_replay_fuzz check_fuzz viewer_fuzz lock_power_fuzz
fuzz:
	CXX=clang++ cmake -S . -B build-fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIARY_FUZZ=ON -DDIARY_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	sh tools/run_fuzz.sh build-fuzz $(FUZZ_TARGETS)

clean:
	rm -rf build build-asan build-bench build-fuzz

# Every C++ file in the layout of .clang-format.
format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The checks of .clang-tidy over the programs' sources (not the tests): a
# report in build-lint/lint.txt, each finding once, and a count of each check.
lint:
	cmake -S . -B build-lint $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DDIARY_TESTS=OFF >/dev/null
	run-clang-tidy -quiet -p build-lint -j $(JOBS) '^$(CURDIR)/(platform|base|records|console|printing|program|exercise|exchange|reports|reference|shell|labels|tools)/' 2>/dev/null \
	  | sed 's/\x1b\[[0-9;]*m//g' | grep -E '^/.*: warning: ' | sort -u > build-lint/lint.txt || true
	@sed -E 's/.*\[([a-z.-]+)(,[^]]*)?\]$$/\1/' build-lint/lint.txt | sort | uniq -c | sort -rn
	@echo "$$(wc -l < build-lint/lint.txt) findings: build-lint/lint.txt"
