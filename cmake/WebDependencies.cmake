# The web build's libraries. Bullet, SQLite and SDL2 are compiled for WebAssembly from their Debian
# source packages by scripts/build-web, each into a folder of its own in the user's cache; that script
# passes the folders here. The header-only libraries (glm, nlohmann-json, tweeny, stb) are Debian's
# own headers, reached through a folder of links that holds them alone, so no other header of the
# desktop's /usr/include can stand in for one of Emscripten's.

foreach(dep BULLET SQLITE SDL2)
  if(NOT BEAMUP_WEB_${dep} OR NOT EXISTS "${BEAMUP_WEB_${dep}}/lib")
    message(FATAL_ERROR "BEAMUP_WEB_${dep} must name the web build of that library (scripts/build-web sets it)")
  endif()
endforeach()

add_library(web::bullet INTERFACE IMPORTED)
target_include_directories(web::bullet INTERFACE ${BEAMUP_WEB_BULLET}/include/bullet)
target_link_libraries(web::bullet INTERFACE
  ${BEAMUP_WEB_BULLET}/lib/libBulletDynamics.a ${BEAMUP_WEB_BULLET}/lib/libBulletCollision.a ${BEAMUP_WEB_BULLET}/lib/libLinearMath.a)

add_library(web::sqlite3 INTERFACE IMPORTED)
target_include_directories(web::sqlite3 INTERFACE ${BEAMUP_WEB_SQLITE}/include)
target_link_libraries(web::sqlite3 INTERFACE ${BEAMUP_WEB_SQLITE}/lib/libsqlite3.a)

add_library(web::sdl2 INTERFACE IMPORTED)
target_include_directories(web::sdl2 INTERFACE ${BEAMUP_WEB_SDL2}/include/SDL2)
target_link_libraries(web::sdl2 INTERFACE ${BEAMUP_WEB_SDL2}/lib/libSDL2.a)

set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir glm nlohmann tweeny stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  if(NOT EXISTS ${WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(web::headers INTERFACE IMPORTED)
target_include_directories(web::headers INTERFACE ${WEB_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${WEB_HEADERS})

# Emscripten's libc++ (clang 14) has its coroutines and floating-point to_chars missing from the
# standard headers; web/include fills them in for the web build alone.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
# clang 14 lowers coroutines to tail calls, which WebAssembly has only with this feature.
add_compile_options(-mtail-call)

# The desktop backends the browser replaces with the files in the web/ folders beside them: the
# desktop's curl transfers and probe, its FFmpeg player and test-clip maker, its main loop, its
# store sync, its browser and share hand-offs.
set(BEAMUP_DESKTOP_ONLY_SOURCES
  "net/WebRequest.cpp|net/NetContext.cpp|net/NetworkProbe.cpp|video/VideoPlayer.cpp|video/VideoPattern.cpp|video/FfmpegLibrary.cpp|app/AppHost.cpp|store/StoreSync.cpp|text/FontFile.cpp")
# Routines and network answers throw and catch (a malformed answer must not end the game): the
# browser's own WebAssembly exceptions.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -mtail-call)
