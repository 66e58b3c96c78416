# Makes a delay-load import library for one system DLL: every function the
# toolchain's import library for it names, in a library whose calls load the
# DLL on the first call instead of at start.
#
#   cmake -DNM=... -DDLLTOOL=... -DOBJCOPY=... -DDLL=comdlg32.dll -DIMPORT_LIB=.../libcomdlg32.a
#         -DDEF=.../comdlg32.def -DOUTPUT=.../libcomdlg32_delay.a [-DARCH32=1] -P delay_import.cmake
#
# The functions are the import library's code thunks (data exports cannot be
# delay-loaded). 32-bit names are decorated (_Name@8): the definition file
# keeps the stack size and dlltool -k drops it from the name the DLL is asked for.
foreach(var NM DLLTOOL OBJCOPY DLL IMPORT_LIB DEF OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "delay_import.cmake: ${var} not given")
  endif()
endforeach()

execute_process(COMMAND ${NM} --defined-only ${IMPORT_LIB}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${IMPORT_LIB}")
endif()
string(REGEX MATCHALL "[^\n]* T [^\n]*" thunks "${symbols}")
set(names "")
foreach(line ${thunks})
  string(REGEX REPLACE "^.* T " "" name "${line}")
  if(ARCH32)
    string(REGEX REPLACE "^_" "" name "${name}")
  endif()
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
if(NOT names)
  message(FATAL_ERROR "no functions found in ${IMPORT_LIB}")
endif()
list(JOIN names "\n" exports)
file(WRITE ${DEF} "LIBRARY ${DLL}\nEXPORTS\n${exports}\n")

set(kill_at "")
if(ARCH32)
  set(kill_at -k)
endif()
execute_process(COMMAND ${DLLTOOL} ${kill_at} --input-def ${DEF} --output-delaylib ${OUTPUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${DLLTOOL} failed for ${DLL}")
endif()

# Each function's member holds a code stub, `jmp *__imp_Name` followed by the
# code that loads the DLL, and its import slot starts out pointing at that
# second half. GNU ld's 32-bit PE linker drops the stub's code from every
# import-library member whose function symbol nobody calls directly (callers
# declared dllimport go through __imp_Name), which for a delay-load member
# leaves the slot 0: the first call jumps there. Without the function symbol
# the linker sees no unused stub and keeps the code, which the slot still
# reaches through its section. A direct call of one of these functions then
# fails to link instead.
if(ARCH32)
  list(TRANSFORM names PREPEND "_" OUTPUT_VARIABLE stubs)
  list(JOIN stubs "\n" stub_lines)
  file(WRITE ${DEF}.stubs "${stub_lines}\n")
  execute_process(COMMAND ${OBJCOPY} --localize-symbols=${DEF}.stubs ${OUTPUT}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJCOPY} failed on ${OUTPUT}")
  endif()
endif()
