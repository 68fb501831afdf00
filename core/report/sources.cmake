# Report engine: templates, data sets, layout, preview, print, PDF and PNG output.
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Report.h
  ${CMAKE_CURRENT_LIST_DIR}/Report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportExpr.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportExpr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportPreview.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportPreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BytesIndex.h
  ${CMAKE_CURRENT_LIST_DIR}/LevelReport.h
  ${CMAKE_CURRENT_LIST_DIR}/LevelReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportLogo.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportLogo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypedPeriod.h
  ${CMAKE_CURRENT_LIST_DIR}/TypedPeriod.cpp
)
