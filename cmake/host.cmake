# Linux build: the portable logic and its unit tests, under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set(KESTROVE_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_compile_options(kestrove_logic PUBLIC ${KESTROVE_SANITIZERS})
target_link_options(kestrove_logic PUBLIC ${KESTROVE_SANITIZERS})

file(GLOB KESTROVE_HOST_TESTS CONFIGURE_DEPENDS tests/host/*.cpp)
add_executable(host_tests ${KESTROVE_HOST_TESTS})
target_link_libraries(host_tests PRIVATE kestrove_logic GTest::gmock GTest::gtest_main)
# bench/: a test checks the bench programs' list of histories against the kinds table.
target_include_directories(host_tests PRIVATE tests/host tests bench)
gtest_discover_tests(host_tests TEST_PREFIX "host." DISCOVERY_TIMEOUT 60)

# The folders of src/ include only what scripts/check-layers.sh allows them.
add_test(NAME layers.IncludesPointDown COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh)
add_test(NAME layers.PlantedIncludesAreRefused COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers-test.sh)

# The judge every Wine test run goes through (scripts/run-watched.sh), against
# stand-ins for a test program.
add_test(NAME scripts.RunWatchedJudgesCrashesAndHeapAborts COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-watched-test.sh)
# The end-to-end groups' ctest entries against the filters the scripts route
# to a prefix.
add_test(NAME scripts.CodePageGroupsAgree COMMAND ${CMAKE_SOURCE_DIR}/scripts/code-page-groups-test.sh)
