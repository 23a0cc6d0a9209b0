# Checks that the game's library exports JNI_OnLoad, every native of host/NativeNames.h and the
# library's start and stop, and nothing else. cmake -DLIBRARY=... -DNAMES=... -DNM=... -P exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported "")
foreach(line ${lines})
  # Code symbols only: the C++ runtime's version nodes and data are not the library's own.
  if(line MATCHES "^[0-9a-f]+ T ([A-Za-z0-9_]+)$")
    list(APPEND exported ${CMAKE_MATCH_1})
  endif()
endforeach()

file(READ ${NAMES} names)
string(REGEX MATCHALL "\"Java_com_zelbrook_android_[A-Za-z0-9_]+\"" natives "${names}")
string(REPLACE "\"" "" natives "${natives}")
set(expected JNI_OnLoad ${natives} Java_com_zelbrook_android_GameLibrary_nativeStart
             Java_com_zelbrook_android_GameLibrary_nativeStop)

list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${exported})
  set(extra ${exported})
  list(REMOVE_ITEM extra ${expected})
  message(FATAL_ERROR "exports differ. Missing: ${missing}. Not meant to be exported: ${extra}")
endif()
list(LENGTH exported count)
message(STATUS "${count} symbols exported, as meant")
