#pragma once

/** Marks a function that only computes what the product must give, such as a direct convolution: it holds no shared
    state, so the sanitizers have nothing to find in it, and instrumented it took most of the sanitized builds' time.
    Product code never carries it.
*/
#define AMBIREX_REFERENCE_MATHS [[gnu::no_sanitize("address", "thread", "undefined")]]
