#pragma once
// The C++20 coroutine library. The web toolchain's standard library (libc++ 13) has it only
// under <experimental/coroutine>, which its compiler (clang 14) still accepts: its names are
// brought into std there, so the routines are written once for both targets.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
