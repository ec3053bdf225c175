// The bytes the test program holds on the heap: what a window keeps per row is the growth of this
// count over a run, divided by the rows.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();   // the sanitizer runtime's count
#else
#include <malloc.h>
#endif

namespace prueba {

// The sanitizer's count in its build, the C library's in the others.
inline size_t bytes_en_uso()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

} // namespace prueba
