# Grid view layer, form clearing and image combo helpers.
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Grid.h
  ${CMAKE_CURRENT_LIST_DIR}/GridModel.h
  ${CMAKE_CURRENT_LIST_DIR}/GridModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridPicture.h
  ${CMAKE_CURRENT_LIST_DIR}/GridPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridGrouping.h
  ${CMAKE_CURRENT_LIST_DIR}/GridGrouping.cpp
)
target_sources(tovanel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../FormUtil.h
  ${CMAKE_CURRENT_LIST_DIR}/../FormUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../ComBoX.h
  ${CMAKE_CURRENT_LIST_DIR}/../ComBoX.cpp
)
