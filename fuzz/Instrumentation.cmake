# Included by the top-level CMakeLists.txt, before any library, when VELMORA_FUZZ is on. Every library
# gets libFuzzer's coverage instrumentation and the address and undefined-behaviour sanitizers; only
# the fuzz targets link libFuzzer itself (velmora_add_fuzzer in fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VELMORA_FUZZ needs clang++ (libFuzzer); configure with the fuzz preset")
endif()
if(VELMORA_SANITIZE)
  message(FATAL_ERROR "VELMORA_FUZZ brings its own sanitizers; leave VELMORA_SANITIZE off")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
