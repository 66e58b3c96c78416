# Windows build (mingw-w64): the platform layer, the windows, kestro.exe, and the
# tests that run under Wine.
# DLLs the program needs before WinMain are imported as usual: the common
# controls are registered at start. The others (file dialogs, help, COM and
# automation, the shell) are delay-loaded: the first call loads the DLL, after
# WinMain has restricted the DLL search to the system folder, so nothing they
# bring in is looked for beside the program, and a run that never uses them
# does not load them (the silent run loads the shell's only to find the
# Documents folder, when it removes a Remote Desktop computer).
set(KESTROVE_DELAY_LOADED_DLLS comdlg32 shell32 shlwapi ole32 oleaut32)
set(KESTROVE_WIN_LIBS comctl32 uuid gdi32 user32 advapi32)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(KESTROVE_ARCH32 1)
else()
  set(KESTROVE_ARCH32 0)
endif()
foreach(dll ${KESTROVE_DELAY_LOADED_DLLS})
  find_library(KESTROVE_IMPORT_LIB_${dll} ${dll} REQUIRED)
  set(delay_lib ${CMAKE_BINARY_DIR}/delay-load/lib${dll}_delay.a)
  add_custom_command(OUTPUT ${delay_lib}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DOBJCOPY=${CMAKE_OBJCOPY}
            -DARCH32=${KESTROVE_ARCH32}
            -DDLL=${dll}.dll -DIMPORT_LIB=${KESTROVE_IMPORT_LIB_${dll}}
            -DDEF=${CMAKE_BINARY_DIR}/delay-load/${dll}.def -DOUTPUT=${delay_lib}
            -P ${CMAKE_SOURCE_DIR}/cmake/delay_import.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/delay_import.cmake ${KESTROVE_IMPORT_LIB_${dll}}
    COMMENT "Delay-load import library for ${dll}.dll"
    VERBATIM)
  add_custom_target(delay_load_${dll} DEPENDS ${delay_lib})
  add_library(delay_${dll} STATIC IMPORTED)
  set_target_properties(delay_${dll} PROPERTIES IMPORTED_LOCATION ${delay_lib})
  add_dependencies(delay_${dll} delay_load_${dll})
  list(APPEND KESTROVE_WIN_LIBS delay_${dll})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delay-load)

file(GLOB KESTROVE_WIN_SOURCES CONFIGURE_DEPENDS
     src/win/*.cpp src/toolkit/*.cpp src/automation/*.cpp src/adapters/*.cpp src/ui/*.cpp)
add_library(kestrove_win STATIC ${KESTROVE_WIN_SOURCES})
target_link_libraries(kestrove_win PUBLIC kestrove_logic ${KESTROVE_WIN_LIBS})

file(GLOB KESTROVE_RESOURCES CONFIGURE_DEPENDS resources/*.rc)
# load_config.cpp: the image's load configuration (dependent DLLs from the
# system folder only); it belongs to the program alone.
add_executable(kestro WIN32 src/app/main.cpp src/app/load_config.cpp src/app/process_console.cpp ${KESTROVE_RESOURCES})
target_link_libraries(kestro PRIVATE kestrove_win)
set_target_properties(kestro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The debug information goes into <program>.exe.debug beside the program, which
# names it (gdb and winedbg find it there). Left in the program, it is part of
# the image that Wine reads into memory at every start: 9 MB of kestro.exe's 10.
function(kestrove_split_debug_info target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
            $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
kestrove_split_debug_info(kestro)
# GNU ld 2.40 does not point the load-configuration directory at
# _load_config_used: done here, after every link.
add_custom_command(TARGET kestro POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DEXE=$<TARGET_FILE:kestro>
          -P ${CMAKE_SOURCE_DIR}/cmake/pe_load_config.cmake
  VERBATIM)
# The help pages beside the program, where its help command looks for them.
add_custom_command(TARGET kestro POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/docs/readme.html $<TARGET_FILE_DIR:kestro>/readme.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/docs/readme-en.html
          $<TARGET_FILE_DIR:kestro>/readme-en.html)

# Test programs. They run under Wine; the scripts that call ctest set up the
# prefix, the display and the locale.
# The driver both test programs share (included as "support/<job>.h"): the
# test process's view of windows, registry, files and processes.
file(GLOB KESTROVE_TEST_SUPPORT CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(kestrove_test_support STATIC ${KESTROVE_TEST_SUPPORT})
target_include_directories(kestrove_test_support PUBLIC tests)
target_link_libraries(kestrove_test_support PUBLIC kestrove_logic user32 gdi32 advapi32)

# Every test program runs through scripts/run-watched.sh, which fails the
# entry on Wine's backtrace of a crash (Wine may end a crashed program with
# exit status 0; the test prefixes show no crash dialog), whichever process of
# the run crashed, and ends a run within seconds once glibc's heap check has
# stopped one of its processes (that can hang it until the time limit).
set(KESTROVE_WATCHED ${CMAKE_SOURCE_DIR}/scripts/run-watched.sh wine)

file(GLOB KESTROVE_WIN_TESTS CONFIGURE_DEPENDS tests/win/*.cpp)
if(KESTROVE_WIN_TESTS)
  # The program's icon, for the windows that show it.
  add_executable(win_tests ${KESTROVE_WIN_TESTS} resources/icon.rc)
  target_link_libraries(win_tests PRIVATE kestrove_win kestrove_test_support GTest::gmock GTest::gtest_main version)
  target_include_directories(win_tests PRIVATE tests/win)
  # The resource tests read kestro.exe beside them.
  add_dependencies(win_tests kestro)
  add_test(NAME win_tests COMMAND ${KESTROVE_WATCHED} $<TARGET_FILE:win_tests>)
  # One Wine desktop: the window tests must not run beside each other.
  set_tests_properties(win_tests PROPERTIES
    TIMEOUT 900
    RESOURCE_LOCK wine_desktop)
endif()

file(GLOB KESTROVE_E2E_TESTS CONFIGURE_DEPENDS tests/e2e/*.cpp)
if(KESTROVE_E2E_TESTS)
  add_executable(e2e_tests ${KESTROVE_E2E_TESTS})
  target_link_libraries(e2e_tests PRIVATE kestrove_win kestrove_test_support GTest::gmock GTest::gtest_main)
  target_include_directories(e2e_tests PRIVATE tests/e2e)
  # The helpers that read the program's menu and its controls' fonts and
  # sizes from inside it, beside the tests: each a hook procedure the tests
  # find by its plain name (no stdcall decoration in the 32-bit build).
  add_library(menu_reader SHARED tests/e2e/menu_reader/menu_reader.cpp tests/e2e/reader_hook/reader_hook.cpp)
  add_library(control_reader SHARED tests/e2e/control_reader/control_reader.cpp tests/e2e/reader_hook/reader_hook.cpp)
  set_target_properties(menu_reader control_reader PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  foreach(reader menu_reader control_reader)
    target_include_directories(${reader} PRIVATE tests/e2e)
    target_compile_options(${reader} PRIVATE ${KESTROVE_WARNINGS})
    target_link_libraries(${reader} PRIVATE gdi32 user32)
    target_link_options(${reader} PRIVATE -Wl,--kill-at)
  endforeach()
  add_dependencies(e2e_tests kestro menu_reader control_reader)
  add_test(NAME e2e_tests COMMAND ${KESTROVE_WATCHED} $<TARGET_FILE:e2e_tests> --gtest_filter=-OtherCodePage*)
  set_tests_properties(e2e_tests PROPERTIES
    ENVIRONMENT "KESTROVE_EXE=$<TARGET_FILE:kestro>"
    TIMEOUT 1200
    RESOURCE_LOCK wine_desktop)
  # The suites named OtherCodePage* need a system whose code page is not 932:
  # the second prefix, under an English locale (scripts/lib.sh sets it up and
  # names it; scripts/test.sh runs these entries alone, by their label, with
  # that prefix and locale in the environment). Wine takes the
  # user's UI language from LC_MESSAGES and the code page from LANG: the
  # suites named OtherCodePageJapaneseUi* run with a Japanese UI language.
  # The three filters are the groups of use_prefix_for_filter in
  # scripts/lib.sh, which scripts/code-page-groups-test.sh holds them to.
  add_test(NAME e2e_tests_other_code_page COMMAND ${KESTROVE_WATCHED} $<TARGET_FILE:e2e_tests>
           --gtest_filter=OtherCodePage*:-OtherCodePageJapaneseUi*)
  add_test(NAME e2e_tests_other_code_page_japanese_ui COMMAND ${KESTROVE_WATCHED} $<TARGET_FILE:e2e_tests>
           --gtest_filter=OtherCodePageJapaneseUi*)
  set_tests_properties(e2e_tests_other_code_page PROPERTIES ENVIRONMENT "KESTROVE_EXE=$<TARGET_FILE:kestro>")
  set_tests_properties(e2e_tests_other_code_page_japanese_ui PROPERTIES
    ENVIRONMENT "KESTROVE_EXE=$<TARGET_FILE:kestro>;LC_MESSAGES=ja_JP.UTF-8")
  set_tests_properties(e2e_tests_other_code_page e2e_tests_other_code_page_japanese_ui PROPERTIES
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
#   section_memory_bench  peak memory of opening a large file with a small section
#   list_command_bench  the list-file commands on the real main window,
#                    against one section call and a combo box filled
#   command_history_bench  PowerShell's history of 100 MB shown and written by
#                    the real main window, against a read, a copy, a box filled
# bench/process_bench.py runs the first three with kestro.exe.
add_custom_target(bench)
add_dependencies(bench kestro)
function(kestrove_bench name)
  add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
  target_include_directories(${name} PRIVATE bench)
  kestrove_split_debug_info(${name})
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
kestrove_bench(section_memory_bench bench/section_memory_bench.cpp)
target_link_libraries(section_memory_bench PRIVATE kestrove_win psapi)
# kestro.exe's resources: the same manifest, so the same common controls.
kestrove_bench(list_command_bench bench/list_command_bench.cpp ${KESTROVE_RESOURCES})
target_link_libraries(list_command_bench PRIVATE kestrove_win)
kestrove_bench(command_history_bench bench/command_history_bench.cpp ${KESTROVE_RESOURCES})
target_link_libraries(command_history_bench PRIVATE kestrove_win psapi)

# DLLs to plant beside a copy of kestro.exe in the end-to-end tests: one source
# built under the name of every DLL the program loads, directly or through the
# system DLLs it uses, at start, in the file dialogs, the about window and the
# help command (as Wine's loader trace, WINEDEBUG=+loaddll, lists them). Not
# planted: ntdll, kernel32 and kernelbase, which the system maps before it
# looks at the program's folder at all (and which the planted DLL itself
# imports), and winex11.drv, Wine's display driver.
set(KESTROVE_PLANTED_DLLS
  advapi32.dll combase.dll comctl32.dll comdlg32.dll compstui.dll gdi32.dll imm32.dll msimg32.dll
  msvcrt.dll ole32.dll oleaut32.dll rpcrt4.dll sechost.dll shcore.dll shell32.dll shlwapi.dll
  ucrtbase.dll user32.dll uxtheme.dll version.dll win32u.dll winspool.drv zlib1.dll)
if(KESTROVE_E2E_TESTS)
  if(KESTROVE_ARCH32)
    set(planted_entry _PlantedDllMain@12)
  else()
    set(planted_entry PlantedDllMain)
  endif()
  foreach(file ${KESTROVE_PLANTED_DLLS})
    get_filename_component(name ${file} NAME_WLE)
    get_filename_component(suffix ${file} LAST_EXT)
    add_library(planted_${name} SHARED tests/e2e/planted_dll/planted_dll.cpp)
    target_compile_options(planted_${name} PRIVATE ${KESTROVE_WARNINGS} -fno-exceptions)
    target_link_options(planted_${name} PRIVATE -nostdlib -Wl,--entry=${planted_entry})
    target_link_libraries(planted_${name} PRIVATE kernel32)
    set_target_properties(planted_${name} PROPERTIES
      PREFIX "" OUTPUT_NAME ${name} SUFFIX ${suffix}
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/planted-dlls
      ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/planted-dlls/lib)
    add_dependencies(e2e_tests planted_${name})
  endforeach()
endif()
