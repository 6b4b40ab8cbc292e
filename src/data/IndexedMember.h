#pragma once

#include <array>
#include <cstdio>

namespace data
{
// Member n of a fixed-size collection, or the spare after printing "<kind> Number Error: n" to
// standard output. A negative n is out of range as well (it is compared as unsigned).
template <typename Element, size_t size>
Element& memberOrSpare (std::array<Element, size>& members, Element& spare, int n, const char* kind)
{
    if ((unsigned int) n < size)
        return members[(size_t) n];

    std::printf ("%s Number Error: %d\n", kind, n);
    std::fflush (stdout);
    return spare;
}
} // namespace data
