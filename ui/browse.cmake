# ui_browse: CDirDialog, the shell's folder browse dialog behind the "..." button.
add_library(ui_browse STATIC ${CMAKE_CURRENT_LIST_DIR}/DirDialog.cpp)
target_link_libraries(ui_browse PUBLIC platform_base platform_window shell32 ole32)
