# Front door for building, running and testing. The build root can be moved so
# that several people can work side by side: make BUILD=/tmp/me test
#
#   make          build all three trees: $(BUILD)/host, $(BUILD)/win64, $(BUILD)/win32
#   make run      build and start $(BUILD)/win64/kestro.exe under Wine (ARGS=... for its command line)
#   make test     build everything and run the host, Windows and end-to-end tests
#   make bench    build the bench programs (only here) and run them under Wine; ARGS=... for scripts/bench.sh
#   make dist     dist/kestro-<version>-win32.zip and -win64.zip: kestro.exe and readme.html
#   make clean    remove the build trees (the Wine prefix stays)

BUILD ?= build
JOBS ?= 2
export BUILD JOBS

SCRIPTS := scripts

.PHONY: all deps host win64 win32 run test bench dist clean

all: host win64 win32

deps:
	$(SCRIPTS)/install-deps.sh

host win64 win32: deps
	@bash -c 'set -e; source $(SCRIPTS)/lib.sh; configure_$@; build_tree $@'

run:
	$(SCRIPTS)/run.sh $(ARGS)

test:
	$(SCRIPTS)/test.sh

bench:
	$(SCRIPTS)/bench.sh $(ARGS)

dist:
	$(SCRIPTS)/dist.sh

clean:
	rm -rf $(BUILD)/host $(BUILD)/win64 $(BUILD)/win32
