include_guard()

# A program made of Main.cpp and a library, and its copy <name>.last for commands to depend on. The copy changes only
# when the program's bytes do, so that a change in a library that leaves them alone does not run the commands again.
function(ambirex_add_generator name library)
    add_executable(${name} EXCLUDE_FROM_ALL Main.cpp)
    ambirex_own_code(${name} DEPENDS ${library})
    add_custom_command(OUTPUT ${name}.last
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${name}.last
        DEPENDS ${name}
        COMMENT "Comparing ${name} with its last build"
        VERBATIM)
endfunction()

# Every kind of build waits for the generators, so their arithmetic is optimised in all of them. It shares nothing
# between threads, and would take minutes under ThreadSanitizer.
set(AMBIREX_QUICK_ARITHMETIC -O3 -fno-math-errno -fno-sanitize=thread CACHE INTERNAL "")
