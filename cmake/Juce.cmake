# JUCE's modules, compiled once into the library ambirex_juce.

find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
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
