#pragma once
// The one place that picks the coroutine header. g++ and newer standard libraries have
// <coroutine>; the libc++ of the web build's compiler (clang 14 with Emscripten 3.1.6)
// has only <experimental/coroutine>, whose types clang 14 accepts for C++20 coroutines.
// Code uses platform::coro::coroutine_handle and platform::coro::suspend_always.

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#else
#error "no coroutine header in this standard library"
#endif
