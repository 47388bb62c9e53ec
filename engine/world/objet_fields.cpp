#include "engine/world/objet_fields.h"

#include <algorithm>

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
