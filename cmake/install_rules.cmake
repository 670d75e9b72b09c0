# What `cmake --install` puts in place under the prefix: the program and its modules, the window,
# the marks file reader and the PNG writer (found by the program in lib/molvekan/ beside its bin/,
# so both keep these fixed folders), the manual page, the desktop entry and its icons, the web page
# when it has been built, the README and the licence.
set(MOLVEKAN_DOC_DIR share/doc/molvekan)

install(TARGETS molvekan RUNTIME DESTINATION bin)
install(TARGETS molvekan_marks_reader_module molvekan_png_writer_module LIBRARY DESTINATION lib/molvekan)
if(TARGET molvekan_window_module)
  install(TARGETS molvekan_window_module LIBRARY DESTINATION lib/molvekan)
endif()

# The manual page, compressed as man finds it.
set(MOLVEKAN_MANUAL ${CMAKE_BINARY_DIR}/molvekan.1.gz)
add_custom_command(OUTPUT ${MOLVEKAN_MANUAL}
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/molvekan.1 > ${MOLVEKAN_MANUAL}
                   DEPENDS ${PROJECT_SOURCE_DIR}/docs/molvekan.1 VERBATIM)
add_custom_target(molvekan_manual ALL DEPENDS ${MOLVEKAN_MANUAL})
add_dependencies(molvekan molvekan_manual)
install(FILES ${MOLVEKAN_MANUAL} DESTINATION share/man/man1)

install(FILES data/molvekan.desktop DESTINATION share/applications)
install(FILES data/icons/molvekan.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 192 256 512)
  install(FILES data/icons/molvekan-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME molvekan.png)
endforeach()

# The web page of `make web`, where it has been built (`make install` builds it first).
install(FILES ${MOLVEKAN_WEB_BUILD_DIR}/molvekan.html DESTINATION share/molvekan OPTIONAL)

# The copyright file that Debian systems look for, in their machine-readable form
# (data/copyright.in): molvekan's licence from LICENSE, and the parts the page carries with theirs,
# the geodesic package at the version the page's build pins.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE MOLVEKAN_LICENSE_TEXT)
string(REGEX REPLACE "^MIT License\n\n([^\n]*)\n\n" "" MOLVEKAN_LICENSE_TERMS "${MOLVEKAN_LICENSE_TEXT}")
string(REGEX REPLACE "\n+$" "" MOLVEKAN_LICENSE_TERMS "${MOLVEKAN_LICENSE_TERMS}")
string(REGEX REPLACE "\n\n" "\n.\n" MOLVEKAN_LICENSE_TERMS "${MOLVEKAN_LICENSE_TERMS}")
string(REGEX REPLACE "\n" "\n " MOLVEKAN_LICENSE_TERMS "${MOLVEKAN_LICENSE_TERMS}")
file(READ ${PROJECT_SOURCE_DIR}/tools/web_packages/package.json MOLVEKAN_WEB_PACKAGES)
string(JSON GEODESIC_VERSION GET "${MOLVEKAN_WEB_PACKAGES}" dependencies geographiclib-geodesic)
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
                                                                ${PROJECT_SOURCE_DIR}/tools/web_packages/package.json)
install(FILES README.md ${CMAKE_BINARY_DIR}/copyright DESTINATION ${MOLVEKAN_DOC_DIR})

# The changelog, whose newest entry must be this version's.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/changelog MOLVEKAN_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT MOLVEKAN_CHANGELOG_TOP MATCHES "^molvekan \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()
set(MOLVEKAN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${MOLVEKAN_CHANGELOG}
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/data/changelog > ${MOLVEKAN_CHANGELOG}
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog VERBATIM)
add_custom_target(molvekan_changelog ALL DEPENDS ${MOLVEKAN_CHANGELOG})
add_dependencies(molvekan molvekan_changelog)
install(FILES ${MOLVEKAN_CHANGELOG} DESTINATION ${MOLVEKAN_DOC_DIR})
