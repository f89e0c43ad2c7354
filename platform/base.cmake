# platform_base: strings, arrays, time.
add_library(platform_base STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AnsiCodePage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTime.cpp)
target_include_directories(platform_base PUBLIC ${PROJECT_SOURCE_DIR})
