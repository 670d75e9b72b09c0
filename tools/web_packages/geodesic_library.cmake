# GeographicLib's geodesic routines in the library's own JavaScript version (npm's
# geographiclib-geodesic, pinned with its checksum in tools/web_packages/package-lock.json; the
# page takes its geodesic's inverse and direct, not its polygons),
# installed into the web build's folder with `npm ci` and wrapped for the page: the wrapper keeps
# the library out of the page's global names and gives the page's C++ the WGS84 geodesic as
# Module.molvekanGeodesic. Sets GEODESIC_SCRIPT to the wrapped file, for --pre-js.
set(WEB_PACKAGES_DIR ${CMAKE_BINARY_DIR}/web-packages)
configure_file(${PROJECT_SOURCE_DIR}/tools/web_packages/package.json ${WEB_PACKAGES_DIR}/package.json COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/tools/web_packages/package-lock.json ${WEB_PACKAGES_DIR}/package-lock.json
               COPYONLY)
set(GEODESIC_PACKAGE ${WEB_PACKAGES_DIR}/node_modules/geographiclib-geodesic)
set(INSTALLED_LOCK ${WEB_PACKAGES_DIR}/node_modules/.molvekan-lock)
file(SHA256 ${WEB_PACKAGES_DIR}/package-lock.json WANTED_LOCK)
set(HAVE_LOCK "")
if(EXISTS ${INSTALLED_LOCK})
  file(SHA256 ${INSTALLED_LOCK} HAVE_LOCK)
endif()
if(NOT EXISTS ${GEODESIC_PACKAGE}/package.json OR NOT HAVE_LOCK STREQUAL WANTED_LOCK)
  execute_process(COMMAND npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
                  WORKING_DIRECTORY ${WEB_PACKAGES_DIR} RESULT_VARIABLE NPM_STATUS)
  if(NOT NPM_STATUS EQUAL 0)
    message(FATAL_ERROR "npm ci could not install the page's packages into ${WEB_PACKAGES_DIR}")
  endif()
  file(COPY_FILE ${WEB_PACKAGES_DIR}/package-lock.json ${INSTALLED_LOCK})
endif()

set(GEODESIC_SCRIPT ${CMAKE_BINARY_DIR}/geodesic_library.js)
# The library without the modules that the page does not use (tools/web_packages/geodesic_parts.cjs).
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
set(GEODESIC_PARTS ${WEB_PACKAGES_DIR}/geodesic_parts.js)
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${NODE_EXECUTABLE}
                        ${PROJECT_SOURCE_DIR}/tools/web_packages/geodesic_parts.cjs
                        ${GEODESIC_PACKAGE}/geographiclib-geodesic.min.js ${GEODESIC_PARTS}
                RESULT_VARIABLE GEODESIC_PARTS_STATUS)
if(NOT GEODESIC_PARTS_STATUS EQUAL 0)
  message(FATAL_ERROR "tools/web_packages/geodesic_parts.cjs could not take the page's parts of the geodesic library")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/web_packages/geodesic_parts.cjs)
file(READ ${GEODESIC_PARTS} GEODESIC_CODE)
file(READ ${GEODESIC_PACKAGE}/LICENSE.txt GEODESIC_LICENSE)
# The library's licence goes into the page with it, as a string: the page's build drops comments.
string(REPLACE "\\" "\\\\" GEODESIC_LICENSE "${GEODESIC_LICENSE}")
string(REPLACE "\"" "\\\"" GEODESIC_LICENSE "${GEODESIC_LICENSE}")
string(REPLACE "\n" "\\n" GEODESIC_LICENSE "${GEODESIC_LICENSE}")
file(WRITE ${GEODESIC_SCRIPT} "Module.molvekanGeodesicLicence = \"geographiclib-geodesic: ${GEODESIC_LICENSE}\";\n")
file(APPEND ${GEODESIC_SCRIPT} "Module.molvekanGeodesic = (function () {\n"
     "  var module = undefined, define = undefined, window = {};\n")
file(APPEND ${GEODESIC_SCRIPT} "${GEODESIC_CODE}")
file(APPEND ${GEODESIC_SCRIPT} "\n  return window.geodesic.Geodesic.WGS84;\n})();\n")
