# Bulk runs: many rows changed in one transaction behind the progress window.
target_sources(tovanel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BulkRun.h ${CMAKE_CURRENT_LIST_DIR}/BulkRun.cpp)
