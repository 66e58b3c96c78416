# Makes a delay-load import library for one system DLL: every function the
# toolchain's import library for it names, in a library whose calls load the
# DLL on the first call instead of at start.
#
#   cmake -DNM=... -DDLLTOOL=... -DDLL=comdlg32.dll -DIMPORT_LIB=.../libcomdlg32.a
#         -DDEF=.../comdlg32.def -DOUTPUT=.../libcomdlg32_delay.a -P delay_import.cmake
#
# The functions are the import library's code thunks (data exports cannot be
# delay-loaded). 32-bit names are decorated (_Name@8): the definition file
# keeps the stack size and dlltool -k drops it from the name the DLL is asked for.
foreach(var NM DLLTOOL DLL IMPORT_LIB DEF OUTPUT)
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
