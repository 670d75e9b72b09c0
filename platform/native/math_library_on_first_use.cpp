// The C library's mathematical functions (libm) that the program calls, loaded at the first call
// of any of them. The program's start, up to its first prompt, computes nothing with them, and
// mapping libm costs a third of a megabyte of memory in every run: so the program is linked
// without it, and each function here hands its call on to libm's own, found once. The results
// are libm's to the last bit. Only the program is built with this file; the tests and the
// modules link libm as usual.
//
// The functions are those whose calls the program holds, its own and GeographicLib's (which calls
// them for every floating-point type it is built for), frexpf and ldexpf among them, which the
// link would otherwise take from libm although the C library has them too. A call of one not
// named here would bring libm back into the start, which the start-up tests see. Each one is
// defined with the signature the C library declares; a module that calls one, bound to the
// program's, ends in libm's all the same.
#include <dlfcn.h>
#include <gnu/lib-names.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The loaded libm; a process that cannot load it cannot compute, and ends.
void* mathLibrary() {
    static void* const library = [] {
        void* handle = ::dlopen(LIBM_SO, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            std::fprintf(stderr, "molvekan: cannot load the mathematics library %s: %s\n", LIBM_SO, ::dlerror());
            std::abort();
        }
        return handle;
    }();
    return library;
}

template <typename Signature>
Signature* fromMathLibrary(const char* name) {
    void* function = ::dlsym(mathLibrary(), name);
    if (function == nullptr) {
        std::fprintf(stderr, "molvekan: the mathematics library %s has no %s\n", LIBM_SO, name);
        std::abort();
    }
    return reinterpret_cast<Signature*>(function);
}

}  // namespace

// The function `name` of that result and those parameters, handing its arguments on.
#define MOLVEKAN_FROM_LIBM(result, name, parameters, arguments)                  \
    extern "C" result name parameters noexcept {                                 \
        static auto* const function = fromMathLibrary<result parameters>(#name); \
        return function arguments;                                               \
    }
// One function in its double, float and long double forms (sin, sinf, sinl).
#define MOLVEKAN_UNARY_FROM_LIBM(name)                 \
    MOLVEKAN_FROM_LIBM(double, name, (double x), (x))  \
    MOLVEKAN_FROM_LIBM(float, name##f, (float x), (x)) \
    MOLVEKAN_FROM_LIBM(long double, name##l, (long double x), (x))
#define MOLVEKAN_BINARY_FROM_LIBM(name)                            \
    MOLVEKAN_FROM_LIBM(double, name, (double x, double y), (x, y)) \
    MOLVEKAN_FROM_LIBM(float, name##f, (float x, float y), (x, y)) \
    MOLVEKAN_FROM_LIBM(long double, name##l, (long double x, long double y), (x, y))

MOLVEKAN_UNARY_FROM_LIBM(atan)
MOLVEKAN_UNARY_FROM_LIBM(atanh)
MOLVEKAN_UNARY_FROM_LIBM(cos)
MOLVEKAN_UNARY_FROM_LIBM(exp)
MOLVEKAN_UNARY_FROM_LIBM(sin)
MOLVEKAN_UNARY_FROM_LIBM(sinh)
MOLVEKAN_FROM_LIBM(double, cbrt, (double x), (x))
MOLVEKAN_FROM_LIBM(double, ceil, (double x), (x))
MOLVEKAN_FROM_LIBM(double, round, (double x), (x))
MOLVEKAN_FROM_LIBM(double, sqrt, (double x), (x))
MOLVEKAN_FROM_LIBM(double, tan, (double x), (x))
MOLVEKAN_FROM_LIBM(long, lround, (double x), (x))
MOLVEKAN_FROM_LIBM(long long, llround, (double x), (x))

MOLVEKAN_BINARY_FROM_LIBM(atan2)
MOLVEKAN_BINARY_FROM_LIBM(fmax)
MOLVEKAN_BINARY_FROM_LIBM(hypot)
MOLVEKAN_BINARY_FROM_LIBM(remainder)
MOLVEKAN_FROM_LIBM(double, fmin, (double x, double y), (x, y))
MOLVEKAN_FROM_LIBM(double, fmod, (double x, double y), (x, y))

MOLVEKAN_FROM_LIBM(float, frexpf, (float x, int* exponent), (x, exponent))
MOLVEKAN_FROM_LIBM(float, ldexpf, (float x, int exponent), (x, exponent))
MOLVEKAN_FROM_LIBM(double, remquo, (double x, double y, int* quotient), (x, y, quotient))
MOLVEKAN_FROM_LIBM(float, remquof, (float x, float y, int* quotient), (x, y, quotient))
MOLVEKAN_FROM_LIBM(long double, remquol, (long double x, long double y, int* quotient), (x, y, quotient))
MOLVEKAN_FROM_LIBM(void, sincos, (double x, double* sine, double* cosine), (x, sine, cosine))
MOLVEKAN_FROM_LIBM(void, sincosf, (float x, float* sine, float* cosine), (x, sine, cosine))
MOLVEKAN_FROM_LIBM(void, sincosl, (long double x, long double* sine, long double* cosine), (x, sine, cosine))
