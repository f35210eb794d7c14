# The web build's program and its static site (build-dir/site): the page, the program, the manifest
# and icons, the service worker and the fallback font. scripts/build-web copies the site to
# build-web/.

set_target_properties(beamup PROPERTIES OUTPUT_NAME beamup SUFFIX ".js")
target_link_options(beamup PRIVATE
  -sENVIRONMENT=web
  # WebGL 2 is OpenGL ES 3.0; nothing older will do for the renderer.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lopenal -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The page mounts the store's folder and fills it from IndexedDB before main runs.
  -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  -sEXIT_RUNTIME=0)

set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.json ${CMAKE_SOURCE_DIR}/web/icons/*.png)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE} -DPROGRAM_DIR=$<TARGET_FILE_DIR:beamup> -DPAGE_DIR=${CMAKE_SOURCE_DIR}/web
          -DFALLBACK_FONT=${BEAMUP_FALLBACK_FONT} -DFALLBACK_FONT_NAME=${BEAMUP_WEB_FALLBACK_FONT_NAME}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/AssembleWebSite.cmake
  DEPENDS beamup ${WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/cmake/AssembleWebSite.cmake
  COMMENT "Assembling the web site"
  VERBATIM)
