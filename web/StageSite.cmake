# Puts the page around the linked game: copies the page, the manifest and the service worker
# from web/ into the site folder, draws the icon, and stamps the service worker with a hash of
# everything else in the site, so that each build that changes a file is a new offline version.
# cmake -DSITE=<site folder> -DICON_TOOL=<host tessera_icon> -P web/StageSite.cmake
foreach(required SITE ICON_TOOL)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "StageSite.cmake needs -D${required}=...")
    endif()
endforeach()
set(web ${CMAKE_CURRENT_LIST_DIR})

file(COPY ${web}/index.html ${web}/manifest.json DESTINATION ${SITE})
execute_process(COMMAND ${ICON_TOOL} ${SITE}/icon.png RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ICON_TOOL} could not draw ${SITE}/icon.png (status ${result})")
endif()

set(hashes "")
foreach(name index.html manifest.json icon.png tessera.js tessera.wasm tessera.data)
    if(EXISTS ${SITE}/${name})
        file(SHA256 ${SITE}/${name} hash)
        string(APPEND hashes "${name} ${hash}\n")
    endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${web}/sw.js ${SITE}/sw.js @ONLY)
