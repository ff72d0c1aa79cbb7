# The game for the browser: tessera.js, tessera.wasm and tessera.data (the assets and the font,
# preloaded into the page's file system) in build/web/site/, with the page around them
# (web/StageSite.cmake). Linked to .js: the page is our own web/index.html.
tessera_library(tessera_web DIRS engine/backends/web LINK tessera_sdl)
target_link_libraries(tessera_web PUBLIC ${web_deps}/lib/libSDL2_ttf.a
    ${web_deps}/lib/libSDL2_mixer.a ${web_deps}/lib/libfreetype.a PkgConfig::PNG)

set(TESSERA_ICON_TOOL "" CACHE FILEPATH "A host build's tessera_icon, which draws the page's icon")
set(site ${CMAKE_BINARY_DIR}/site)
file(GLOB app_sources CONFIGURE_DEPENDS app/*.cpp)
add_executable(tessera ${app_sources})
target_link_libraries(tessera PRIVATE tessera_game tessera_web)
target_compile_definitions(tessera PRIVATE TESSERA_ASSETS_DIR="/assets" TESSERA_INSTALLED_ASSETS="")
set_target_properties(tessera PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})

set(font_folder /usr/share/fonts/truetype/dejavu)
set(page_js ${CMAKE_SOURCE_DIR}/engine/backends/web/page.js)
set(sdl_deps_js ${CMAKE_SOURCE_DIR}/engine/backends/web/sdl-deps.js)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET tessera APPEND PROPERTY LINK_DEPENDS ${page_js} ${sdl_deps_js} ${asset_files})
target_link_options(tessera PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=tessera_sdl_runtime
    "SHELL:--js-library ${sdl_deps_js}"
    -lidbfs.js
    "SHELL:--pre-js ${page_js}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font_folder}/DejaVuSans.ttf@${font_folder}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_folder}/DejaVuSans-Bold.ttf@${font_folder}/DejaVuSans-Bold.ttf")

if(NOT TESSERA_ICON_TOOL)
    message(FATAL_ERROR "TESSERA_ICON_TOOL must name a host build's tessera_icon")
endif()
# At every build, so a change of the page alone reaches the site too.
add_custom_target(tessera_site ALL
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DICON_TOOL=${TESSERA_ICON_TOOL}
            -P ${CMAKE_SOURCE_DIR}/web/StageSite.cmake
    DEPENDS tessera
    COMMENT "Putting the page around the game in ${site}" VERBATIM)

# The bare SDL2 page the first frame is measured against.
add_subdirectory(bench/web)
