# The libraries of the browser build, as the targets and variables the desktop build finds with
# pkg-config: static WebAssembly builds from Debian's source packages (scripts/web-deps, whose
# install prefix is TESSERA_WEB_DEPS). The page links them into the game instead of opening
# them by soname (engine/backends/web/LinkedLibraries.cpp), and has no libcurl: HTTP goes
# through the browser's fetch.
set(TESSERA_WEB_DEPS "" CACHE PATH "The install prefix of scripts/web-deps")
if(NOT EXISTS "${TESSERA_WEB_DEPS}/.complete")
    message(FATAL_ERROR "TESSERA_WEB_DEPS (${TESSERA_WEB_DEPS}) is not a finished build of "
                        "scripts/web-deps; build the web target with scripts/web build")
endif()
set(web_deps ${TESSERA_WEB_DEPS})

function(tessera_web_library name)
    cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
                                             INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

tessera_web_library(PkgConfig::SDL2 INCLUDE ${web_deps}/include/SDL2 ${web_deps}/include
    LIBS ${web_deps}/lib/libSDL2.a)
tessera_web_library(PkgConfig::NETTLE INCLUDE ${web_deps}/include
    LIBS ${web_deps}/lib/libnettle.a)
tessera_web_library(PkgConfig::PNG INCLUDE ${web_deps}/include
    LIBS ${web_deps}/lib/libpng16.a ${web_deps}/lib/libz.a)
tessera_web_library(nlohmann_json::nlohmann_json INCLUDE ${web_deps}/include)
tessera_web_library(CURL::libcurl)
set(SDL2_MIXER_INCLUDE_DIRS ${web_deps}/include/SDL2)
set(SDL2_TTF_INCLUDE_DIRS ${web_deps}/include/SDL2)
set(PNG_INCLUDE_DIRS ${web_deps}/include)

# The desktop's halves of the platform pairs: libcurl and opening libraries by soname.
set(TESSERA_OTHER_PLATFORM "/engine/net/Curl" "/engine/platform/SharedLibrary\\.cpp")

# C++ exceptions as WebAssembly exceptions (the game throws and catches them; Emscripten's
# default would abort at the first throw).
add_compile_options(-fwasm-exceptions)
# Its compiler warns of the pre-standard coroutine names cmake/web-include/coroutine maps to.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# Standard headers this Emscripten's C++ library lacks (cmake/web-include).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
