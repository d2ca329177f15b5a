# Fails when a file includes a header of a layer above its own. Run with
#   cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
# The layers, from the bottom: each may include its own headers and those below it.
set(layers platform core expressions interpreter screen devices pictures dialogs host runtime)

set(wrong_way "")
list(LENGTH layers layer_count)
math(EXPR last "${layer_count} - 1")
foreach(index RANGE ${last})
    list(GET layers ${index} layer)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
            list(FIND layers ${target} target_index)
            if(target_index GREATER index)
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                string(APPEND wrong_way "  ${shown}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(wrong_way)
    message(FATAL_ERROR "Includes pointing up the layers "
                        "(${layers}):\n${wrong_way}")
endif()
