// The machine's memory figures on Linux, from the kernel.
#include <sys/sysinfo.h>

#include "engine/base/os.h"

MemoryStatus QueryMemoryStatus()
{
    MemoryStatus s = {};
    struct sysinfo info;
    if (sysinfo(&info) == 0) {
        // mem_unit is the size in bytes of each figure's unit; a zero counts as 1.
        uint64_t unit = info.mem_unit != 0 ? info.mem_unit : 1;
        s.totalPhys = info.totalram * unit;
        // Buffers count as available along with free memory.
        s.availPhys = (info.freeram + info.bufferram) * unit;
        s.totalPageFile = info.totalswap * unit;
        s.availPageFile = info.freeswap * unit;
        s.totalVirtual = s.totalPhys + s.totalPageFile;
        s.availVirtual = s.availPhys + s.availPageFile;
        if (s.totalPhys > 0) {
            // Load is the share of physical memory not available: 8 GiB total with 2 GiB available
            // gives 100 - 25 = 75.
            s.load = static_cast<uint32_t>(100 - s.availPhys * 100 / s.totalPhys);
        }
    }
    return s;
}
