# A whole house saved, then opened and left alone, is the same design: saved again it gives the same bytes, and
# opening it is no change (New Design asks nothing). Going back to Site Information, Envelope Components or Other
# Considerations from the Design menu and pressing the form's finishing button with nothing changed, whatever the
# answer to the recalculation question, leaves every design field, room and sheet cell as it was (the file saved
# afterwards is the same bytes) and so the export too. The core alone, without a widget, works each house out
# from its file as the program did.
# Run by ctest as: cmake -DCALORA=<program> -DWORK=<folder of its own> -P house_roundtrip.cmake
if(NOT CALORA OR NOT WORK)
  message(FATAL_ERROR "CALORA and WORK must be given")
endif()
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
get_filename_component(bin ${CALORA} DIRECTORY)
# The core's house program links no widget library.
execute_process(COMMAND ldd ${bin}/house_core OUTPUT_VARIABLE libraries RESULT_VARIABLE rc)
if(rc EQUAL 0 AND libraries MATCHES "Qt6Widgets")
  message(FATAL_ERROR "house_core links Qt Widgets:\n${libraries}")
endif()
file(REMOVE_RECURSE ${WORK})

set(failures "")
# Every whole house the load sheet walks (tests/wholehouse), whichever there are.
file(GLOB walks ${here}/house_*.calora)
set(houses "")
foreach(walk ${walks})
  get_filename_component(name ${walk} NAME_WE)
  string(REGEX REPLACE "^house_" "" name ${name})
  if(NOT name STREQUAL "roundtrip")
    list(APPEND houses ${name})
  endif()
endforeach()
if(NOT houses)
  message(FATAL_ERROR "no whole-house walks in ${here}")
endif()
foreach(house ${houses})
  set(home ${WORK}/${house})
  file(MAKE_DIRECTORY ${home})
  execute_process(COMMAND ${CALORA} --script ${here}/house_${house}.calora --home ${home}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${home}/house_${house}.SS)
    message(FATAL_ERROR "the walk of house_${house} failed (${rc}):\n${out}\n${err}")
  endif()
  file(RENAME ${home}/house_${house}.SS ${home}/house.SS)

  # The headless core alone works the house out from the file: rooms, totals, sheet, CFM; its export is the
  # program's, byte for byte.
  execute_process(COMMAND ${bin}/house_core ${home}/house.SS ${home}/core.json ${home}/core.csv
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(APPEND failures "${house}: the core alone does not give the saved house (${rc}):\n${err}")
  endif()
  foreach(format json csv)
    execute_process(COMMAND ${CALORA} --export ${home}/house.SS --format ${format} --output ${home}/program.${format})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${home}/program.${format} ${home}/core.${format}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND failures "${house}: the core's ${format} export is not the program's")
    endif()
  endforeach()
  # The walk's first save said that the envelope's opening is not the rooms', and the design keeps that it was
  # said: the saves of the house opened again say nothing more (the steps end by expecting no message).
  execute_process(COMMAND ${CALORA} --script ${here}/house_roundtrip.steps --home ${home}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(APPEND failures "${house}: the steps failed (${rc}):\n${out}\n${err}")
  endif()
  foreach(copy again site_yes site_no envelope_yes envelope_no other_yes other_no)
    if(NOT EXISTS ${home}/${copy}.SS)
      list(APPEND failures "${house}: ${copy}.SS was not saved")
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${home}/house.SS ${home}/${copy}.SS RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      execute_process(COMMAND diff ${home}/house.SS ${home}/${copy}.SS OUTPUT_VARIABLE d)
      list(APPEND failures "${house}: ${copy}.SS differs from the design saved:\n${d}")
    endif()
    foreach(format json csv)
      execute_process(COMMAND ${CALORA} --export ${home}/house.SS --format ${format} OUTPUT_VARIABLE want)
      execute_process(COMMAND ${CALORA} --export ${home}/${copy}.SS --format ${format} OUTPUT_VARIABLE got)
      if(NOT got STREQUAL want OR want STREQUAL "")
        list(APPEND failures "${house}: ${copy}.SS exports another ${format}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
