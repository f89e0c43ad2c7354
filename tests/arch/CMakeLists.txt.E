# Faults that only one of the two Windows builds can have: pointer and size truncation,
# file sizes above 4 GiB, structure layouts, thread and dialog procedure conventions.
# Built and run in both Windows configurations; the i686 run goes through qemu-i386
# (scripts/i386-emulation.sh), which these programs also prove works.
if(NOT WIN32)
  return()
endif()
enable_language(RC)

add_executable(arch_test ArchitectureTest.cpp LargeFileTest.cpp ThreadProcedureTest.cpp)
target_compile_definitions(arch_test PRIVATE TARVELO_IMAGE_MACHINE=${TARVELO_IMAGE_MACHINE})
target_include_directories(arch_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(arch_test PRIVATE gtest_main)
add_test(NAME arch_test COMMAND arch_test)

add_executable(arch_dialog_test DialogProcedureTest.cpp arch_dialog.rc)
target_include_directories(arch_dialog_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(arch_dialog_test PRIVATE gtest_main)
add_test(NAME arch_dialog_test COMMAND arch_dialog_test)
