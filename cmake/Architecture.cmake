# The processor architecture of a Windows build, decided here once for every folder whose
# build differs by it:
#   TARVELO_ARCH           i686 (the release) or x86_64
#   TARVELO_MANIFEST_ARCH  x86 or amd64, as an assembly manifest names it
#   TARVELO_IMAGE_MACHINE  IMAGE_FILE_MACHINE_I386 or IMAGE_FILE_MACHINE_AMD64
# and the i686 link's use of the whole 32-bit address space.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TARVELO_ARCH x86_64)
  set(TARVELO_MANIFEST_ARCH amd64)
  set(TARVELO_IMAGE_MACHINE IMAGE_FILE_MACHINE_AMD64)
else()
  set(TARVELO_ARCH i686)
  set(TARVELO_MANIFEST_ARCH x86)
  set(TARVELO_IMAGE_MACHINE IMAGE_FILE_MACHINE_I386)
  # The records and rows of a search of millions of files take hundreds of megabytes: a 32-bit
  # program may use 4 GB of addresses on 64-bit Windows, rather than 2, when it says it keeps
  # no address in a signed number.
  add_link_options(-Wl,--large-address-aware)
endif()
