# Fails when a layer of src/ includes one that comes after it, or anything from outside src/.
#
#   cmake -P cmake/CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)
cmake_path(SET src NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../src)
include(${src}/Layers.cmake)

set(allowed "")
foreach(layer IN LISTS AMBIREX_LAYERS)
    list(APPEND allowed ${layer})
    list(JOIN allowed "|" pattern)

    file(GLOB_RECURSE files ${src}/${layer}/*.h ${src}/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^#include \"")
        foreach(include IN LISTS includes)
            if(NOT include MATCHES "^#include \"(${pattern})/" OR include MATCHES "\\.\\./")
                message(SEND_ERROR "${file}: ${include} is out of reach for ${layer}/")
            endif()
        endforeach()
    endforeach()
endforeach()
