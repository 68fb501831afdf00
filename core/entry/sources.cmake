# Entry screens: the key of the record a screen loaded, watched against its key boxes.
target_sources(tovanel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LoadedKey.h ${CMAKE_CURRENT_LIST_DIR}/LoadedKey.cpp)
