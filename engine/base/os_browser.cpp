// The memory figures in a web browser: the program's heap, which is all the
// memory it has. Its "physical" pair is the heap's present size and what is
// left of it; the heap grows up to its maximum, which the other pairs give.
#include <emscripten/heap.h>
#include <malloc.h>

#include "engine/base/os.h"

MemoryStatus QueryMemoryStatus()
{
    MemoryStatus s = {};
    const struct mallinfo used = mallinfo();
    s.totalPhys = emscripten_get_heap_size();
    const uint64_t inUse = static_cast<uint64_t>(used.uordblks);
    s.availPhys = s.totalPhys > inUse ? s.totalPhys - inUse : 0;
    s.totalVirtual = emscripten_get_heap_max();
    s.availVirtual = s.totalVirtual > inUse ? s.totalVirtual - inUse : 0;
    s.totalPageFile = s.totalVirtual;
    s.availPageFile = s.availVirtual;
    if (s.totalPhys > 0) {
        s.load = static_cast<uint32_t>(100 - s.availPhys * 100 / s.totalPhys);
    }
    return s;
}
