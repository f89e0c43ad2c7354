# What makes Tarvelo.exe the same bytes from the same sources, whatever folders it is built in
# and whenever (scripts/check-reproducible.sh proves it on the release):
#   --no-insert-timestamp  the PE header's link time stays 0 instead of the moment of linking
#   -ffile-prefix-map      __FILE__ and debug information name sources relative to the checkout
# The Release configuration, the one that ships, links stripped: the static runtime would
# otherwise bring its DWARF sections along.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>)
add_link_options(-Wl,--no-insert-timestamp $<$<CONFIG:Release>:-s>)
