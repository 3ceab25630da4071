# JUCE's modules, compiled once into the library ambirex_juce.

find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

# The VST3 wrapper is compiled from a copy in the build tree that carries cmake/patches/juce_VST3_Wrapper.patch, whose
# head gives its reason; the framework's folder stays as it is. The copy's includes of the wrapper's neighbours find
# them in the framework's folder through -iquote. Made afresh at each configuration, and written only when it differs.
function(ambirex_patch_vst3_wrapper)
    find_program(patch_program patch REQUIRED)
    set(original ${JUCE_MODULES_DIR}/juce_audio_plugin_client)
    set(patched ${PROJECT_BINARY_DIR}/juce/juce_audio_plugin_client)
    set(patch_file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/patches/juce_VST3_Wrapper.patch)
    set(wrapper VST3/juce_VST3_Wrapper.cpp)
    set(unit juce_audio_plugin_client_VST3.cpp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${patch_file} ${original}/${wrapper} ${original}/${unit})

    # The framework ends its lines with CR LF, the patch with LF.
    file(READ ${original}/${wrapper} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    file(REMOVE_RECURSE ${patched}/patching)
    file(WRITE ${patched}/patching/${wrapper} "${text}")

    # Each hunk must meet its context unchanged and at its line: a framework other than the one that the patch was
    # made on stops the configuration, rather than taking the change at a place that merely looks alike.
    execute_process(COMMAND ${patch_program} --batch --forward --fuzz=0 --no-backup-if-mismatch -p1 -i ${patch_file}
        WORKING_DIRECTORY ${patched}/patching RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR output MATCHES "offset")
        message(FATAL_ERROR
            "The VST3 wrapper of JUCE ${JUCE_VERSION} does not take ${patch_file} as it stands:\n${output}")
    endif()
    file(MAKE_DIRECTORY ${patched}/VST3)
    file(COPY_FILE ${patched}/patching/${wrapper} ${patched}/${wrapper} ONLY_IF_DIFFERENT)
    file(COPY_FILE ${original}/${unit} ${patched}/${unit} ONLY_IF_DIFFERENT)

    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND sources ${original}/${unit} index)
    if(index EQUAL -1)
        message(FATAL_ERROR "JUCE ${JUCE_VERSION} does not compile its VST3 wrapper from ${original}/${unit}")
    endif()
    list(REMOVE_AT sources ${index})
    list(INSERT sources ${index} ${patched}/${unit})
    set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${sources}")
    target_compile_options(juce_audio_plugin_client_VST3 INTERFACE "SHELL:-iquote ${original}/VST3")
endfunction()
ambirex_patch_vst3_wrapper()
pkg_check_modules(juce_libraries REQUIRED IMPORTED_TARGET GLOBAL zlib libpng libjpeg)
pkg_check_modules(curl REQUIRED IMPORTED_TARGET GLOBAL libcurl)

# FFTW is linked as a private copy: its planner is global, and a host or another plug-in may be using the shared one.
find_library(fftw_library libfftw3f.a REQUIRED)
find_library(fftw_threads_library libfftw3f_threads.a REQUIRED)
add_link_options(LINKER:--exclude-libs,libfftw3f.a LINKER:--exclude-libs,libfftw3f_threads.a)

add_library(ambirex_juce STATIC)
target_link_libraries(ambirex_juce
    PRIVATE juce::juce_audio_utils juce::juce_cryptography juce::juce_dsp
    PUBLIC PkgConfig::juce_libraries ${fftw_threads_library} ${fftw_library})
target_compile_options(ambirex_juce PRIVATE -w ${AMBIREX_JUCE_OPTIONS})
target_compile_definitions(ambirex_juce
    PRIVATE
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_DSP_USE_STATIC_FFTW=1
        JUCE_MODAL_LOOPS_PERMITTED=1 # Lets a test or a file render run the message loop in slices.
        JUCE_PLUGINHOST_VST3=1       # The host of the tests.
        JUCE_STANDALONE_APPLICATION=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_WEB_BROWSER=0
    INTERFACE $<TARGET_PROPERTY:ambirex_juce,COMPILE_DEFINITIONS>)
target_include_directories(ambirex_juce SYSTEM INTERFACE $<TARGET_PROPERTY:ambirex_juce,INCLUDE_DIRECTORIES>)

# Three precompiled headers serve all targets, since each takes seconds to make and hundreds of megabytes to keep.
function(ambirex_add_precompiled_header kind)
    set(source ${PROJECT_BINARY_DIR}/precompiled/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(precompiled_${kind} OBJECT EXCLUDE_FROM_ALL ${source})
    ambirex_own_code(precompiled_${kind} DEPENDS ambirex_juce)
    target_precompile_headers(precompiled_${kind} PRIVATE <filesystem> <map> <optional> <span> <thread> <variant> ${ARGN})

    # ccache hashes this in place of the compiled header, whose bytes differ from one build to the next.
    file(CONFIGURE OUTPUT CMakeFiles/precompiled_${kind}.dir/cmake_pch.hxx.gch.sum CONTENT "${JUCE_VERSION} ${ARGN}")
endfunction()

ambirex_add_precompiled_header(core <juce_core/juce_core.h>)
ambirex_add_precompiled_header(dsp <juce_dsp/juce_dsp.h>)
ambirex_add_precompiled_header(gui <juce_dsp/juce_dsp.h> <juce_audio_processors/juce_audio_processors.h>)
target_compile_options(precompiled_dsp PRIVATE ${AMBIREX_BUSY_CODE_OPTIONS})

function(ambirex_precompile target kind)
    target_link_libraries(${target} PUBLIC ambirex_juce)
    target_precompile_headers(${target} REUSE_FROM precompiled_${kind})
    if(kind STREQUAL dsp)
        target_compile_options(${target} PRIVATE ${AMBIREX_BUSY_CODE_OPTIONS})
    endif()
endfunction()
