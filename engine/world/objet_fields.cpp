/*
 * Builds kObjetFields, one row per Objet member with its offset and size, from the field list. It
 * also derives the configuration's read and write orders and each row's source row. Each result is
 * computed on first call into a function-local static and kept for the program's life.
 * ObjetFieldSource calls ObjetFieldsRead, so it sees the read order.
 */
#include "engine/world/objet_fields.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/world/objet.h"

const ObjetField kObjetFields[kObjetFieldCount] = {
#define VORLANE_OBJET_ROW(type, member, kind, key, read, write, byDefault, range)           \
    {#member, offsetof(Objet, member), sizeof(Objet::member), FieldKind::kind, key, read, \
     write, byDefault, range},
    VORLANE_OBJET_FIELDS(VORLANE_OBJET_ROW)
#undef VORLANE_OBJET_ROW
};

namespace {
// The rows with a place of the given kind (read or write), in place order.
struct PlacedFields {
    const ObjetField* rows[kObjetFieldCount];
    int count = 0;

    // Rows whose place is 0 are left out, and sorting by place puts place 1 first. For example,
    // the read order starts with Name (1) and puts ptCoord (7) before ptSize (8).
    explicit PlacedFields(int ObjetField::*place)
    {
        for (const ObjetField& f : kObjetFields) {
            if (f.*place != 0) {
                rows[count++] = &f;
            }
        }
        std::sort(rows, rows + count,
                  [place](const ObjetField* a, const ObjetField* b) { return a->*place < b->*place; });
    }
};
}

const ObjetField* const* ObjetFieldsRead(int* count)
{
    static const PlacedFields read(&ObjetField::read);
    *count = read.count;
    return read.rows;
}

const ObjetField* const* ObjetFieldsWritten(int* count)
{
    static const PlacedFields written(&ObjetField::write);
    *count = written.count;
    return written.rows;
}

const ObjetField* ObjetFieldSource(const ObjetField& f)
{
    // Found once for every row.
    static const auto sources = [] {
        std::array<const ObjetField*, kObjetFieldCount> found{};
        int count = 0;
        const ObjetField* const* read = ObjetFieldsRead(&count);
        for (int i = 0; i < kObjetFieldCount; ++i) {
            const char* key = kObjetFields[i].key;
            // A null key, meaning run-time state, keeps a null source. For example, ptCurrent,
            // which is written but not read, gets the ptCoord row because both use the key
            // "ptCoord".
            for (int k = 0; key != nullptr && k < count; ++k) {
                if (std::strcmp(read[k]->key, key) == 0) {
                    found[i] = read[k];
                }
            }
        }
        return found;
    }();
    // The index is the row's distance from the start of kObjetFields, so f must be a row of that
    // table.
    return sources[&f - kObjetFields];
}
