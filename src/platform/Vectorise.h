#pragma once

/** Marks a function of plain loops to be compiled again for processors with AVX2 and for those with AVX-512. The
   version to run is picked when the binary is loaded, so it stays portable. Not for member functions. ThreadSanitizer
   cannot run that choice, which is made before it has started. */
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define AMBIREX_VECTORISED __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define AMBIREX_VECTORISED
#endif

/** Before a loop: promises that no pass reads what another one writes, so the compiler need not check at run time. */
#if defined(__GNUC__) && !defined(__clang__)
#define AMBIREX_INDEPENDENT_PASSES _Pragma("GCC ivdep")
#else
#define AMBIREX_INDEPENDENT_PASSES
#endif
