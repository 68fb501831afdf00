# Network layer: SMTP client (libcurl).
find_package(CURL REQUIRED)
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SmtpClient.h ${CMAKE_CURRENT_LIST_DIR}/SmtpClient.cpp
)
target_link_libraries(tovanel_core PRIVATE CURL::libcurl)
# Loopback HTTP server for pages served to the desktop's browser (postcode search).
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoopbackHttp.h ${CMAKE_CURRENT_LIST_DIR}/LoopbackHttp.cpp
)
# The checks of downloaded files (address, Ed25519 signature, SHA-256, safe names) and the
# bounded download every fetch goes through; libcrypto
# comes with the core.
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DownloadCheck.h ${CMAKE_CURRENT_LIST_DIR}/DownloadCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadLimits.h
  ${CMAKE_CURRENT_LIST_DIR}/BoundedDownload.h ${CMAKE_CURRENT_LIST_DIR}/BoundedDownload.cpp
)
