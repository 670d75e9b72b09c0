# `make package`: the Debian package of the installed files (cmake/install_rules.cmake), made by
# CPack's DEB generator from a build under /usr. Its dependencies are those of the program and its
# modules as dpkg-shlibdeps reads them, less SDL2, which is only recommended: without it the
# program runs in the terminal and headless (cmake/package_dependencies.cmake.in).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME molvekan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the molvekan developers")
set(CPACK_PACKAGE_CONTACT "The molvekan developers <molvekan@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for laying out an Olympic-trapezoid sailing course")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen calculator for race officers. Type the start mark's\n"
    "position, the course to mark 1 and the first leg's length: it computes\n"
    "marks 1 to 3 by mid-latitude sailing and shows them in a form beside a\n"
    "sketch of the course, in a window, in the terminal or in a web page, and\n"
    "can write them as a GPX file for a chartplotter.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
# The console font the picture is drawn with.
set(MOLVEKAN_PACKAGE_EXTRA_DEPENDS "console-data")
set(MOLVEKAN_PACKAGE_BINARIES $<TARGET_FILE:molvekan> $<TARGET_FILE:molvekan_marks_reader_module>
    $<TARGET_FILE:molvekan_png_writer_module>)
if(TARGET molvekan_window_module)
  list(APPEND MOLVEKAN_PACKAGE_BINARIES $<TARGET_FILE:molvekan_window_module>)
endif()
configure_file(cmake/package_dependencies.cmake.in ${CMAKE_BINARY_DIR}/package_dependencies.cmake.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package_dependencies.cmake
     INPUT ${CMAKE_BINARY_DIR}/package_dependencies.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_dependencies.cmake)
include(CPack)
