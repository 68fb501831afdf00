# The tab page of a screen: scrolling instead of squeezing, code and date boxes at their width,
# filter rows that wrap.
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ScreenPage.h
  ${CMAKE_CURRENT_LIST_DIR}/ScreenPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlowRow.h
  ${CMAKE_CURRENT_LIST_DIR}/FlowRow.cpp
)
