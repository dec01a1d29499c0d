# kelvora_resources(TARGET)
# Compiles the folder's resources into the target: every NAME.rc, and the pictures that every NAME.py draws with
# artwork.py. A script names its pictures by the ids of NAME.h.
function(kelvora_resources target)
    file(GLOB scripts CONFIGURE_DEPENDS *.py)
    file(GLOB parts CONFIGURE_DEPENDS *.rc)
    file(GLOB headers CONFIGURE_DEPENDS *.h)
    set(artwork "${PROJECT_SOURCE_DIR}/cmake/artwork.py")
    foreach(script ${scripts})
        get_filename_component(name "${script}" NAME_WE)
        set(list "${CMAKE_CURRENT_BINARY_DIR}/${name}/pictures.rc")
        add_custom_command(OUTPUT "${list}" DEPENDS "${script}" "${artwork}" VERBATIM COMMENT "Drawing ${name}"
                           COMMAND python3 -B "${artwork}" "${script}" "${list}")
        list(APPEND parts "${list}")
    endforeach()

    # A module has one resource section, so the parts are compiled as one.
    list(TRANSFORM parts REPLACE "(.+)" "#include \"\\1\"\n" OUTPUT_VARIABLE includes)
    string(JOIN "" text "#pragma code_page(65001)\n#include <windows.h>\n#include <commctrl.h>\n"
           "LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED\n" ${includes})
    set(whole "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    file(GENERATE OUTPUT "${whole}" CONTENT "${text}")
    target_sources(${target} PRIVATE "${whole}")
    set_source_files_properties("${whole}" PROPERTIES OBJECT_DEPENDS "${parts};${headers}")
endfunction()
