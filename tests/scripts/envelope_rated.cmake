# A design whose windows are given by their label: envelope_rated.steps takes the rating, enters a room, saves,
# reopens and revisits the envelope; the saved design's export then states the rating and carries the rated
# window's multipliers on its window surfaces.
# Run by ctest as: cmake -DCALORA=<program> -DWORK=<folder of its own> -P envelope_rated.cmake
if(NOT CALORA OR NOT WORK)
  message(FATAL_ERROR "CALORA and WORK must be given")
endif()
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CALORA} --script ${here}/envelope_rated.steps --home ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "envelope_rated.steps failed (${rc})")
endif()

execute_process(COMMAND ${CALORA} --export ${WORK}/rated.SS --format json RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "--export json: exit ${rc}, errors [${err}]")
endif()
# The rating, then the room's windows: N 20 x 8.0 = 160, S 10 x 11.4 = 114, Window A 30 x 19.5 = 585 (the
# winter difference 65 after the site was revisited).
set(rating "\"glass_rating\": {\n      \"u\": 0.3,\n      \"shgc\": 0.25\n    }")
string(FIND "${out}" "${rating}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "--export json does not state the rating:\n${out}")
endif()
foreach(part
    "\"surface\": \"North\",\n          \"construction\": \"By rating,U 0.30,SHGC 0.25\",\n          \"area\": 20,\n          \"gain_htm\": 8,\n          \"gain\": 160,"
    "\"surface\": \"South\",\n          \"construction\": \"By rating,U 0.30,SHGC 0.25\",\n          \"area\": 10,\n          \"gain_htm\": 11.4,\n          \"gain\": 114,"
    "\"surface\": \"Window A\",\n          \"construction\": \"By rating,U 0.30,SHGC 0.25\",\n          \"area\": 30,\n          \"gain_htm\": null,\n          \"gain\": null,\n          \"loss_htm\": 19.5,\n          \"loss\": 585")
  string(FIND "${out}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--export json lacks [${part}]:\n${out}")
  endif()
endforeach()
