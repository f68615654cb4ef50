# Run by ctest (DisplayTestsRegisteredOnce): the window and end-to-end tests
# are registered only as the virtual-server entries, each once, and never as
# discovered tests, which would run them on whatever display is set.
# -D CTEST=... -D BUILD_DIR=... -D EXPECTED=the entries, sorted
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD_DIR} -R "Xvfb|E2e"
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed: ${listing}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" entries "${listing}")
set(names)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "Test +#[0-9]+: " "" name "${entry}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
if(NOT "${names}" STREQUAL "${EXPECTED}")
  message(FATAL_ERROR "window and end-to-end test entries: \"${names}\", expected \"${EXPECTED}\"")
endif()
