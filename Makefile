# Front end of the CMake build. `make run` and `make test` install the Debian
# packages they need when missing, build, then start the program / run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
DEPS := cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev googletest \
        console-setup-linux xvfb xdotool xauth libx11-dev clang-format libboost-dev \
        libbenchmark-dev libxml2-dev help2man dpkg-dev file desktop-file-utils lintian appstream \
        libfast-float-dev
ARGS ?=
# Sanitizer build of the tests; fuzz build (clang, libFuzzer) and its run time per target.
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_DEPS := clang-14 libclang-rt-14-dev
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer.supp:print_suppressions=0

.PHONY: deps build run test test-sanitize fuzz soak memcheck clean

# Installs the Debian packages of $(1) that are missing.
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:" $$missing; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(DEPS))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

# The program and its data only; `make test` builds the tests and benchmarks.
run: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS) --target phaselab
	./$(BUILD)/phaselab --data $(BUILD)/data $(ARGS)

# The page's tests run beside ctest; their log follows its. The tests of make
# install and make package build their tree with JOBS jobs too.
test: build
	@$(MAKE) --no-print-directory test-web > $(BUILD)/test-web.log 2>&1 & web=$$!; \
	PHASELAB_TEST_JOBS=$(JOBS) ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS); tests=$$?; \
	wait $$web; page=$$?; cat $(BUILD)/test-web.log; \
	test $$tests -eq 0 -a $$page -eq 0

# The test suite built with the address and undefined-behaviour sanitizers
# (any finding fails its test). The tests of `make install` and `make package`
# build a tree of their own without the sanitizers: they run in `make test`.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPHASELAB_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j$(JOBS) \
	  -E '^(MakeInstall|MakePackage)\.'

# Every loader and the key-script parser fuzzed for FUZZ_SECONDS each, seeded
# from the delivered data set; findings land in $(FUZZ_BUILD)/findings/.
fuzz: deps
	$(call install_missing,$(FUZZ_DEPS))
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPHASELAB_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) fuzz/run.sh $(FUZZ_BUILD)

# Every integrator run headless for SOAK_POINTS points per equation from
# SOAK_STARTS random start points (not part of the tests).
SOAK_POINTS ?= 1000000
SOAK_STARTS ?= 200
soak: build
	./$(BUILD)/soak_bench $(BUILD)/data/data_eq.dat $(SOAK_POINTS) $(SOAK_STARTS)

# The program under valgrind's memcheck on the walkthrough key scripts (every
# frame; every model built and integrated): no invalid access, no leak. Runs in
# a scratch copy of the data, where the scripts' snapshots land.
MEMCHECK_SCRIPTS ?= tests/dataset_data/tour.keys tests/dataset_data/models.keys
memcheck: build
	$(call install_missing,valgrind)
	@set -e; scratch=$$(mktemp -d); trap 'rm -rf "$$scratch"' EXIT; \
	cp -r $(BUILD)/data/. "$$scratch"/; \
	for s in $(MEMCHECK_SCRIPTS); do \
	  echo "memcheck: $$s"; \
	  (cd "$$scratch" && valgrind -q --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
	    --error-exitcode=9 "$(CURDIR)/$(BUILD)/phaselab" --headless --data "$$scratch" \
	    --script "$(CURDIR)/$$s" > /dev/null) || exit 1; \
	done; echo "memcheck: no errors, no leaks"

# The browser build in $(WEB_BUILD)/ (web/CMakeLists.txt): the program compiled
# with Emscripten, its page, and the data set of the native build packaged.
# Debian's emscripten finds its optimizer's modules through NODE_PATH.
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
WEB_DEPS := emscripten nodejs python3 libfast-float-dev
# npm comes with some builds of nodejs; Debian's own npm only where there is none.
WEB_TEST_DEPS := nodejs chromium $(if $(shell command -v npm 2>/dev/null),,npm)
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: web serve test-web bench-web

web: deps
	$(call install_missing,$(WEB_DEPS))
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS) --target phaselab_data phaselab_generated
	$(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD) -DPHASELAB_NATIVE_BUILD=$(CURDIR)/$(BUILD)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

serve: web
	@echo "phaselab in the browser: http://127.0.0.1:$(WEB_PORT)/  (Ctrl+C stops the server)"
	cd $(WEB_BUILD) && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The page in headless chromium against the native headless program
# (web/test/page_test.mjs, on a phone web/test/touch_test.mjs, two pages on one
# archive web/test/tabs_test.mjs, side by side: the phone's and the two pages'
# logs follow the page's); playwright-core and axe-core are installed into
# $(WEB_BUILD)/node.
WEB_NODE_ENV := PHASELAB_NODE_MODULES=$(CURDIR)/$(WEB_BUILD)/node/node_modules
.PHONY: web-test-tools
web-test-tools:
	$(call install_missing,$(WEB_TEST_DEPS))
	mkdir -p $(WEB_BUILD)/node && cp web/test/package.json $(WEB_BUILD)/node/
	cd $(WEB_BUILD)/node && npm install --no-audit --no-fund --no-package-lock --loglevel=error

test-web: web build web-test-tools
	@$(WEB_NODE_ENV) node web/test/touch_test.mjs $(WEB_BUILD) $(BUILD)/phaselab $(BUILD)/data \
	  > $(WEB_BUILD)/touch_test.log 2>&1 & touch=$$!; \
	$(WEB_NODE_ENV) node web/test/tabs_test.mjs $(WEB_BUILD) $(BUILD)/phaselab $(BUILD)/data \
	  > $(WEB_BUILD)/tabs_test.log 2>&1 & tabs=$$!; \
	$(WEB_NODE_ENV) node web/test/page_test.mjs $(WEB_BUILD) $(BUILD)/phaselab $(BUILD)/data; \
	page=$$?; wait $$touch; phone=$$?; wait $$tabs; two=$$?; \
	cat $(WEB_BUILD)/touch_test.log $(WEB_BUILD)/tabs_test.log; \
	test $$page -eq 0 -a $$phone -eq 0 -a $$two -eq 0

# Figures of the browser build against the native program (not a test).
bench-web: web build web-test-tools
	$(WEB_NODE_ENV) node web/bench/page_bench.mjs $(WEB_BUILD) $(BUILD)/phaselab $(BUILD)/data

# Installation by the CMake install rules of dist/ (PREFIX, DESTDIR as usual)
# and the Debian package, both made in a tree of their own, $(DIST_BUILD),
# configured each time with the prefix it installs to: the prefix is compiled
# into the program (the last place it looks for its data), so an install never
# changes build/ nor the package, which is always made for /usr.
# $(DIST_BUILD)/installed.txt keeps what the installs wrote and the directories
# they made, for uninstall. DIST_CMAKE_ARGS go to its configuration (the
# package's maintainer and home page, see docs/design.md).
PREFIX ?= /usr/local
DESTDIR ?=
DIST_BUILD ?= build-dist
PACKAGE_DIR ?= .
DIST_CMAKE_ARGS ?=
DIST_DIR = $(abspath $(DIST_BUILD))
.PHONY: install uninstall package

# Configures $(DIST_BUILD) for the prefix $(1) and builds what is installed.
define dist_tree
	cmake -S . -B $(DIST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(1) \
	  $(DIST_CMAKE_ARGS)
	cmake --build $(DIST_BUILD) -j$(JOBS) --target phaselab_dist
endef

install: deps
	$(call dist_tree,$(abspath $(PREFIX)))
	cmake -DBUILD=$(DIST_DIR) -DPREFIX=$(abspath $(PREFIX)) \
	  -DDESTDIR='$(if $(DESTDIR),$(abspath $(DESTDIR)))' \
	  -DMANIFEST=$(DIST_DIR)/installed.txt -P dist/install.cmake

uninstall:
	cmake -DMANIFEST=$(DIST_DIR)/installed.txt -P dist/uninstall.cmake

# The Debian package phaselab_VERSION_ARCH.deb, built in $(DIST_BUILD) and
# copied into $(PACKAGE_DIR).
package: deps
	$(call dist_tree,/usr)
	rm -f $(DIST_BUILD)/phaselab_*.deb
	cd $(DIST_BUILD) && cpack -G DEB
	cp $(DIST_BUILD)/phaselab_*.deb $(PACKAGE_DIR)/

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(DIST_BUILD)
