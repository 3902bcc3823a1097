# Design files as in any editor, over two runs of the program that share one home folder (its settings store):
# the first saves and reopens designs, the second finds the list of recent designs again, one of them deleted in
# between. Run by ctest as: cmake -DCALORA=<program> -DWORK=<folder of its own> -P shell_files.cmake
if(NOT CALORA OR NOT WORK)
  message(FATAL_ERROR "CALORA and WORK must be given")
endif()
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CALORA} --script ${here}/shell_files_run1.steps --home ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "shell_files_run1.steps failed (${rc})")
endif()
# A design on the list goes away between the runs.
if(NOT EXISTS ${WORK}/second.SS)
  message(FATAL_ERROR "the first run left no second.SS")
endif()
file(REMOVE ${WORK}/second.SS)
execute_process(COMMAND ${CALORA} --script ${here}/shell_files_run2.steps --home ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "shell_files_run2.steps failed (${rc})")
endif()
