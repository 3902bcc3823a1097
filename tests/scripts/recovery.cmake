# Crash recovery across runs that share one home folder (the settings' folder, where the copy is kept): a run that
# enters rooms is killed (kill -9, by the script's crash step); the next run asked Yes gets every room and entry
# back; a run asked No after another kill discards the copy. A run that ends cleanly leaves no copy.
# Run by ctest as: cmake -DCALORA=<program> -DWORK=<folder of its own> -P recovery.cmake
if(NOT CALORA OR NOT WORK)
  message(FATAL_ERROR "CALORA and WORK must be given")
endif()
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_script steps expect_killed out_var)
  set(ENV{RECOVERED_AT} "${RECOVERED_AT}")
  execute_process(COMMAND ${CALORA} --script ${here}/${steps} --home ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_killed)
    if(NOT rc MATCHES "[Kk]illed" OR NOT out MATCHES "crash: the program is killed after [0-9]+ passed, 0 failed")
      message(FATAL_ERROR "${steps} was not killed as it should be (${rc}):\n${out}\n${err}")
    endif()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "${steps} failed (${rc}):\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(copies_left out_var)
  file(GLOB found ${WORK}/CALORA-recovery-*.SS)
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

function(crash_and_find_copy)
  run_script(recovery_crash.steps TRUE out)
  copies_left(found)
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "the killed run left ${n} copies (${found}), not one")
  endif()
  file(TIMESTAMP ${found} at "%H:%M")
  set(RECOVERED_AT ${at} PARENT_SCOPE)
endfunction()

# Killed, then recovered.
crash_and_find_copy()
run_script(recovery_yes.steps FALSE out)
copies_left(found)
if(found)
  message(FATAL_ERROR "a copy is left after the recovered design was saved: ${found}")
endif()
if(NOT EXISTS ${WORK}/recovered.SS)
  message(FATAL_ERROR "the recovered design was not saved")
endif()

# Killed again, then discarded.
crash_and_find_copy()
run_script(recovery_no.steps FALSE out)
copies_left(found)
if(found)
  message(FATAL_ERROR "the copy is left after No: ${found}")
endif()
file(GLOB locks ${WORK}/CALORA-recovery-*.lock)
if(locks)
  message(FATAL_ERROR "locks are left: ${locks}")
endif()
