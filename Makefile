# The two commands of the README. Both install what is missing first, so they work on a fresh Debian machine.
JOBS ?= $(shell nproc)

.PHONY: play test deps node-deps bench clean

play: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target arvolt
	./build/release/bin/arvolt

test: deps node-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target arvolt-bench
	./build/release/bin/arvolt-bench

deps:
	./scripts/install-deps

node-deps:
	./scripts/install-node-deps

clean:
	rm -rf build
