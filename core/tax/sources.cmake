# The tax-invoice register METAXT and the invoice stamps on the records it covers.
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TaxRegister.h ${CMAKE_CURRENT_LIST_DIR}/TaxRegister.cpp
)
