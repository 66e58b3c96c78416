# Points a linked image's load-configuration directory at its
# _load_config_used structure (src/app/load_config.cpp). GNU ld 2.40 leaves the
# directory empty; a linker that fills it itself is left alone when it points
# at the same structure.
#
#   cmake -DNM=... -DEXE=kestro.exe -P pe_load_config.cmake
#
# The directory's size is the structure's size, which its own first field
# holds.
foreach(var NM EXE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "pe_load_config.cmake: ${var} not given")
  endif()
endforeach()

# A little-endian unsigned number of `bytes` bytes at file offset `offset`.
function(read_le out offset bytes)
  math(EXPR offset "${offset}")
  file(READ ${EXE} hex OFFSET ${offset} LIMIT ${bytes} HEX)
  set(be "")
  math(EXPR last "${bytes} - 1")
  foreach(i RANGE ${last} 0 -1)
    math(EXPR at "${i} * 2")
    string(SUBSTRING ${hex} ${at} 2 byte)
    string(APPEND be ${byte})
  endforeach()
  math(EXPR value "0x${be}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# printf's octal escapes for `value` as 4 little-endian bytes.
function(le32_escapes out value)
  set(escapes "")
  foreach(shift 0 8 16 24)
    math(EXPR byte "(${value} >> ${shift}) & 255")
    math(EXPR d2 "${byte} / 64")
    math(EXPR d1 "(${byte} / 8) % 8")
    math(EXPR d0 "${byte} % 8")
    string(APPEND escapes "\\${d2}${d1}${d0}")
  endforeach()
  set(${out} ${escapes} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${NM} ${EXE} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${EXE}")
endif()
# 32-bit C names carry a leading underscore.
if(NOT symbols MATCHES "(^|\n)([0-9a-fA-F]+) [A-Za-z] _?_load_config_used\n")
  message(FATAL_ERROR "${EXE} has no _load_config_used")
endif()
math(EXPR address "0x${CMAKE_MATCH_2}")

read_le(pe_offset 60 4)
math(EXPR optional_header "${pe_offset} + 24")
read_le(magic ${optional_header} 2)
if(magic EQUAL 267)        # 0x10B, PE32
  math(EXPR base_at "${optional_header} + 28")
  read_le(image_base ${base_at} 4)
  math(EXPR directories "${optional_header} + 96")
elseif(magic EQUAL 523)    # 0x20B, PE32+
  math(EXPR base_at "${optional_header} + 24")
  read_le(image_base ${base_at} 8)
  math(EXPR directories "${optional_header} + 112")
else()
  message(FATAL_ERROR "${EXE}: unknown optional header magic ${magic}")
endif()
math(EXPR entry "${directories} + 10 * 8")  # IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG
math(EXPR rva "${address} - ${image_base}")

read_le(old_rva ${entry} 4)
math(EXPR size_at "${entry} + 4")
read_le(old_size ${size_at} 4)
if(old_rva EQUAL rva)
  return()
endif()
if(NOT (old_rva EQUAL 0 AND old_size EQUAL 0))
  message(FATAL_ERROR "${EXE}: the load-configuration directory already points elsewhere")
endif()

# The file offset of the structure, from the section that holds its address.
read_le(section_count "${pe_offset} + 6" 2)
read_le(optional_size "${pe_offset} + 20" 2)
math(EXPR sections "${optional_header} + ${optional_size}")
set(structure_at "")
math(EXPR last_section "${section_count} - 1")
foreach(i RANGE 0 ${last_section})
  math(EXPR header "${sections} + ${i} * 40")
  read_le(section_rva "${header} + 12" 4)
  read_le(section_raw_size "${header} + 16" 4)
  read_le(section_raw_at "${header} + 20" 4)
  math(EXPR section_end "${section_rva} + ${section_raw_size}")
  if(rva GREATER_EQUAL section_rva AND rva LESS section_end)
    math(EXPR structure_at "${section_raw_at} + ${rva} - ${section_rva}")
  endif()
endforeach()
if(structure_at STREQUAL "")
  message(FATAL_ERROR "${EXE}: no section holds _load_config_used")
endif()
read_le(size ${structure_at} 4)

le32_escapes(rva_bytes ${rva})
le32_escapes(size_bytes ${size})
execute_process(COMMAND printf "${rva_bytes}${size_bytes}"
                COMMAND dd of=${EXE} bs=1 seek=${entry} conv=notrunc status=none
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot write the load-configuration directory of ${EXE}")
endif()
