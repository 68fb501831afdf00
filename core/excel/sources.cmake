# Workbook writer (libxlsxwriter), template filler and worksheet reader (libzip + pugixml,
# freexl for legacy .xls).
find_package(PkgConfig REQUIRED)
pkg_check_modules(TOVANEL_XLSX REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(TOVANEL_ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(TOVANEL_PUGI REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(TOVANEL_FREEXL REQUIRED IMPORTED_TARGET freexl)

target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Workbook.h ${CMAKE_CURRENT_LIST_DIR}/Workbook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormulaValue.h ${CMAKE_CURRENT_LIST_DIR}/FormulaValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExcelFiles.h ${CMAKE_CURRENT_LIST_DIR}/ExcelFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XlsxPackage.h ${CMAKE_CURRENT_LIST_DIR}/XlsxPackage.cpp ${CMAKE_CURRENT_LIST_DIR}/XmlUtil.h ${CMAKE_CURRENT_LIST_DIR}/XmlStream.h
  ${CMAKE_CURRENT_LIST_DIR}/SheetReader.h ${CMAKE_CURRENT_LIST_DIR}/SheetReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateFiller.h ${CMAKE_CURRENT_LIST_DIR}/TemplateFiller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthlySheet.h ${CMAKE_CURRENT_LIST_DIR}/MonthlySheet.cpp
)
# Public: benchmarks and tests compare against libxlsxwriter itself.
target_link_libraries(tovanel_core PUBLIC PkgConfig::TOVANEL_XLSX)
target_link_libraries(tovanel_core PRIVATE PkgConfig::TOVANEL_ZIP PkgConfig::TOVANEL_PUGI PkgConfig::TOVANEL_FREEXL)
