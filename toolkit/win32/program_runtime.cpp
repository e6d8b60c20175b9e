// SPDX-License-Identifier: GPL-3.0-or-later
// The ends of the C++ runtime that the programs define for themselves; their tests keep
// libstdc++'s own. Nothing in the programs catches an exception, so every throw would end in
// std::terminate all the same: these end there at once, and keep the exception classes, their
// messages and the demangler that report them out of the exes, some 40 % of whose size they were.

#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace {

[[noreturn]] void End()
{
    std::abort();
}

} // namespace

// The default terminate handler, in place of libstdc++'s, which prints the exception's
// demangled type and takes the demangler and printf in with it.
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    End();
}
} // namespace __gnu_cxx

// In place of libstdc++'s, each of which builds an exception object and its message to throw.
namespace std {
void __throw_bad_alloc()
{
    End();
}
void __throw_bad_array_new_length()
{
    End();
}
void __throw_bad_function_call()
{
    End();
}
void __throw_length_error(const char*)
{
    End();
}
void __throw_logic_error(const char*)
{
    End();
}
void __throw_out_of_range_fmt(const char*, ...)
{
    End();
}
} // namespace std

// The allocation functions, in place of libstdc++'s, whose failure throws std::bad_alloc and so
// takes the whole exception machinery in; here a failure ends the program as the throw would.
void* operator new(std::size_t size)
{
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    End();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

#if __GNUC__ >= 13
// GCC 13 on leaves this one member of std::string to the library's instantiations even in C++20,
// which brings all of them in with it, some 30 KB; made here it comes alone.
template void std::string::_M_replace_cold(char*, size_type, const char*, const size_type,
                                           const size_type);
#endif
