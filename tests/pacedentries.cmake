# Writes the ctest entries of a paced test (see tests/CMakeLists.txt): one per test function
# that the built executable lists. Run after each build of the executable:
#   cmake -D EXE=<executable> -D NAME=<test> -D OUT=<file> -D TIMEOUT=<s> -D ENVIRONMENT=<list>
#         -P pacedentries.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                        ${EXE} -functions
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listing}")
if(NOT result EQUAL 0 OR NOT functions)
    message(FATAL_ERROR "${NAME} -functions listed no test function (exit ${result}):\n${listing}${errors}")
endif()
set(entries "")
foreach(function IN LISTS functions)
    string(REPLACE "()" "" function "${function}")
    string(APPEND entries
        "add_test(\"${NAME}/${function}\" \"${EXE}\" \"${function}\")\n"
        "set_tests_properties(\"${NAME}/${function}\" PROPERTIES TIMEOUT ${TIMEOUT} LABELS paced "
        "RESOURCE_GROUPS \"waits:1\" COST 1000 ENVIRONMENT \"${ENVIRONMENT}\")\n")
endforeach()
file(WRITE ${OUT} "${entries}")
