# Morvena: build and test.
#   make test   install missing packages, configure, build with all cores, run every test
#   make build  install missing packages, configure and build
#   make bench  build and run the benchmarks
#   make run    install missing packages, build the console solver (and only what it
#               needs), and run it on a copy of the 1D example wall in build/run
#               (examples/ stays unchanged)
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
# Benchmarks are built by `make bench` (and `make build`), not by `make test`.
BENCH ?= ON

.PHONY: all deps configure build test bench run clean

all: build

deps:
	@bash scripts/install-deps

# Ninja where the machine has it (a build folder keeps the generator it was made with).
GENERATOR = $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,$(if $(shell command -v ninja),-G Ninja))

configure:
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMORVENA_BUILD_BENCH=$(BENCH)

build: deps configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Prints the build's and the tests' wall times at the end, also when a test fails.
test: deps
	@mkdir -p $(BUILD_DIR) && date +%s > $(BUILD_DIR)/.test-start
	$(MAKE) build BENCH=OFF
	@date +%s > $(BUILD_DIR)/.test-built
	@# A fresh build folder starts the tests known to run long first.
	@mkdir -p $(BUILD_DIR)/Testing/Temporary && cd $(BUILD_DIR)/Testing/Temporary && \
	  [ -f CTestCostData.txt ] || cp $(CURDIR)/tests/CTestCostData.txt .
	@cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS); rc=$$?; \
	  start=$$(cat .test-start); built=$$(cat .test-built); now=$$(date +%s); \
	  echo "Wall time: build $$(( (built - start) / 60 )) min $$(( (built - start) % 60 )) s," \
	       "tests $$(( (now - built) / 60 )) min $$(( (now - built) % 60 )) s ($(JOBS) jobs)"; \
	  exit $$rc

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

RUN_DIR = $(BUILD_DIR)/run
RUN_PROJECT = $(RUN_DIR)/projects/BrickWall_InteriorInsulation.qpj

# Builds only the console solver and what it needs, not the tests.
run: deps
	$(MAKE) configure BENCH=OFF
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target morvena_solver
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@cp -r examples/projects examples/materials examples/climate $(RUN_DIR)/
	$(BUILD_DIR)/bin/morvena_solver -x $(RUN_PROJECT)
	@echo
	@echo "Results: $(RUN_DIR)/projects/BrickWall_InteriorInsulation.results/"
	@echo "Log:     $(RUN_PROJECT).output"

clean:
	rm -rf $(BUILD_DIR)
