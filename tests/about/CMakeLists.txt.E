# The About box, its system-menu item and the program's identity resources, under Wine.
if(WIN32)
  # The live box over the main dialog; needs an X display.
  add_executable(about_dialog_tests
    AboutBoxTest.cpp
    $<TARGET_OBJECTS:program_resources>)
  target_link_libraries(about_dialog_tests PRIVATE test_support gtest_main)
  add_test(NAME about_dialog_tests COMMAND about_dialog_tests)

  # The main dialog with the program's resources less the About item's string.
  add_library(about_resources_without_item OBJECT ${PROJECT_SOURCE_DIR}/resources/Tarvelo.rc)
  target_compile_definitions(about_resources_without_item PRIVATE TARVELO_WITHOUT_ABOUT_ITEM)
  target_include_directories(about_resources_without_item PRIVATE
    ${PROJECT_SOURCE_DIR}/resources ${PROJECT_BINARY_DIR}/resources)
  add_executable(about_without_item_tests
    WithoutAboutItemTest.cpp
    $<TARGET_OBJECTS:about_resources_without_item>)
  target_link_libraries(about_without_item_tests PRIVATE test_support gtest_main)
  add_test(NAME about_without_item_tests COMMAND about_without_item_tests)

  # The built programs read as data, this configuration's and, from the x86_64 build, the
  # i686 release beside it (scripts/build.sh puts the configurations side by side). Wine
  # sees the Unix root as drive Z:.
  set(about_programs "Z:$<TARGET_FILE:Tarvelo>")
  if(TARVELO_ARCH STREQUAL x86_64)
    cmake_path(ABSOLUTE_PATH CMAKE_BINARY_DIR NORMALIZE OUTPUT_VARIABLE build_root)
    cmake_path(GET build_root PARENT_PATH build_root)
    set(TARVELO_I686_PROGRAM "${build_root}/win32/app/Tarvelo.exe"
      CACHE FILEPATH "The i686 Tarvelo.exe whose resources the x86_64 tests read")
    list(APPEND about_programs "Z:${TARVELO_I686_PROGRAM}")
  endif()
  add_executable(about_resources_tests ProgramResourcesTest.cpp)
  target_include_directories(about_resources_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(about_resources_tests PRIVATE gtest version)
  add_dependencies(about_resources_tests Tarvelo)
  add_test(NAME about_resources_tests COMMAND about_resources_tests ${about_programs})
  set_tests_properties(about_resources_tests PROPERTIES SKIP_RETURN_CODE 77)
endif()
