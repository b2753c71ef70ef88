# Compiler settings of the browser build (emscripten 3.1.6 with its libc++ 13), set before any
# target. The compatibility headers (src/web/compat) come first on the include path: they stand
# in for <coroutine> and add the floating-point <charconv> that libc++ 13 lacks.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/src/web/compat)
# The coroutine stand-in uses the experimental header on purpose.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# Without exception support linked in, a thrown option error aborts instead of exiting 2.
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
