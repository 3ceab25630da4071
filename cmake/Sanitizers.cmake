# The presets asan and tsan. Their flags are chosen for the least time to compile and to run the tests, together.

set(AMBIREX_SANITIZERS "" CACHE STRING "The value of -fsanitize=, or empty for none")

if(AMBIREX_SANITIZERS)
    # Instrumented code draws false warnings, and the optimised build has heard the true ones.
    add_compile_options(-fsanitize=${AMBIREX_SANITIZERS} -fno-omit-frame-pointer -w)
    add_link_options(-fsanitize=${AMBIREX_SANITIZERS})

    # The presets hardly optimise. These options are for the targets in which the tests spend their time.
    set(AMBIREX_BUSY_CODE_OPTIONS -O1)

    # JUCE reads unaligned words and shifts negative numbers on purpose.
    set(AMBIREX_JUCE_OPTIONS ${AMBIREX_BUSY_CODE_OPTIONS} -fno-sanitize=undefined,float-cast-overflow)
endif()

# An index past the end of a container, but inside its memory, is nothing that the sanitizer could see.
if(AMBIREX_SANITIZERS MATCHES address)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
