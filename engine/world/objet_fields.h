// The fields of an object, in one table: every member of the Objet record
// with its type and, for the fields the configuration gives, its key, its
// place among the keys the reader asks for and the lines the writer writes,
// its default and its range. The record's members, the configuration reader
// and writer, object creation and the save are all made from this table, so
// a new field is one line here.
//
//   X(type, member, kind, key, read, write, default, range)
//
//   kind     how the value is read, written and saved (FieldKind)
//   key      the configuration key; a point's keys are key.x and key.y; null
//            for run-time state
//   read     place among the keys the reader asks for, 1 first; 0: not read
//   write    place among the lines the writer writes, 1 first; 0: not written.
//            The current position is written under the configured position's
//            key, so a moved object is written where it stands; a field that
//            is written but not read takes, on creation, the value read for
//            its key.
//   default  what a missing or empty key gives (text: always ""); a point
//            takes each coordinate's default also when it is read as 0
//   range    the values kept; a number read outside is cut to the nearest
//            end, and a save holding a number outside is refused. A float's
//            range bounds its value, which must also be finite.
//
// Members without a key, in the record's order: pFirstFrame, the first
// picture of the resolved animation; pCurFrame, the picture shown now;
// nFrameEnd, the tick at which it expires; ptDest and nDestTime, the hot
// spot's destination and arrival tick during a timed move, with fFracX and
// fFracY its sub-pixel remainders; ptSpeed, added to the position every frame
// while no timed move runs; ptScrollSpeed, added to ptScroll, the wrap-around
// offset of the picture in its rectangle; nTextSlot, the text slot last used;
// fScale, the drawing scale (0: unscaled). Configured fields: the label
// (AffName: a Text resource shown on hover), the animation (ResAnimName,
// resolved at the first draw), the position, the hit box size without a
// picture, the hot spot (walk target, move point, depth base line), the text
// offset from the position, the scene, an exit's next scene and arrival
// point object, and the flags.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/base/types.h"

struct Image;
struct Objet;

constexpr int kObjetStringSize = 255;  // 254 characters and a terminator
using ObjetText = char[kObjetStringSize];

enum class FieldKind {
    Text,      // ObjetText
    Int,       // int32_t
    Float,     // float
    Pt,        // Point
    Picture,   // Image*: saved as the resource's index and the picture's place in it
    FrameEnd,  // uint32_t tick at which a picture expires: saved as the time left
    DestTime,  // int32_t tick at which a timed move arrives: saved as the time left
};

struct FieldRange {
    int32_t min;
    int32_t max;
};
// Coordinates are kept within +-kMaxCoordinate: far beyond any screen, and
// small enough that positions, sizes, hot spots and offsets add up without
// overflowing.
constexpr int32_t kMaxCoordinate = 1 << 20;
constexpr FieldRange kWhole = {INT32_MIN, INT32_MAX};
constexpr FieldRange kCoordinates = {-kMaxCoordinate, kMaxCoordinate};
// The point with each coordinate brought within the coordinates: what the
// game sets stays there, so a save of it can always be restored.
inline Point WithinCoordinates(Point p)
{
    return {std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate),
            std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate)};
}
// Drawing scales (0: unscaled): a hot spot at kMaxCoordinate stays an int32_t.
constexpr FieldRange kScales = {0, 16};
constexpr FieldRange kFractions = {0, 1};  // the sub-pixel rest of a timed move
constexpr Point kTextAbove = {0, -20};  // an object's texts appear above it

// clang-format off
#define VORLANE_OBJET_FIELDS(X)                                                                   \
    /* type       member              kind      key                   read write default  range */ \
    X(ObjetText, Name,               Text,     "Name",                 1,  1, 0,          kWhole)  \
    X(ObjetText, AffName,            Text,     "AffName",              2,  2, 0,          kWhole)  \
    X(ObjetText, ResAnimName,        Text,     "ResAnimName",          3,  3, 0,          kWhole)  \
    X(Image*,    pFirstFrame,        Picture,  nullptr,                0,  0, 0,          kWhole)  \
    X(Image*,    pCurFrame,          Picture,  nullptr,                0,  0, 0,          kWhole)  \
    X(uint32_t,  nFrameEnd,          FrameEnd, nullptr,                0,  0, 0,          kWhole)  \
    X(Point,     ptCoord,            Pt,       "ptCoord",              7,  0, 0,    kCoordinates)  \
    X(Point,     ptCurrent,          Pt,       "ptCoord",              0,  4, 0,    kCoordinates)  \
    X(Point,     ptDest,             Pt,       nullptr,                0,  0, 0,    kCoordinates)  \
    X(int32_t,   nDestTime,          DestTime, nullptr,                0,  0, 0,          kWhole)  \
    X(float,     fFracX,             Float,    nullptr,                0,  0, 0,      kFractions)  \
    X(float,     fFracY,             Float,    nullptr,                0,  0, 0,      kFractions)  \
    X(Point,     ptSize,             Pt,       "ptSize",               8,  5, 0,    kCoordinates)  \
    X(Point,     ptHotSpot,          Pt,       "ptHotSpot",            9,  6, 0,    kCoordinates)  \
    X(Point,     ptSpeed,            Pt,       nullptr,                0,  0, 0,    kCoordinates)  \
    X(Point,     ptScrollSpeed,      Pt,       nullptr,                0,  0, 0,    kCoordinates)  \
    X(Point,     ptScroll,           Pt,       nullptr,                0,  0, 0,    kCoordinates)  \
    X(Point,     ptText,             Pt,       "ptText",              10,  7, kTextAbove, kCoordinates) \
    X(int32_t,   nTextSlot,          Int,      nullptr,                0,  0, 0,          kWhole)  \
    X(ObjetText, SceneName,          Text,     "SceneName",            4,  8, 0,          kWhole)  \
    X(ObjetText, SceneSuivanteName,  Text,     "SceneSuivanteName",    5,  9, 0,          kWhole)  \
    X(ObjetText, SceneSuivantePoint, Text,     "SceneSuivantePoint",   6, 10, 0,          kWhole)  \
    X(int32_t,   isClickable,        Int,      "isClickable",         11, 11, 0,          kWhole)  \
    X(int32_t,   isDragAndDrop,      Int,      "isDragAndDrop",       14, 14, 0,          kWhole)  \
    X(int32_t,   isAfficher,         Int,      "isAfficher",          12, 12, 1,          kWhole)  \
    X(int32_t,   isZoneDep,          Int,      "isZoneDep",           13, 13, 0,          kWhole)  \
    X(float,     fScale,             Float,    nullptr,                0,  0, 0,         kScales)
// clang-format on

// A default: an integer's value, or a point's two coordinates.
struct FieldDefault {
    int32_t x;
    int32_t y;
    constexpr FieldDefault(int32_t v) : x(v), y(v) {}  // NOLINT: a table value
    constexpr FieldDefault(Point p) : x(p.x), y(p.y) {}  // NOLINT: a table value
};

// One row of the table.
struct ObjetField {
    const char* member;
    size_t offset;  // of the member in Objet
    size_t size;
    FieldKind kind;
    const char* key;
    int read;
    int write;
    FieldDefault byDefault;
    FieldRange range;
};

// The rows in the record's order.
#define VORLANE_OBJET_COUNT(...) +1
constexpr int kObjetFieldCount = 0 VORLANE_OBJET_FIELDS(VORLANE_OBJET_COUNT);
#undef VORLANE_OBJET_COUNT
extern const ObjetField kObjetFields[kObjetFieldCount];

// The rows read (or written) by the configuration, in the order of their
// places; count receives how many.
const ObjetField* const* ObjetFieldsRead(int* count);
const ObjetField* const* ObjetFieldsWritten(int* count);
// The read row whose value field f takes when an object is created: f itself
// for a read field, the row reading the same key for a field only written,
// null for run-time state.
const ObjetField* ObjetFieldSource(const ObjetField& f);

// The member of o that row f describes, seen as a T (the type of its kind;
// char for a text).
template <class T>
T* FieldOf(Objet* o, const ObjetField& f)
{
    return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(o) + f.offset);
}
template <class T>
const T* FieldOf(const Objet* o, const ObjetField& f)
{
    return reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(o) + f.offset);
}
