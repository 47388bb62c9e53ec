// The tree delivery: every file copied to the same relative path under the
// delivery folder, with a list file recording the copies, written beside its
// name and renamed into place like every file written here.
#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/delivery/delivery.h"
#include "engine/world/world.h"

namespace {
// Records a media path under its key, then delivers it.
void DeliverMedia(FILE* list, const char* directory, const char* key, const char* path)
{
    std::fprintf(list, "%s=%s\n", key, path);
    DeliverFile(list, directory, path);
}

// The base files, then every media path of the resources, recorded in list.
void WriteTree(FILE* list, const char* directory)
{
    DeliverBaseFiles(list, directory);
    std::fprintf(list, "Fichier de config :\n");
    std::fprintf(list, "\n[Ressources]\n");
    std::fprintf(list, "NbRessources=%d\n", World.ressourceCount - 1);
    for (int i = 1; i < World.ressourceCount; ++i) {
        const Ressource& r = World.ressources[i];
        switch (r.type) {
        case kResAnim: {
            int k = 0;
            for (const Image* frame = &r.frames; frame != nullptr; frame = frame->next, ++k) {
                char key[32];
                std::snprintf(key, sizeof key, "filePathAnim%d", k);
                DeliverMedia(list, directory, key, frame->path);
            }
            break;
        }
        case kResBmp:
            DeliverMedia(list, directory, "filePathBmp", r.frames.path);
            break;
        case kResWav:
            DeliverMedia(list, directory, "filePathWav", r.soundPath);
            break;
        case kResMid:
            DeliverMedia(list, directory, "filePathMid", r.soundPath);
            break;
        default:
            break;
        }
    }
}
}

int DeliverTree(const char* listPath)
{
    if (listPath == nullptr) {
        return 0;
    }
    char directory[kDeliveryPathSize];
    if (!DirOfPath(directory, listPath)) {
        return 0;
    }
    const WriteResult written = WriteThenRename(NativePath(listPath), [&directory](FILE* list) {
        WriteTree(list, directory);
        return true;
    });
    return written == WriteResult::Renamed ? 1 : 0;
}
