# The game for the browser: tessera.js, tessera.wasm and tessera.data (the assets and the font,
# preloaded into the page's file system) in build/web/site/, with the page around them
# (web/StageSite.cmake). Linked to .js: the page is our own web/index.html.
tessera_library(tessera_web DIRS engine/backends/web LINK tessera_sdl)

# The build is for size (-Os), which in this Emscripten also stops inlining: the painters and the
# synthesiser ran several times slower than at -O3 and drew the first screens' pictures in
# frames of their own. They and the frame's drawing are built for speed, the rest stays small.
file(GLOB speed_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/art/*.cpp
    ${CMAKE_SOURCE_DIR}/scenes/sound/*.cpp ${CMAKE_SOURCE_DIR}/engine/backends/sdl/*.cpp)
set_source_files_properties(${speed_sources} PROPERTIES COMPILE_OPTIONS "-O3;-sINLINING_LIMIT=0")
target_link_libraries(tessera_web PUBLIC ${web_deps}/lib/libSDL2_ttf.a
    ${web_deps}/lib/libSDL2_mixer.a ${web_deps}/lib/libfreetype.a PkgConfig::PNG)

set(TESSERA_ICON_TOOL "" CACHE FILEPATH "A host build's tessera_icon, which draws the page's icon")
set(site ${CMAKE_BINARY_DIR}/site)
file(GLOB app_sources CONFIGURE_DEPENDS app/*.cpp)
add_executable(tessera ${app_sources})
target_link_libraries(tessera PRIVATE tessera_game tessera_web)
target_compile_definitions(tessera PRIVATE TESSERA_ASSETS_DIR="/assets" TESSERA_INSTALLED_ASSETS="")
set_target_properties(tessera PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})

# The fonts the page ships: DejaVu Sans and its bold, cut down (fontTools, Debian's
# python3-fonttools) to the scripts and symbols a player's texts and names are likely to use
# (Latin, Greek, Cyrillic, punctuation, currency, arrows, maths, geometric shapes), which halves
# the download. Outlines, hinting and kerning of the glyphs kept are the desktop's.
set(font_folder /usr/share/fonts/truetype/dejavu)
set(font_ranges "U+0000-036F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,\
U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+FB00-FB06,U+FFFD")
set(page_fonts "")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
foreach(face DejaVuSans DejaVuSans-Bold)
    set(cut ${CMAKE_BINARY_DIR}/fonts/${face}.ttf)
    add_custom_command(OUTPUT ${cut}
        COMMAND /usr/bin/python3 -m fontTools.subset ${font_folder}/${face}.ttf
                --unicodes=${font_ranges} --layout-features=* --legacy-kern
                --drop-tables+=MATH,FFTM --notdef-glyph --notdef-outline --recommended-glyphs
                --name-IDs=* --name-languages=* --output-file=${cut}
        DEPENDS ${font_folder}/${face}.ttf
        COMMENT "Cutting ${face} down for the page" VERBATIM)
    list(APPEND page_fonts ${cut})
endforeach()
add_custom_target(tessera_page_fonts DEPENDS ${page_fonts})
add_dependencies(tessera tessera_page_fonts)
set(page_js ${CMAKE_SOURCE_DIR}/engine/backends/web/page.js)
set(sdl_deps_js ${CMAKE_SOURCE_DIR}/engine/backends/web/sdl-deps.js)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET tessera APPEND PROPERTY LINK_DEPENDS ${page_js} ${sdl_deps_js} ${asset_files}
                                                  ${page_fonts})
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
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${font_folder}/DejaVuSans.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${font_folder}/DejaVuSans-Bold.ttf")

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
