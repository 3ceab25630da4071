#pragma once

/** Marks a function of plain loops to be compiled a second time for processors with AVX2 and FMA. The loader picks the
    version to run, so the binary stays portable. Not for member functions. ThreadSanitizer cannot run that choice,
    which is made before it has started. */
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define AMBIREX_VECTORISED __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define AMBIREX_VECTORISED
#endif
