# The key layer: Enter chains, list keys, F1 toggles and first focus, declared per screen.
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Keys.h
  ${CMAKE_CURRENT_LIST_DIR}/Keys.cpp
)
