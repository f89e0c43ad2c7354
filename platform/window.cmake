# platform_window: windows, controls, dialogs with message maps, the application object,
# worker threads and message boxes.
add_library(platform_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AfxBeginThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AfxMessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CCmdTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDataExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CListCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPaintDC.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWinApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWinThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWnd.cpp)
target_link_libraries(platform_window PUBLIC platform_base comctl32)

# The program's entry point, linked only into the program: a WinMain inside the library
# would not be picked up by the linker, and the test programs bring their own main.
add_library(platform_winmain OBJECT ${CMAKE_CURRENT_LIST_DIR}/WinMain.cpp)
target_link_libraries(platform_winmain PUBLIC platform_window)
