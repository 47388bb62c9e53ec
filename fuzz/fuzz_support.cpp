/*
 * These are helpers for the fuzz targets. There is one scratch folder per process, made on the
 * first call. InputFile enters that folder before writing, so the relative name it returns opens
 * the written bytes.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/test_env.h"

const std::string& FuzzFolder()
{
    static const std::string folder = MakeScratchDir(true);
    return folder;
}

const char* InputFile(const char* name, const uint8_t* data, size_t size)
{
    std::filesystem::current_path(FuzzFolder());
    WriteFile(name, std::string(reinterpret_cast<const char*>(data), size));
    return name;
}

void FuzzFailure(const char* file, int line, const char* condition)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}
