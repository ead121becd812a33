# Installation and packaging: `cmake --install build --prefix P` lays out
#   P/bin/kelvoran
#   P/bin/kelvoran-design                    (the batch command)
#   P/<libdir>/kelvoran/kelvoran-window.so   (the window device, on SDL2)
#   P/<libdir>/kelvoran/kelvoran-png.so      (its kitty and iTerm2 pictures, on libpng)
#   P/share/kelvoran/drive-c/KELVORAN/{1,5,10}RESARY.DAT   (the bundled drive C:)
#   P/share/kelvoran/parts/{NE531N,OP-42FZ}.json          (the built-in parts as part files)
#   P/share/man/man1/kelvoran.1.gz, kelvoran-design.1.gz
#   P/share/applications/kelvoran.desktop
#   P/share/icons/hicolor/scalable/apps/kelvoran.svg
#   P/share/doc/kelvoran/copyright
# and `cpack -G DEB` in the build folder makes a Debian package of the same
# tree under /usr, with the Debian changelog beside the copyright file and
# lintian's overrides (cmake/DebianFiles.cmake.in). The program finds its drive C: as ../share/kelvoran/drive-c
# and its modules as ../<libdir>/kelvoran from its own folder, so the tree
# works wherever the prefix is.

set(KELVORAN_DRIVE_C_DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvoran/drive-c)
file(RELATIVE_PATH drive_from_bin /${CMAKE_INSTALL_BINDIR} /${KELVORAN_DRIVE_C_DESTINATION})
if(NOT drive_from_bin STREQUAL "../share/kelvoran/drive-c")
  message(WARNING "kelvoran looks for its drive C: at <bin>/../share/kelvoran/drive-c; with "
                  "CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and "
                  "CMAKE_INSTALL_DATADIR=${CMAKE_INSTALL_DATADIR} the installed program will "
                  "need KELVORAN_DRIVE_C.")
endif()

set(KELVORAN_MODULES kelvoran_window_module kelvoran_png_module)
install(TARGETS kelvoran RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${KELVORAN_MODULES} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kelvoran)
install(DIRECTORY ${KELVORAN_BUNDLED_DRIVE_C}/ DESTINATION ${KELVORAN_DRIVE_C_DESTINATION})

# The manual page, with the version and date filled in, compressed as Debian
# wants it (gzip -n keeps the archive free of a time stamp).
string(TIMESTAMP KELVORAN_MAN_DATE "%Y-%m-%d" UTC)
configure_file(${PROJECT_SOURCE_DIR}/man/kelvoran.1 ${CMAKE_BINARY_DIR}/man/kelvoran.1 @ONLY)
find_program(KELVORAN_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/man/kelvoran.1.gz
  COMMAND sh -c "${KELVORAN_GZIP} -9 -n -c kelvoran.1 > kelvoran.1.gz"
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/man
  DEPENDS ${CMAKE_BINARY_DIR}/man/kelvoran.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(kelvoran_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/man/kelvoran.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/kelvoran.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The batch command beside the program, and its manual page made the same way.
install(TARGETS kelvoran-design RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(${PROJECT_SOURCE_DIR}/man/kelvoran-design.1 ${CMAKE_BINARY_DIR}/man/kelvoran-design.1
               @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/man/kelvoran-design.1.gz
  COMMAND sh -c "${KELVORAN_GZIP} -9 -n -c kelvoran-design.1 > kelvoran-design.1.gz"
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/man
  DEPENDS ${CMAKE_BINARY_DIR}/man/kelvoran-design.1
  COMMENT "Compressing the batch command's manual page"
  VERBATIM)
add_custom_target(kelvoran_design_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/man/kelvoran-design.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/kelvoran-design.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/desktop/kelvoran.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/kelvoran.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A stripped install (`cmake --install --strip`, and cpack) drops the
# compiler's .comment notes from the programs and modules too, as Debian's
# own stripping does.
set(KELVORAN_STRIPPED_FILES
    ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:kelvoran>
    ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:kelvoran-design>)
foreach(module IN LISTS KELVORAN_MODULES)
  list(APPEND KELVORAN_STRIPPED_FILES ${CMAKE_INSTALL_LIBDIR}/kelvoran/$<TARGET_FILE_NAME:${module}>)
endforeach()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file ${KELVORAN_STRIPPED_FILES})
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The package's copyright file (Debian's machine-readable format), made from
# the repository's LICENSE when it has one, else saying that it has none.
set(copyright ${CMAKE_BINARY_DIR}/doc/copyright)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  set(KELVORAN_HAS_LICENSE TRUE)
  set(license ${PROJECT_SOURCE_DIR}/LICENSE)
else()
  set(KELVORAN_HAS_LICENSE FALSE)
  set(license "")
endif()
add_custom_command(
  OUTPUT ${copyright}
  COMMAND ${CMAKE_COMMAND} -DLICENSE=${license} -DOUTPUT=${copyright}
          -P ${PROJECT_SOURCE_DIR}/cmake/MakeCopyright.cmake
  DEPENDS ${license} ${PROJECT_SOURCE_DIR}/cmake/MakeCopyright.cmake
  COMMENT "Making the copyright file")
add_custom_target(kelvoran_copyright ALL DEPENDS ${copyright})
install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its maintainer is the setting KELVORAN_MAINTAINER when
# cpack runs (cmake/PackageChecks.cmake.in refuses a package without one).
set(CPACK_PACKAGE_NAME kelvoran)
set(CPACK_PACKAGE_VENDOR "kelvoran developers")
configure_file(${PROJECT_SOURCE_DIR}/cmake/PackageChecks.cmake.in
               ${CMAKE_BINARY_DIR}/PackageChecks.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageChecks.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/DebianFiles.cmake.in
               ${CMAKE_BINARY_DIR}/DebianFiles.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/DebianFiles.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Schmitt trigger design calculator for op-amp circuits")
# The summary is the Description's first line; this text follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kelvoran designs an inverting or a noninverting Schmitt trigger around an
operational amplifier on a dual supply rail. From the frequency, the input
signal, the supply rail, the trigger point and the resistor tolerance it picks
the op-amp, sizes the feedback resistors and snaps them to the nearest
standard value of the tolerance series, limits the output swing to what the
op-amp delivers at that frequency and draws the schematic with its values.
.
It is keyboard-driven and runs in a terminal (also over SSH) or in a window
of its own.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_INSTALL_DIRECTORY kelvoran)
# Depends comes from the libraries the programs and the modules link (SDL2
# only the modules, libpng only kelvoran-design and a module), through
# dpkg-shlibdeps when it is there; otherwise from the list of those libraries
# on Debian 12.
find_program(KELVORAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KELVORAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libpng16-16 (>= 1.6.2), libsdl2-2.0-0 (>= 2.0.18), libstdc++6 (>= 11), libtinfo6 (>= 6)")
endif()
# kelvoran-design --simulate runs the ngspice command; nothing else needs it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ngspice")
include(CPack)

# The tests of the installed tree and of the package, run by ctest.
if(KELVORAN_TESTS AND NOT KELVORAN_FUZZ)
  add_executable(kelvoran_pty_drive ${PROJECT_SOURCE_DIR}/tests/install/ptyDrive.cpp)
  target_link_libraries(kelvoran_pty_drive PRIVATE kelvoran_vterm_session)

  add_test(NAME Install.prefix
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_COMMAND}
                   ${CMAKE_BINARY_DIR} $<TARGET_FILE:kelvoran_pty_drive> ${CMAKE_INSTALL_LIBDIR})
  # The sanitizer build's package is made of instrumented, unhardened
  # binaries: its check leaves the hardening out.
  if(KELVORAN_SANITIZE)
    set(hardened no)
  else()
    set(hardened yes)
  endif()
  add_test(NAME Install.debianPackage
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_deb.sh ${CMAKE_CPACK_COMMAND}
                   ${CMAKE_BINARY_DIR} $<TARGET_FILE:kelvoran_pty_drive> ${CMAKE_INSTALL_LIBDIR}
                   ${PROJECT_SOURCE_DIR} ${hardened})
  add_test(NAME Install.copyrightFileFromLicense
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_copyright.sh ${CMAKE_COMMAND}
                   ${PROJECT_SOURCE_DIR}/cmake/MakeCopyright.cmake)
  add_test(NAME Install.runBuildsOnlyTheProgram
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_run.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(Install.prefix Install.debianPackage PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()

# The built-in parts in the part file's format, for users to start their own
# from (tests/batch holds them against the profiles they come from).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/share/kelvoran/parts/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvoran/parts)
