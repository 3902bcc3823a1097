# calora --export FILE --format json|csv [--output OUT] runs where there is no window system at all (no DISPLAY, no
# WAYLAND_DISPLAY, no QT_QPA_PLATFORM): the results go to the standard output or to OUT, exit 0; a file that can't
# be read or is damaged is reported on the standard error as Open reports it, exit 1, nothing written; a mistake in
# the line itself is refused with exit 2.
# Run by ctest as: cmake -DCALORA=<program> -DWORK=<folder of its own> -P shell_export.cmake
if(NOT CALORA OR NOT WORK)
  message(FATAL_ERROR "CALORA and WORK must be given")
endif()
if(NOT DEFINED ENV{CALORA_TEST_DATA})
  message(FATAL_ERROR "CALORA_TEST_DATA must name the tests' data folder")
endif()
set(design "$ENV{CALORA_TEST_DATA}/summary_design.SS")
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# A file of the old version: its summary sheet's rooms, names and totals, no surfaces.
execute_process(COMMAND ${CALORA} --export ${design} --format json RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "--export json: exit ${rc}, errors [${err}]")
endif()
foreach(part "\"prepared_for\": \"Fixture Client\"" "\"state\": \"Ohio\"" "\"name\": \"Kitchen\""
             "\"sensible_gain\": 12000" "\"cfm\": 480" "\"surfaces\": \\[\\]" "\"number\": 34" "\"heat_loss\": 41250")
  if(NOT out MATCHES "${part}")
    message(FATAL_ERROR "--export json does not give /${part}/:\n${out}")
  endif()
endforeach()

execute_process(COMMAND ${CALORA} --export ${design} --format csv --output ${WORK}/rooms.csv RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/rooms.csv csv)
set(want "number,name,area,sensible_gain,heat_loss,cfm\n1,Kitchen,,12000,9500,480\n34,Room 34,,,,\n")
if(NOT rc EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "" OR NOT csv STREQUAL want)
  message(FATAL_ERROR "--export csv --output: exit ${rc}, printed [${out}], errors [${err}], wrote [${csv}]")
endif()

# Files that can't be exported: the error Open reports, on the standard error, and nothing written.
file(WRITE ${WORK}/notasheet.SS "Room,Gain\r\nKitchen,1200\r\n")
file(WRITE ${WORK}/truncated.SS "CALORA-SHEET 2\nsize 16 41\nstage rooms\n")
foreach(case "${WORK}/missing.SS|53: The sheet file ${WORK}/missing.SS was not found"
             "${WORK}/notasheet.SS|321: The file ${WORK}/notasheet.SS is not a sheet file"
             "${WORK}/truncated.SS|321: .*${WORK}/truncated.SS.*truncated")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 says)
  execute_process(COMMAND ${CALORA} --export ${file} --format json --output ${WORK}/out.json RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "^calora: error ${says}" OR EXISTS ${WORK}/out.json)
    message(FATAL_ERROR "--export ${file}: exit ${rc}, printed [${out}], errors [${err}]")
  endif()
endforeach()

# An output that can't be written.
execute_process(COMMAND ${CALORA} --export ${design} --format csv --output ${WORK}/no/such/folder/rooms.csv
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "^calora: error 76: .*no/such/folder/rooms.csv")
  message(FATAL_ERROR "--export to a missing folder: exit ${rc}, errors [${err}]")
endif()

# Mistakes in the line.
foreach(wrong "--export;${design}" "--export;${design};--format;pdf" "--format;json")
  execute_process(COMMAND ${CALORA} ${wrong} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^calora: .*\nTry 'calora --help'.\n$")
    message(FATAL_ERROR "calora ${wrong}: exit ${rc}, printed [${out}], errors [${err}]")
  endif()
endforeach()
