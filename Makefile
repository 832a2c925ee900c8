# Front end of the CMake build. `make run` and `make test` install the Debian
# packages they need when missing, build, then start the program / run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
DEPS := cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev googletest \
        console-setup-linux xvfb xdotool xauth libx11-dev clang-format libboost-dev \
        libbenchmark-dev
ARGS ?=

.PHONY: deps build run test clean

deps:
	@missing=$$(for p in $(DEPS); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:" $$missing; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/phaselab --data $(BUILD)/data $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)
