# Pivot view (model, widget, Excel export) and the printout of grids.
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PivotModel.h
  ${CMAKE_CURRENT_LIST_DIR}/PivotModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PivotView.h
  ${CMAKE_CURRENT_LIST_DIR}/PivotView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PivotExport.h
  ${CMAKE_CURRENT_LIST_DIR}/PivotExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridPrint.h
  ${CMAKE_CURRENT_LIST_DIR}/GridPrint.cpp
)
