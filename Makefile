# Front door for building, running and testing. The build root can be moved so
# that several people can work side by side: make BUILD=/tmp/me test
#
#   make          build all three trees: $(BUILD)/host, $(BUILD)/win64, $(BUILD)/win32
#   make run      build and start $(BUILD)/win64/kestro.exe under Wine (ARGS=... for its command line)
#   make test     build everything and run the host, Windows and end-to-end tests
#   make test-win32  only the 32-bit tree's tests, in the emulated machine (scripts/test-win32.sh)
#   make bench    build the bench programs (only here) and run them under Wine; ARGS=... for scripts/bench.sh
#   make dist     dist/kestro-<version>-win32.zip and -win64.zip: kestro.exe, readme.html and readme-en.html
#   make clean    remove the build trees (the Wine prefixes and the emulated machine's image stay)

# JOBS: build jobs, by default one for each of the machine's processors.
BUILD ?= build
JOBS ?= $(shell nproc)
export BUILD JOBS

SCRIPTS := scripts

.PHONY: all deps host win64 win32 run test test-win32 bench dist clean

all: host win64 win32

deps:
	$(SCRIPTS)/install-deps.sh

host win64 win32: deps
	@bash -c 'set -e; source $(SCRIPTS)/lib.sh; configure_$@; build_tree $@'

run:
	$(SCRIPTS)/run.sh $(ARGS)

test:
	$(SCRIPTS)/test.sh

test-win32:
	$(SCRIPTS)/test-win32.sh

bench:
	$(SCRIPTS)/bench.sh $(ARGS)

dist:
	$(SCRIPTS)/dist.sh

clean:
	rm -rf $(BUILD)/host $(BUILD)/win64 $(BUILD)/win32
