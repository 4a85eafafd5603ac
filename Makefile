# Morvena: build and test.
#   make test   install missing packages, configure, build with all cores, run every test
#   make build  configure and build
#   make bench  build and run the benchmarks
#   make run    install missing packages, build, and run the console solver on
#               a copy of the 1D example wall in build/run (examples/ stays unchanged)
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
# Benchmarks are built by `make bench` (and `make build`), not by `make test`.
BENCH ?= ON

.PHONY: all deps configure build test bench run clean

all: build

deps:
	@bash scripts/install-deps

configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMORVENA_BUILD_BENCH=$(BENCH)

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

test: deps
	$(MAKE) build BENCH=OFF
	cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

RUN_DIR = $(BUILD_DIR)/run
RUN_PROJECT = $(RUN_DIR)/projects/BrickWall_InteriorInsulation.qpj

run: deps
	$(MAKE) build BENCH=OFF
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@cp -r examples/projects examples/materials examples/climate $(RUN_DIR)/
	$(BUILD_DIR)/bin/morvena_solver -x $(RUN_PROJECT)
	@echo
	@echo "Results: $(RUN_DIR)/projects/BrickWall_InteriorInsulation.results/"
	@echo "Log:     $(RUN_PROJECT).output"

clean:
	rm -rf $(BUILD_DIR)
