# Other people's code, all from Debian. Nothing of it is committed.

set(KELVORA_SOURCES_DIR "${PROJECT_SOURCE_DIR}/build/sources" CACHE PATH "Where source packages are unpacked")

function(kelvora_fetch_source package)
    if(NOT EXISTS "${KELVORA_SOURCES_DIR}/${package}")
        message(STATUS "Fetching the sources of ${package}")
        file(MAKE_DIRECTORY "${KELVORA_SOURCES_DIR}")
        execute_process(COMMAND "${PROJECT_SOURCE_DIR}/cmake/fetch_source.sh" ${package} "${KELVORA_SOURCES_DIR}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endfunction()

kelvora_fetch_source(pugixml)
add_library(pugixml STATIC "${KELVORA_SOURCES_DIR}/pugixml/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${KELVORA_SOURCES_DIR}/pugixml/src")

# The runtime's one source file is compiled by web_client, beside the code generated for it.
kelvora_fetch_source(gsoap)

# Headers only. /usr/include itself must stay off the path: it holds Linux's C library.
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/include/boost")
file(CREATE_LINK /usr/include/boost "${PROJECT_BINARY_DIR}/include/boost/boost" SYMBOLIC)
add_library(boost INTERFACE)
target_include_directories(boost SYSTEM INTERFACE "${PROJECT_BINARY_DIR}/include/boost")

add_library(gtest STATIC EXCLUDE_FROM_ALL /usr/src/googletest/googletest/src/gtest-all.cc)
target_include_directories(gtest SYSTEM PUBLIC /usr/src/googletest/googletest/include
                           PRIVATE /usr/src/googletest/googletest)

# Host and library hand each other std::string and free each other's objects, so they share one run time.
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll zlib1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT EXISTS "${KELVORA_BIN_DIR}/${library}")
        file(MAKE_DIRECTORY "${KELVORA_BIN_DIR}")
        execute_process(COMMAND ${CMAKE_STRIP} --strip-debug -o "${KELVORA_BIN_DIR}/${library}" "${path}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
