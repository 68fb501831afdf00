# Entry screens: the key of the record a screen loaded, watched against its key boxes; the
# date box with its calendar, what a field does when entered, and the readers of typed dates and amounts; the limits and reading of year and
# month boxes.
target_sources(tovanel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LoadedKey.h ${CMAKE_CURRENT_LIST_DIR}/LoadedKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypedDate.h ${CMAKE_CURRENT_LIST_DIR}/TypedDate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypedAmount.h ${CMAKE_CURRENT_LIST_DIR}/TypedAmount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateBox.h ${CMAKE_CURRENT_LIST_DIR}/DateBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Entered.h ${CMAKE_CURRENT_LIST_DIR}/Entered.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PeriodBoxes.h ${CMAKE_CURRENT_LIST_DIR}/PeriodBoxes.cpp)
