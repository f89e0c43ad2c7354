# End to end: the real Tarvelo.exe on the (virtual) display, driven by mouse and keyboard
# input from a second program.
if(WIN32)
  add_executable(e2e_driver E2eDriver.cpp)
  target_link_libraries(e2e_driver PRIVATE test_support)
  # The program must be built before its driver runs.
  add_dependencies(e2e_driver Tarvelo)
  # The i686 build runs here only under qemu-i386, where another process's memory cannot be
  # read: its driver checks the number of rows, and the dialog tests check their texts.
  if(TARVELO_ARCH STREQUAL i686)
    set(row_check --row-count-only)
  endif()
  add_test(NAME e2e_search_replace COMMAND e2e_driver $<TARGET_FILE:Tarvelo> ${row_check})
endif()
