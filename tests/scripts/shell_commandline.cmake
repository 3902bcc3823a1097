# --version and --help answer where there is no window system at all (no DISPLAY, no WAYLAND_DISPLAY, no
# QT_QPA_PLATFORM), exit 0 and print to standard output; a mistake in the program's own options is refused there
# too, with exit 2 and a pointer to --help.
# Run by ctest as: cmake -DCALORA=<program> -DWORK=<folder of its own> -P shell_commandline.cmake
if(NOT CALORA OR NOT WORK)
  message(FATAL_ERROR "CALORA and WORK must be given")
endif()
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

execute_process(COMMAND ${CALORA} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Calora 4.13\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--version: exit ${rc}, printed [${out}], errors [${err}]")
endif()

execute_process(COMMAND ${CALORA} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "--help: exit ${rc}, errors [${err}]")
endif()
foreach(line "Usage: calora \\[FILE\\]" "calora --script FILE \\[--home DIR\\]"
             "calora --export FILE --format json\\|csv \\[--output OUT\\]" "\n  --export FILE  +write the results"
             "\n  --format json\\|csv  +with --export" "\n  --output OUT  +with --export" "\n  FILE  +open this design file"
             "\n  --script FILE  +run" "\n  --home DIR  +with --script" "\n  -v, --version  +print"
             "\n  -h, --help  +print")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "--help does not show /${line}/:\n${out}")
  endif()
endforeach()

foreach(wrong "--home;${WORK}" "one.SS;two.SS" "--script")
  execute_process(COMMAND ${CALORA} ${wrong} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^calora: .*\nTry 'calora --help'.\n$")
    message(FATAL_ERROR "calora ${wrong}: exit ${rc}, printed [${out}], errors [${err}]")
  endif()
endforeach()
