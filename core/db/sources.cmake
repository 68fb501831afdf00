# The lean read of large results: straight from the Firebird client library (ibase.h from
# firebird-dev), beside Qt's driver, on the program's own attachment.
find_path(TOVANEL_IBASE_INCLUDE ibase.h PATH_SUFFIXES firebird REQUIRED)
find_library(TOVANEL_FBCLIENT fbclient REQUIRED)
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FbFetch.h
  ${CMAKE_CURRENT_LIST_DIR}/FbFetch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeldTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/HeldTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CellValue.h
)
target_include_directories(tovanel_core PRIVATE ${TOVANEL_IBASE_INCLUDE})
target_link_libraries(tovanel_core PUBLIC ${TOVANEL_FBCLIENT})
# The client library's header defines many short macros: its unit is compiled alone.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/FbFetch.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
