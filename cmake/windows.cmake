# Windows build (mingw-w64): the platform layer, the windows, kestro.exe, and the
# tests that run under Wine.
set(KESTROVE_WIN_LIBS comctl32 comdlg32 ole32 oleaut32 uuid shell32 shlwapi gdi32 user32 advapi32)

file(GLOB KESTROVE_WIN_SOURCES CONFIGURE_DEPENDS src/win/*.cpp src/ui/*.cpp)
add_library(kestrove_win STATIC ${KESTROVE_WIN_SOURCES})
target_link_libraries(kestrove_win PUBLIC kestrove_logic ${KESTROVE_WIN_LIBS})

file(GLOB KESTROVE_RESOURCES CONFIGURE_DEPENDS resources/*.rc)
add_executable(kestro WIN32 src/app/main.cpp ${KESTROVE_RESOURCES})
target_link_libraries(kestro PRIVATE kestrove_win)
set_target_properties(kestro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The help page beside the program, where its help command looks for it.
add_custom_command(TARGET kestro POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/docs/readme.html $<TARGET_FILE_DIR:kestro>/readme.html)

# Test programs. They run under Wine; the scripts that call ctest set up the
# prefix, the display and the locale.
file(GLOB KESTROVE_WIN_TESTS CONFIGURE_DEPENDS tests/win/*.cpp)
if(KESTROVE_WIN_TESTS)
  # The program's icon, for the windows that show it.
  add_executable(win_tests ${KESTROVE_WIN_TESTS} resources/icon.rc)
  target_link_libraries(win_tests PRIVATE kestrove_win GTest::gmock GTest::gtest_main version)
  target_include_directories(win_tests PRIVATE tests/win)
  # The resource tests read kestro.exe beside them.
  add_dependencies(win_tests kestro)
  add_test(NAME win_tests COMMAND wine $<TARGET_FILE:win_tests>)
  # One Wine desktop: the window tests must not run beside each other.
  set_tests_properties(win_tests PROPERTIES TIMEOUT 900 RESOURCE_LOCK wine_desktop)
endif()

file(GLOB KESTROVE_E2E_TESTS CONFIGURE_DEPENDS tests/e2e/*.cpp)
if(KESTROVE_E2E_TESTS)
  add_executable(e2e_tests ${KESTROVE_E2E_TESTS})
  target_link_libraries(e2e_tests PRIVATE kestrove_win GTest::gmock GTest::gtest_main)
  target_include_directories(e2e_tests PRIVATE tests/e2e)
  # The helper that reads the program's menu from inside it, beside the tests.
  add_library(menu_reader SHARED tests/e2e/menu_reader/menu_reader.cpp)
  set_target_properties(menu_reader PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(e2e_tests kestro menu_reader)
  add_test(NAME e2e_tests COMMAND wine $<TARGET_FILE:e2e_tests> --gtest_filter=-OtherCodePage*)
  set_tests_properties(e2e_tests PROPERTIES
    ENVIRONMENT "KESTROVE_EXE=$<TARGET_FILE:kestro>"
    TIMEOUT 1200
    RESOURCE_LOCK wine_desktop)
  # The suites named OtherCodePage* need a system whose code page is not 932:
  # the second prefix, under an English locale (scripts/lib.sh sets it up;
  # scripts/test.sh runs this entry alone, by its label).
  add_test(NAME e2e_tests_other_code_page COMMAND wine $<TARGET_FILE:e2e_tests> --gtest_filter=OtherCodePage*)
  set_tests_properties(e2e_tests_other_code_page PROPERTIES
    ENVIRONMENT "KESTROVE_EXE=$<TARGET_FILE:kestro>;LANG=en_US.UTF-8;WINEPREFIX=${CMAKE_BINARY_DIR}/../wine-en"
    LABELS other_code_page
    TIMEOUT 600
    RESOURCE_LOCK wine_desktop)
endif()

# Bench programs: built only by the target "bench" (make bench), never by a
# plain build or the tests. The floors and helpers use bare Win32 calls and
# only the fixed names and texts of src/core.
#   trivial_window   the floor window program the process benchmarks compare
#                    kestro.exe with (kestro.exe's resources, so the same
#                    manifest, icon and common controls)
#   window_watch     ends the measured process when its window becomes active
#   bench_state      sets up and checks the registry and the settings file
#   list_file_bench  list files opened and saved, against one section call
# bench/process_bench.py runs the first three with kestro.exe.
add_custom_target(bench)
add_dependencies(bench kestro)
function(kestrove_bench name)
  add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
  target_include_directories(${name} PRIVATE bench)
  add_dependencies(bench ${name})
endfunction()
kestrove_bench(trivial_window WIN32 bench/trivial_window.cpp ${KESTROVE_RESOURCES})
target_link_libraries(trivial_window PRIVATE kestrove_logic comctl32 gdi32 user32 advapi32)
kestrove_bench(window_watch bench/window_watch.cpp)
target_link_libraries(window_watch PRIVATE kestrove_logic user32)
kestrove_bench(bench_state bench/bench_state.cpp)
target_link_libraries(bench_state PRIVATE kestrove_logic advapi32)
kestrove_bench(list_file_bench bench/list_file_bench.cpp)
target_link_libraries(list_file_bench PRIVATE kestrove_win)
