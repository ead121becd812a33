# The hardening that Debian builds its packages with, on every program, module
# and library of a native build: fortified libc calls (where the code is
# optimised, as _FORTIFY_SOURCE needs), the strong stack protector, read-only
# relocations bound at start-up, and programs linked position independent
# (CMAKE_POSITION_INDEPENDENT_CODE, which links them with -pie). The sanitizer
# and fuzzing builds bring their own instrumentation and a browser build has
# no such libc or loader: they are left as they are.
if(KELVORAN_SANITIZE OR KELVORAN_FUZZ OR EMSCRIPTEN)
  return()
endif()

add_compile_options(-fstack-protector-strong "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>"
                    "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro,-z,now)
# Without this check CMake leaves -pie to the compiler's own default.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
