# The processor architecture of a Windows build, decided here once for every folder whose
# build differs by it:
#   TARVELO_ARCH           i686 (the release) or x86_64
#   TARVELO_MANIFEST_ARCH  x86 or amd64, as an assembly manifest names it
#   TARVELO_IMAGE_MACHINE  IMAGE_FILE_MACHINE_I386 or IMAGE_FILE_MACHINE_AMD64
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TARVELO_ARCH x86_64)
  set(TARVELO_MANIFEST_ARCH amd64)
  set(TARVELO_IMAGE_MACHINE IMAGE_FILE_MACHINE_AMD64)
else()
  set(TARVELO_ARCH i686)
  set(TARVELO_MANIFEST_ARCH x86)
  set(TARVELO_IMAGE_MACHINE IMAGE_FILE_MACHINE_I386)
endif()
