# The shipped code built hardened as a Debian maintainer's is (dpkg-buildflags
# with hardening=+all): the package is made from this build and lintian checks
# its binaries. The top CMakeLists.txt includes this for the shipped folders only. A strong stack protector; relocations made read-only and every
# symbol bound at start (relro, now); the C library's fortified calls, which
# need optimisation: every build type but Debug has it (the CI build at -O1),
# and the sanitizer build leaves those checks to the sanitizers.
add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)
if(NOT ZOR_SANITIZE)
  # Undefined first: a compiler that defines it itself would warn of the redefinition.
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>
                      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()
