# One folder is one target, named after the folder and made of all the sources below it.

include(GoogleTest)

function(kelvora_folder_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Lets the target, and whatever links it, include "FOLDER/header.h". The path holds a link to that folder alone, so a
# target sees the headers of what it links and no others.
function(kelvora_publish_headers target scope)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(view "${PROJECT_BINARY_DIR}/include/${target}")
    file(MAKE_DIRECTORY "${view}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${view}/${folder}" SYMBOLIC)
    target_include_directories(${target} ${scope} "${view}")
endfunction()

# kelvora_library(NAME [DLL file-name] [EXCLUDE source...] [PUBLIC library...] [PRIVATE library...])
# A static library, or with DLL one of the platform's; that is compiled with <NAME>_EXPORTS defined.
function(kelvora_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" DLL "EXCLUDE;PUBLIC;PRIVATE")
    kelvora_folder_sources(sources)
    foreach(source ${arg_EXCLUDE})
        list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
    endforeach()
    if(arg_DLL)
        add_library(${name} SHARED ${sources})
        string(TOUPPER ${name}_EXPORTS symbol)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_DLL} PREFIX "" DEFINE_SYMBOL ${symbol}
                              RUNTIME_OUTPUT_DIRECTORY "${KELVORA_BIN_DIR}")
    else()
        add_library(${name} STATIC ${sources})
    endif()
    kelvora_publish_headers(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# kelvora_tests([TIMEOUT seconds] LINK library... [DEPENDS target...])
# The folder's tests, labelled with its name; each runs in a process of its own. Suites named *WindowTest show windows,
# and take turns on the display. TEST_DATA_DIR is the folder's data/.
function(kelvora_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" TIMEOUT "LINK;DEPENDS")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 90)
    endif()
    get_filename_component(label "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(target ${label}_tests)
    kelvora_folder_sources(sources)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE test_main test_support ${arg_LINK})
    target_compile_definitions(${target} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
    if(arg_DEPENDS)
        add_dependencies(${target} ${arg_DEPENDS})
    endif()
    set(options DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        PROPERTIES LABELS ${label} TIMEOUT ${arg_TIMEOUT})
    gtest_discover_tests(${target} TEST_FILTER "-*WindowTest.*" ${options})
    gtest_discover_tests(${target} TEST_FILTER "*WindowTest.*" ${options} RESOURCE_LOCK display)
endfunction()
