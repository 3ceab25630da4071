# Even with precompiled headers, every file that sees JUCE spends seconds instantiating its templates. So the files of
# one folder are compiled together, a few at a time; their private names must therefore differ.
#
# CMake's own unity builds would do, but they name files by absolute paths, which keeps clones from sharing the cache,
# and one new file reshuffles every batch of its target.

option(AMBIREX_BATCHES "Compile the files of a folder together" ON)

# Once the calling CMakeLists.txt has ended, and so has given single files their own options.
function(ambirex_compile_in_batches target)
    if(AMBIREX_BATCHES)
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL ambirex_write_batches ${target})")
    endif()
endfunction()

function(ambirex_write_batches target)
    set(batch_size 8)
    set(batch_folder ${CMAKE_CURRENT_BINARY_DIR}/batches)
    set(batches "")

    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "^[^/$].*\\.cpp$")
    foreach(source IN LISTS sources)
        get_source_file_property(own_options ${source} COMPILE_OPTIONS)
        get_source_file_property(stays_apart ${source} SKIP_UNITY_BUILD_INCLUSION)
        if(own_options OR stays_apart)
            continue()
        endif()

        cmake_path(GET source PARENT_PATH folder)
        string(REPLACE "/" "_" group "${target}_${folder}")
        list(LENGTH ${group}_members count)
        list(APPEND ${group}_members ${source})
        math(EXPR number "${count} / ${batch_size}")
        list(APPEND batches ${group}${number})

        file(RELATIVE_PATH path ${batch_folder} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        string(APPEND ${group}${number}_text "#include \"${path}\"\n")
        set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()

    list(REMOVE_DUPLICATES batches)
    foreach(batch IN LISTS batches)
        file(CONFIGURE OUTPUT ${batch_folder}/${batch}.cpp CONTENT "${${batch}_text}")
        target_sources(${target} PRIVATE ${batch_folder}/${batch}.cpp)
    endforeach()
endfunction()
