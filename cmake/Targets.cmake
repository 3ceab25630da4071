# The kinds of target that this project has. Each takes every source file below the folder that calls it.
#
#   DEPENDS     the targets it links
#   PRECOMPILE  core, dsp or gui: the JUCE modules that most of its files include (see Juce.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/Batches.cmake)

set(AMBIREX_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers
    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual -Wnon-virtual-dtor> -Werror)

# Marks a target as our own code, which compiles without a warning.
function(ambirex_own_code target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PRECOMPILE" "DEPENDS")
    target_compile_options(${target} PRIVATE ${AMBIREX_WARNINGS})
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
    if(arg_PRECOMPILE)
        ambirex_precompile(${target} ${arg_PRECOMPILE})
        ambirex_compile_in_batches(${target})
    endif()
endfunction()

# Lists the sources below the current folder, less those of the other system and of nested targets.
function(ambirex_list_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    foreach(list_file IN LISTS nested)
        cmake_path(GET list_file PARENT_PATH folder)
        if(folder)
            list(FILTER sources EXCLUDE REGEX "^${folder}/")
        endif()
    endforeach()

    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "^posix/")
    else()
        list(FILTER sources EXCLUDE REGEX "^win32/")
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Adds every folder below the given one that has a CMakeLists.txt.
function(ambirex_add_subfolders parent)
    file(GLOB_RECURSE list_files CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list_file IN LISTS list_files)
        cmake_path(GET list_file PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# A layer of src/: the library ambirex_<name>.
function(ambirex_add_layer name)
    ambirex_list_sources(sources)
    add_library(ambirex_${name} STATIC ${sources})
    target_include_directories(ambirex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    ambirex_own_code(ambirex_${name} ${ARGN})
endfunction()

# Code that tests, benchmarks and tools share: the library ambirex_<name>, included by the path from the project's
# root. A Main.cpp in its folder is left for the tool's program.
function(ambirex_add_support_library name)
    ambirex_list_sources(sources)
    list(REMOVE_ITEM sources Main.cpp)
    add_library(ambirex_${name} STATIC EXCLUDE_FROM_ALL ${sources})
    target_include_directories(ambirex_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    ambirex_own_code(ambirex_${name} ${ARGN})
endfunction()

# Makes the target 'stage' wait for targets whose install() rules put something into the product.
function(ambirex_ship)
    set_property(GLOBAL APPEND PROPERTY AMBIREX_SHIPPED ${ARGN})
endfunction()

# Has CTest run a test program through tools/scripts/run-test, as the program's emulator: it fails a test at any
# report of a sanitizer, and gives a second try only to a slow test, which AMBIREX_TEST_TRIES=2 marks. A program that
# runs under an emulator of its own (Wine) is left as it is.
cmake_path(SET AMBIREX_TEST_RUNNER NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../tools/scripts/run-test)
function(ambirex_use_test_runner target)
    if(NOT CMAKE_CROSSCOMPILING)
        set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${AMBIREX_TEST_RUNNER})
    endif()
endfunction()

# Puts the program that draws drawings from outside into `folder`, beside the test or benchmark program `target`, where
# the product's code in it looks for it, as it looks beside the plug-in's module or the program that it is part of. One
# link for each folder, made once, since the benchmarks share theirs and their links would race.
function(ambirex_place_drawing_worker target folder)
    if(NOT TARGET ambirex_drawing_worker)
        return()
    endif()

    string(MAKE_C_IDENTIFIER "${folder}" id)
    set(linking ambirex_drawing_worker_in_${id})
    if(NOT TARGET ${linking})
        set(link ${folder}/ambirex-drawing-worker)
        add_custom_command(OUTPUT ${link}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:ambirex_drawing_worker> ${link}
            DEPENDS ambirex_drawing_worker VERBATIM)
        add_custom_target(${linking} DEPENDS ${link})
    endif()
    add_dependencies(${target} ${linking})
endfunction()

# The program <name>_tests. With SLOW, and in any program for suites named Slow..., only ./test --all runs them.
function(ambirex_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SLOW" "" "")
    ambirex_list_sources(sources)
    add_executable(${name}_tests EXCLUDE_FROM_ALL ${sources})
    ambirex_own_code(${name}_tests ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name}_tests PRIVATE ambirex_test_main)
    ambirex_use_test_runner(${name}_tests)
    ambirex_place_drawing_worker(${name}_tests ${CMAKE_CURRENT_BINARY_DIR})

    set(discovery TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    set(slow LABELS slow TIMEOUT 900 ENVIRONMENT AMBIREX_TEST_TRIES=2)
    if(arg_SLOW)
        add_dependencies(slow_tests ${name}_tests)
        gtest_discover_tests(${name}_tests ${discovery} PROPERTIES ${slow})
    else()
        add_dependencies(tests ${name}_tests)
        gtest_discover_tests(${name}_tests ${discovery} TEST_FILTER -*Slow*.* PROPERTIES TIMEOUT 300)
        gtest_discover_tests(${name}_tests ${discovery} TEST_FILTER *Slow*.* PROPERTIES ${slow})
    endif()
endfunction()

# The program <name>_bench.
function(ambirex_add_benchmarks name)
    ambirex_list_sources(sources)
    add_executable(${name}_bench EXCLUDE_FROM_ALL ${sources})
    ambirex_own_code(${name}_bench ${ARGN})
    target_link_libraries(${name}_bench PRIVATE ambirex_test_support benchmark::benchmark_main)
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
    ambirex_place_drawing_worker(${name}_bench ${PROJECT_BINARY_DIR}/benchmarks)
    add_dependencies(benchmarks ${name}_bench)
endfunction()
